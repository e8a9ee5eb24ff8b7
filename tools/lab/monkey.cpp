// `monkey`: random taps, drags, waits and restarts over the real game for a span of game time. It reports whether the
// game ever stood still for long under its taps, and the memory held as battle follows battle; faults are counted as
// for every command.

#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <set>

#include "battle/game_manager.hpp"
#include "lab.hpp"
#include "lab_game.hpp"
#include "lab_player.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/time.hpp"
#include "platform/ui/button.hpp"
#include "state/data_manager.hpp"
#include "state/game_static.hpp"
#include "state/records/json.hpp"
#include "state/records/user_save_data.hpp"

namespace tv::lab {
namespace {

/// The screen may look the same for this long, in seconds of game time, before the monkey counts itself stuck.
constexpr double kStuckSeconds = 10 * 60.0;
/// Out of a thousand moves: a drag, the back key, a tap on a button it can see, a long wait, a restart; the rest are
/// taps anywhere.
constexpr int kDrag = 120, kBack = 30, kButton = 300, kWait = 40, kRestart = 4;

double ResidentMib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0.0;
}

/// What a person sees of the screen, coarsely: the scene and the buttons that can be pressed.
std::string Looks(LabGame& game) {
    std::string seen = game.world().SceneName();
    for (const Ref<Button>& button : FindAll<Button>()) {
        if (button->IsInteractable()) seen += "|" + button->object().name;
    }
    return seen;
}

class Monkey {
public:
    Monkey(const Options& options, const MonkeyOptions& monkey)
        : options_(options), monkey_(monkey), random_(static_cast<std::mt19937::result_type>(options.seed)) {
        if (options_.dataDir.empty()) options_.dataDir = scratch_.emplace().path.string();
        Boot();
    }

    Json Play();

private:
    LabGame& game() { return *game_; }
    void Boot();
    void Move();
    void Run(int frames);
    /// Adds the frames played since the last count to the game time played.
    void Count();
    int Roll(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }
    Vec2 AnyPoint() {
        const Vec2 size = game().ScreenSize();
        return {std::uniform_real_distribution<float>(0.f, size.x)(random_),
                std::uniform_real_distribution<float>(0.f, size.y)(random_)};
    }

    Options options_;
    MonkeyOptions monkey_;
    std::mt19937 random_;
    std::optional<ScratchFolder> scratch_;
    std::unique_ptr<LabGame> game_;
    bool accountTaken_ = false;
    std::uint64_t counted_ = 0;

    double played_ = 0.0, sameSince_ = 0.0;
    std::string looks_;
    int taps_ = 0, drags_ = 0, restarts_ = 0, battles_ = 0;
    std::set<std::string> scenes_;
    int sceneChanges_ = 0;
    std::string scene_;
    Json stuck_ = Json::array();
    Json memory_ = Json::array();
    int lastResult_ = -1;
};

void Monkey::Boot() {
    GameStatic::Reset();
    Time::SetScale(1.f);
    game_ = std::make_unique<LabGame>(options_);
    counted_ = Time::Frame();
}

void Monkey::Count() {
    played_ += static_cast<double>(Time::Frame() - counted_) / 60.0;
    counted_ = Time::Frame();
}

void Monkey::Run(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        game().Run(1);
        const std::string& scene = game().world().SceneName();
        if (scene != scene_) {
            scene_ = scene;
            scenes_.insert(scene);
            ++sceneChanges_;
        }
        // A given account is taken in once the title stands, as its download would.
        if (!accountTaken_ && !monkey_.account.empty() && scene == "menu") {
            accountTaken_ = true;
            std::ifstream in(monkey_.account);
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            if (const std::optional<UserSaveData> account = TryReadJson<UserSaveData>(text)) {
                ApplyAccount(*account);
                game().world().LoadScene("map");
            }
        }
        // The memory held is read as each battle ends.
        const int result = scene == "game" && GameManager::Instance ? GameStatic::IsWinOrLose() : -1;
        if (result != -1 && lastResult_ == -1) {
            ++battles_;
            memory_.push_back(std::round(ResidentMib() * 10.0) / 10.0);
        }
        lastResult_ = result;
    }
}

void Monkey::Move() {
    const int roll = Roll(1000);
    if (roll < kRestart) {
        ++restarts_;
        Count();
        game_.reset();
        Boot();
        accountTaken_ = true;  // the account lives on in the save
        return;
    }
    if (roll < kRestart + kWait) {
        Run(60 * (5 + Roll(25)));
        return;
    }
    if (roll < kRestart + kWait + kBack) {
        game().world().Use<Input>().QueueKey(Key::Back);
        Run(2);
        return;
    }
    if (roll < kRestart + kWait + kBack + kDrag) {
        ++drags_;
        game().Drag(AnyPoint(), AnyPoint());
        return;
    }
    ++taps_;
    if (roll < kRestart + kWait + kBack + kDrag + kButton) {
        std::vector<Ref<Button>> live;
        for (const Ref<Button>& button : FindAll<Button>()) {
            if (button->IsInteractable()) live.push_back(button);
        }
        if (!live.empty() && TapButton(game(), live[static_cast<std::size_t>(Roll(static_cast<int>(live.size())))]))
            return;
    }
    game().Tap(AnyPoint());
}

Json Monkey::Play() {
    const double span = monkey_.hours * 3600.0;
    const double startMib = ResidentMib();
    while (played_ < span) {
        Move();
        // The taps take their frames; the monkey then waits a little, as a person does.
        Run(10 + Roll(50));
        Count();
        if (const std::string seen = Looks(game()); seen != looks_) {
            looks_ = seen;
            sameSince_ = played_;
        } else if (played_ - sameSince_ > kStuckSeconds) {
            stuck_.push_back({{"scene", game().world().SceneName()}, {"at_seconds", std::round(sameSince_)}});
            sameSince_ = played_;
        }
    }
    return {{"errors", stuck_.size()},  {"taps", taps_},
            {"drags", drags_},          {"restarts", restarts_},
            {"scenes", sceneChanges_},  {"battles", battles_},
            {"stuck", stuck_},          {"start_mib", std::round(startMib * 10.0) / 10.0},
            {"battle_mib", memory_},    {"end_mib", std::round(ResidentMib() * 10.0) / 10.0},
            {"hours", played_ / 3600.0}};
}

}  // namespace

Json Monkey(const Options& options, const MonkeyOptions& monkey) {
    class Monkey run(options, monkey);
    return run.Play();
}

}  // namespace tv::lab
