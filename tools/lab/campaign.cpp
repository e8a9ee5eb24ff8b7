// `campaign`: a new player plays the road stage by stage, as a person would by taps: it follows the guide's
// highlight while one stands, plays each battle with its castle, soldiers and hero skills, and spends what it earns
// on its hero and support skills. The game may be closed and started again after any step of the guide.

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "auto_player.hpp"
#include "battle/dialog_reward.hpp"
#include "battle/end_dialogs.hpp"
#include "battle/game_manager.hpp"
#include "hub/dialog_battle.hpp"
#include "hub/dialog_heroes.hpp"
#include "hub/dialog_loading.hpp"
#include "hub/dialog_skill.hpp"
#include "hub/dialog_view.hpp"
#include "hub/scene_widget.hpp"
#include "hub/stage_node.hpp"
#include "lab.hpp"
#include "lab_game.hpp"
#include "lab_player.hpp"
#include "platform/device/device.hpp"
#include "platform/scene/time.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect.hpp"
#include "progression/tutorials.hpp"
#include "state/formula.hpp"
#include "state/game_static.hpp"

namespace tv::lab {
namespace {

/// Frames between two looks at the screen when nothing was tapped.
constexpr int kLookFrames = 15;
/// The longest the whole campaign may take per stage, in seconds of game time; past it the player is stuck.
constexpr double kSecondsPerStage = 45 * 60.0;
/// The first stage with missions, from 0.
constexpr int kFirstMissionStage = 9;
/// The guide's lessons end in the fourth stage's battle.
constexpr int kGuideStages = 4;
/// Looks that a player waits for the guide's next highlight outside a battle.
constexpr int kPatientLooks = 12;
/// The most tries of one stage before the campaign gives up on it.
constexpr int kMostTries = 12;
/// The most level-ups bought in one visit of a roster.
constexpr int kMostBuys = 5;

class Campaign {
public:
    Campaign(const Options& options, const CampaignOptions& campaign) : options_(options), campaign_(campaign) {
        if (options_.dataDir.empty()) options_.dataDir = scratch_.emplace().path.string();
        Boot();
    }

    Json Play();

private:
    LabGame& game() { return *game_; }
    void Boot();
    void Restart();
    /// One look at the screen and at most one tap; false when it only waited.
    bool Look();
    bool LookMenu();
    bool LookMap();
    bool LookBattle();
    bool Spend();
    bool TapStage(int index);
    void Decided();

    int StagesWon() const;
    int NextStage() const;
    int Target() const { return campaign_.untilStage; }
    int StepsDone() const { return Tutorials::DueStep(); }
    bool Finished();
    int Day() const;

    Options options_;
    CampaignOptions campaign_;
    std::optional<ScratchFolder> scratch_;  ///< Outlives the game that saves in it.
    std::unique_ptr<LabGame> game_;
    Clock::Time firstDay_{};

    std::unique_ptr<AutoPlayer> player_;
    Ref<GameManager> battle_;
    std::int64_t battleStart_ = 0, battleFrames_ = 0;
    bool decided_ = false;
    bool cardTaken_ = false;  ///< The battle's free reward card is opened and claimed.
    std::map<int, int> tries_;
    Json stages_ = Json::array();
    int battles_ = 0, restarts_ = 0, stepsSeen_ = 0;
    int patience_ = 0;
    /// How far this visit of the map has gone in spending, and the level-ups bought in the dialog that is open.
    enum class Spending { Heroes, Skills, Done };
    Spending spend_ = Spending::Heroes;
    int buys_ = 0;
    double played_ = 0.0;
};

void Campaign::Boot() {
    GameStatic::Reset();
    Time::SetScale(1.f);
    game_ = std::make_unique<LabGame>(options_);
    if (firstDay_ == Clock::Time{}) {
        firstDay_ = device().clock.UtcNow();
    } else {
        device().clock.Set(firstDay_ + std::chrono::hours(24) * (Day() - 1));
    }
    stepsSeen_ = StepsDone();
}

int Campaign::Day() const {
    // A stage a day: the player comes back each day for the next one.
    return 1 + static_cast<int>(stages_.size());
}

void Campaign::Restart() {
    ++restarts_;
    player_.reset();
    battle_ = nullptr;
    // The game is closed as a phone closes it, with no chance to save; the guide's steps were stored as they came.
    game_.reset();
    Boot();
}

int Campaign::StagesWon() const {
    int won = 0;
    while (won < static_cast<int>(GameStatic::StagePrefs.size()) && GameStatic::StagePrefs[won].level > 0) ++won;
    return won;
}

bool Campaign::Finished() {
    return StagesWon() >= Target() && game_->world().SceneName() == "map" && !Find<Dialog_Loading>();
}

Json Campaign::Play() {
    for (int stage = 1; stage <= Target(); ++stage) {
        if (!game().world().content().Has("data/stages/" + std::to_string(stage))) {
            throw std::runtime_error("stage " + std::to_string(stage) + " is not made yet");
        }
    }
    const double limit = kSecondsPerStage * Target();
    bool stuck = false;
    while (!Finished()) {
        if (played_ > limit) {
            stuck = true;
            break;
        }
        if (const int done = StepsDone(); done > stepsSeen_) {
            const int step = done - 1;
            stepsSeen_ = done;
            if (campaign_.restartEveryStep || std::ranges::count(campaign_.restartAfter, step) > 0) {
                Restart();
                continue;
            }
        }
        const std::int64_t before = Time::Frame();
        if (!Look()) game().Run(kLookFrames);
        played_ += static_cast<double>(Time::Frame() - before) / 60.0;
        if (!stages_.empty() && stages_.back().value("gave_up", false)) {
            stuck = true;
            break;
        }
    }
    int stars = 0;
    for (const StagePrefs& stage : GameStatic::StagePrefs) stars += std::max(stage.level, 0);
    // Short of its goal, the campaign fails: stuck, or through the guide's stages with some step never offered.
    const bool guideShort = Target() >= kGuideStages && StepsDone() < Tutorials::kSteps;
    return {{"errors", (stuck ? 1 : 0) + (guideShort ? 1 : 0)},
            {"stages_won", StagesWon()},
            {"stars", stars},
            {"battles", battles_},
            {"days", Day() - 1},
            {"tutorial_steps", StepsDone()},
            {"restarts", restarts_},
            {"stuck", stuck},
            {"stages", stages_}};
}

bool Campaign::Look() {
    if (Find<Dialog_Loading>()) return false;
    if (ClearInterruptions(game())) return true;
    if (TapHighlight(game())) {
        patience_ = 0;
        return true;
    }
    const std::string& scene = game().world().SceneName();
    // While the guide leads, a new player waits a while for its next highlight before going on alone; a battle runs
    // on meanwhile.
    if (StepsDone() < Tutorials::kSteps && scene != "game" && ++patience_ < kPatientLooks) return false;
    if (scene == "menu") return LookMenu();
    if (scene == "map") return LookMap();
    if (scene == "game") return LookBattle();
    return false;
}

bool Campaign::LookMenu() {
    return TapMethod(game(), "CloseLoginDialog") || TapMethod(game(), "OnClickStart");
}

bool Campaign::LookMap() {
    player_.reset();
    battle_ = nullptr;
    // A reward on show is taken first.
    if (const Ref<RewardPopUp> reward = Find<RewardPopUp>()) return TapMethod(game(), "OnClickExit", &reward->object());
    if (const Ref<Dialog_Battle> stage = Find<Dialog_Battle>()) {
        return stage->btnUpgrade && TapMethod(game(), "OnClickBattle", &stage->object());
    }
    if (Tutorials::DueStep() >= Tutorials::kSteps && spend_ != Spending::Done && Spend()) return true;
    // Any other dialog is closed.
    for (const Ref<StandardDialog>& dialog : FindAll<StandardDialog>()) {
        if (TapMethod(game(), "OnClickExit", &dialog->object()) || TapMethod(game(), "OnClickClose", &dialog->object()))
            return true;
    }
    return TapStage(NextStage());
}

/// The first stage not won yet; while it wants more stars than the player holds, the earliest stage with a mission
/// still to win instead, whose stage dialog plays its next mission.
int Campaign::NextStage() const {
    const int next = StagesWon();
    const auto& stages = GameStatic::StagePrefs;
    if (next >= static_cast<int>(stages.size()) || GameStatic::Star() >= stages[next].starCondition) return next;
    for (int stage = kFirstMissionStage; stage < next; ++stage) {
        if (stages[stage].level < 3) return stage;
    }
    return next;
}

/// Buys the chosen hero's levels and the first support skill's while what was earned pays them, one tap at a time:
/// the heroes first, then the support skills, each dialog closed when nothing more is paid.
bool Campaign::Spend() {
    if (const Ref<Dialog_Heroes> heroes = Find<Dialog_Heroes>()) {
        const HeroPrefs& hero = GameStatic::HeroPrefs[static_cast<std::size_t>(GameStatic::heroSelected)];
        if (buys_ < kMostBuys && hero.m_soul >= heroes->SoulCost(hero.m_level) &&
            TapMethod(game(), "OnClickBtnUpgrade", &heroes->object())) {
            ++buys_;
            return true;
        }
        buys_ = 0;
        spend_ = Spending::Skills;
        return TapMethod(game(), "OnClickExit", &heroes->object());
    }
    if (const Ref<Dialog_Skill> skills = Find<Dialog_Skill>()) {
        const SkillPrefs& first = GameStatic::SkillPrefs.front();
        if (buys_ < kMostBuys && GameStatic::Potion >= Formula::CalcPotionSkill(first.level) &&
            TapMethod(game(), "OnClickUpgrade", &skills->object())) {
            ++buys_;
            return true;
        }
        buys_ = 0;
        spend_ = Spending::Done;
        return TapMethod(game(), "OnClickExit", &skills->object());
    }
    if (Find<StandardDialog>()) return false;
    switch (spend_) {
        case Spending::Heroes: spend_ = Spending::Skills; return TapMethod(game(), "OnClickHeroes");
        case Spending::Skills: spend_ = Spending::Done; return TapMethod(game(), "OnClickSkill");
        case Spending::Done: break;
    }
    return false;
}

/// The stage's node, the map dragged to it first when it is out of sight.
bool Campaign::TapStage(int index) {
    for (const Ref<StageNode>& node : FindAll<StageNode>()) {
        if (node->Index() != index || !node->isUnlock) continue;
        const std::optional<Vec2> at = game().TouchPoint(node->object());
        if (!at) return false;
        const Vec2 size = game().ScreenSize();
        if (at->x < size.x * 0.1f || at->x > size.x * 0.9f) {
            const float pull = std::clamp(at->x - size.x * 0.5f, -size.x * 0.4f, size.x * 0.4f);
            game().Drag({size.x * 0.5f + pull, size.y * 0.5f}, {size.x * 0.5f - pull, size.y * 0.5f});
            return true;
        }
        game().Tap(*at);
        return true;
    }
    return false;
}

bool Campaign::LookBattle() {
    spend_ = Spending::Heroes;
    const Ref<GameManager> manager = GameManager::Instance;
    if (!manager) return false;
    if (manager != battle_) {
        battle_ = manager;
        player_ = std::make_unique<AutoPlayer>(game(), *manager);
        player_->useSkills = true;
        battleStart_ = Time::Frame();
        decided_ = false;
        cardTaken_ = false;
    }
    // Missions from the tenth stage on wait for their dialog's start button.
    if (TapMethod(game(), "OnClickStartGame")) return true;
    if (const Ref<Dialog_Tutorial> lesson = Find<Dialog_Tutorial>(); lesson && lesson->IsOpen()) {
        return TapMethod(game(), "OnClickClose", &lesson->object());
    }
    if (GameStatic::IsWinOrLose() == -1) {
        player_->Step(static_cast<std::int64_t>(Time::Frame()) - battleStart_);
        game().Run(1);
        return true;
    }
    if (!decided_) Decided();
    // The card just opened shows its reward over the other cards. The player claims it and leaves: the other cards
    // ask for an advert each, which would be skipped and asked for again.
    if (const Ref<RewardPopUp> won = Find<RewardPopUp>()) {
        cardTaken_ = true;
        return TapMethod(game(), "OnClickExit", &won->object());
    }
    if (const Ref<Dialog_Reward> reward = Find<Dialog_Reward>()) {
        return (!cardTaken_ && TapMethod(game(), "OnClickCardOpen", &reward->object())) ||
               TapMethod(game(), "OnClickExit", &reward->object());
    }
    return TapMethod(game(), "OnClickBackMap");
}

void Campaign::Decided() {
    decided_ = true;
    ++battles_;
    const int stage = GameStatic::curStageNum;
    const int tries = ++tries_[stage];
    const double seconds = static_cast<double>(Time::Frame() - battleStart_) / 60.0;
    if (GameStatic::IsWinOrLose() == 1) {
        const int stars = stage >= 0 && stage < static_cast<int>(GameStatic::StagePrefs.size())
                              ? std::max(GameStatic::StagePrefs[stage].level, 1)
                              : 1;
        Json line{{"stage", stage + 1}, {"tries", tries},
                  {"stars", stars},     {"seconds", std::round(seconds)},
                  {"day", Day()},       {"tutorial_steps", StepsDone()}};
        std::cout << fmt::format("stage {}: {} {}, {} {}, {:.0f} s, day {}\n", stage + 1, tries,
                                 tries == 1 ? "try" : "tries", stars, stars == 1 ? "star" : "stars", seconds, Day())
                  << std::flush;
        stages_.push_back(std::move(line));
        device().clock.Advance(std::chrono::hours(24));
    } else if (tries >= kMostTries) {
        stages_.push_back({{"stage", stage + 1}, {"tries", tries}, {"gave_up", true}});
    }
}

}  // namespace

Json Campaign(const Options& options, const CampaignOptions& campaign) {
    class Campaign run(options, campaign);
    return run.Play();
}

}  // namespace tv::lab
