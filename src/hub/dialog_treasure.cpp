/*
 * Runs the chest dialog: free claims on timers, purchases with diamonds, and the guide's two gift
 * chests. OnOpen picks one course, either a guide step or Init, which asks the online service for
 * the time and turns each stored claim into seconds left. Update counts those down, and
 * SetTimeToText frees a chest when they run out. A click settles the claim or the price first,
 * then draws, and Pay adds the reward to GameStatic as it is drawn; Show saves afterwards and
 * displays the lines. Chest 0 is silver and chest 1 gold wherever an index k is passed.
 */
#include "hub/dialog_treasure.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "hub/dialog_view.hpp"
#include "hub/scene_widget.hpp"
#include "platform/content/reflect.hpp"
#include "platform/device/device.hpp"
#include "platform/locale/texts.hpp"
#include "platform/net/web.hpp"
#include "platform/scene/random.hpp"
#include "platform/scene/time.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/save_store.hpp"
#include "platform/ui/text.hpp"
#include "state/data_manager.hpp"
#include "state/game_static.hpp"
#include "state/online_time.hpp"
#include "utils/coroutine_utils.hpp"
#include "utils/sound_manager.hpp"
#include "utils/toast.hpp"

namespace tv {

TV_COMPONENT(Dialog_Treasure, StandardDialog, canvasParent, txtTime1, txtTime2, txtButton1, txtButton2, LoadingPanel,
             txtMessage, txt_diamond, tfSilverTreasure, tfGoldTreasure, tfCloseButton, UseOnlineTime, OnlineTimeUrl,
             maxTime1, maxTime2, OnClickTreasure1, OnClickTreasure2, OnClickTreasure3, OnClickClose)

namespace {

using GameStruct::CardRerward;

/// Reward kinds, as the pop-ups read them.
enum Kind { kMapItem = 1, kRunes = 2, kPotions = 3, kSoldierSouls = 4, kHeroSouls = 5 };

// Seconds between polls of a web call as well as between dots, so a reply can lie unnoticed that
// long.
constexpr float kDotSeconds = 0.25f;
/// The guide's chests: the step on each, the pause before it points at one, and what each gives.
constexpr int kSilverStep = 13, kGoldStep = 24;
constexpr float kTutorialWait = 0.67f;
// Used both by the methods that pay the gifts and by GuideReward, so the amount shown cannot drift
// from the amount paid.
constexpr int kGuideSouls = 2, kGuidePotions = 30;

void Save() {
    if (const Ref<DataManager> saves = DataManager::Instance()) saves->SaveGame();
}

Preferences* Claims() {
    SaveStore* store = world().TryUse<SaveStore>();
    return store ? &store->Plain() : nullptr;
}

Clock::Time DeviceNow() {
    return device().clock.UtcNow();
}

/// A uniform index below `count`; none when there is none.
std::optional<std::size_t> Pick(std::size_t count) {
    if (count == 0) return std::nullopt;
    return static_cast<std::size_t>(Random::Range(0, static_cast<int>(count)));
}

/// A countdown label and the plate it lies on.
void ShowCountdown(Text& label, bool shown) {
    const Ref<Object> plate = label.object().Parent();
    (plate ? *plate : label.object()).SetActive(shown);
}

// Both ends count: the integer Range stops short of its upper bound, hence the added one.
// Amount(1, 2) calls Range(1, 3) and gives 1 or 2.
int Amount(int from, int to) {
    return Random::Range(from, to + 1);
}

/// The hub's icons of a kind; none outside the hub.
const std::vector<Template>* Icons(Kind kind) {
    const Ref<SceneWidget> hub = SceneWidget::Instance;
    if (!hub) return nullptr;
    switch (kind) {
        case kMapItem: return &hub->GetPropObjects();
        case kRunes: return &hub->GetJewelObjects();
        case kSoldierSouls: return &hub->GetSummonSoulObjects();
        case kHeroSouls: return &hub->GetHeroSoulObjects();
        case kPotions: break;
    }
    return nullptr;
}

/// Pays `n` of a kind to a record drawn among the kind's icons, and tells it as a line; an empty line when the
/// hub has no icon for it.
CardRerward Pay(Kind kind, int n) {
    // Potions are one plain counter with a single icon, so there is no record to draw, and they
    // are added even when no hub supplies the icon.
    if (kind == kPotions) {
        GameStatic::Potion += n;
        const Ref<SceneWidget> hub = SceneWidget::Instance;
        return {kPotions, texts().Get("reward.potion"), hub ? hub->GetPotionObject() : Template{}, n};
    }
    const std::vector<Template>* icons = Icons(kind);
    // The index is drawn over the icons and then used on the matching GameStatic list, so both
    // must keep the same order. Each case checks it against its own list before adding, and an
    // index past the end yields an empty line with nothing added.
    const std::optional<std::size_t> i = icons ? Pick(icons->size()) : std::nullopt;
    if (!i) return {};
    const Template& icon = (*icons)[*i];
    switch (kind) {
        case kHeroSouls:
            if (*i >= GameStatic::HeroPrefs.size()) return {};
            GameStatic::HeroPrefs[*i].m_soul += n;
            return {kind, texts().Get("reward.hero-soul"), icon, n};
        case kSoldierSouls:
            if (*i >= GameStatic::SoldierPrefs.size()) return {};
            GameStatic::SoldierPrefs[*i].m_soul += n;
            return {kind, texts().Get("reward.soldier-soul"), icon, n};
        case kRunes:
            if (*i >= GameStatic::SeedPrefs.size()) return {};
            GameStatic::SeedPrefs[*i].seed += n;
            return {kind, texts().Get("reward.runes"), icon, n};
        case kMapItem:
            if (*i >= GameStatic::ItemBagPrefs.size()) return {};
            GameStatic::ItemBagPrefs[*i].m_quantity += n;
            return {kind, texts().Get("reward.map-item"), icon, n};
        case kPotions: break;
    }
    return {};
}

/// What a countdown label reads for `seconds` left: minutes and seconds for the silver chest, hours too for the gold.
std::string Countdown(double seconds, bool hours) {
    // Rounded up, so that 0.4 seconds still reads 00:01 and zero is not shown while time remains.
    // 360 gives 06:00 and, with hours, 72000 gives 20:00:00; hours wrap at 24.
    const auto whole = static_cast<long long>(std::ceil(seconds));
    const long long h = whole / 3600 % 24, m = whole / 60 % 60, s = whole % 60;
    return hours ? fmt::format("{:02}:{:02}:{:02}", h, m, s) : fmt::format("{:02}:{:02}", m, s);
}

}  // namespace

std::string Dialog_Treasure::ClaimText(Clock::Time utc) {
    // Floored to whole seconds so that no fraction is printed: a claim at 09:30:15.9 is stored as
    // 09:30:15.
    return fmt::format("{:%Y-%m-%d %H:%M:%S}", std::chrono::floor<std::chrono::seconds>(utc));
}

std::optional<Clock::Time> Dialog_Treasure::ReadClaim(const std::string& text) {
    std::string iso = text;
    // ParseIsoTime is given the ISO form, so "2026-05-01 09:30:15" becomes "2026-05-01T09:30:15"
    // first.
    if (const auto space = iso.find(' '); space != std::string::npos) iso[space] = 'T';
    const std::optional<IsoTime> read = ParseIsoTime(iso);
    if (!read) return std::nullopt;
    return read->utc;
}

std::optional<double> Dialog_Treasure::TimeLeft(std::optional<Clock::Time> last, Clock::Time now, float period) {
    // Zero counts as free in SetTimeToText. With a period of 360, a claim 100 seconds old leaves
    // 260, and one 400 seconds old leaves -40, which is free as well.
    if (!last) return 0.0;
    const double elapsed = std::chrono::duration<double>(now - *last).count();
    // A claim after `now` (a clock set back) waits the whole period from now: never free sooner, never stuck.
    return std::floor(period) - std::max(elapsed, 0.0);
}

CardRerward Dialog_Treasure::DrawSilver() {
    const float r = Random::Range(0.f, 1.f);
    if (r >= 0.66f) return Pay(kHeroSouls, Amount(1, 2));
    if (r >= 0.33f) return Pay(kSoldierSouls, Amount(35, 44));
    return Pay(kRunes, Amount(3, 5));
}

CardRerward Dialog_Treasure::DrawGold(bool big) {
    // Five equal bands tested from the top, so each test needs only its lower bound: r = 0.65
    // fails 0.8, passes 0.6 and pays soldier souls.
    const float r = Random::Range(0.f, 1.f);
    if (r >= 0.8f) return Pay(kHeroSouls, big ? Amount(4, 7) : Amount(5, 7));
    if (r >= 0.6f) return Pay(kSoldierSouls, big ? Amount(85, 109) : Amount(85, 114));
    if (r >= 0.4f) return Pay(kRunes, Amount(10, 20));
    if (r >= 0.2f) return Pay(kMapItem, Amount(1, 3));
    return Pay(kPotions, Amount(15, 20));
}

void Dialog_Treasure::OnOpen() {
    ShowDiamonds();
    const int due = Tutorials::DueStep();
    // A guide chest is due once the step two before it is complete and its own is not: 11 done and
    // 13 open for silver, 22 done and 24 open for gold. Silver is tested first. Init runs only
    // when no guide step applies, so the service is not asked during one.
    if (!Tutorials::IsComplete(kSilverStep) && Tutorials::IsComplete(kSilverStep - 2)) {
        StartRoutine(TutorialChest(0));
    } else if (!Tutorials::IsComplete(kGoldStep) && Tutorials::IsComplete(kGoldStep - 2)) {
        StartRoutine(TutorialChest(1));
    } else if (due == kSilverStep + 1 || due == kGoldStep + 1) {
        // The guide's chest was opened before the game was closed: its reward, paid then, is shown again.
        StartRoutine(CoroutineUtils::WaitSeconds(
            kTutorialWait, [this, due] { Show({GuideReward(due == kSilverStep + 1 ? 0 : 1)}, false); }));
    } else if (due == kSilverStep + 2 || due == kGoldStep + 2) {
        StartRoutine(CoroutineUtils::WaitSeconds(kTutorialWait, [this, due] { TutorialClose(due); }));
    } else {
        StartRoutine(Init());
    }
}

GameStruct::CardRerward Dialog_Treasure::GuideReward(int k) {
    const Ref<SceneWidget> hub = SceneWidget::Instance;
    if (!hub) return {};
    if (k == 1) return {kPotions, texts().Get("reward.potion"), hub->GetPotionObject(), kGuidePotions};
    if (hub->GetHeroSoulObjects().empty()) return {};
    // The front icon, because GetTreasureZozav pays the hero at index 0.
    return {kHeroSouls, texts().Get("reward.hero-soul"), hub->GetHeroSoulObjects().front(), kGuideSouls};
}

Routine Dialog_Treasure::TutorialChest(int k) {
    co_await Seconds(kTutorialWait);
    chests_[k].free = true;
    ShowCountdown(*TimeLabel(k), false);
    ButtonLabel(k)->text = texts().Get("treasure.free");
    const Ref<SceneWidget> hub = SceneWidget::Instance;
    if (!hub) co_return;
    if (k == 0) {
        hub->tutorials.GetTutorial(kSilverStep)
            .Show(TutorialAction(*this, &Dialog_Treasure::GetTreasureZozav), tfSilverTreasure, Vec2{210.f, 100.f});
    } else {
        hub->tutorials.GetTutorial(kGoldStep).Show(TutorialAction(*this, &Dialog_Treasure::GetGoldTreasure),
                                                   tfGoldTreasure, Vec2{200.f, 90.f});
    }
}

// The guide's gifts leave their chests as the guide showed them: free, with no timer touched or claim stored.
void Dialog_Treasure::GetTreasureZozav() {
    SoundManager::Play("ButtonClickSFX");
    // Paid here and not in GuideReward, which OnOpen also uses to show the gift again without a
    // second payment.
    if (!GameStatic::HeroPrefs.empty()) GameStatic::HeroPrefs[0].m_soul += kGuideSouls;
    Show({GuideReward(0)}, false);
}

void Dialog_Treasure::GetGoldTreasure() {
    SoundManager::Play("ButtonClickSFX");
    GameStatic::Potion += kGuidePotions;
    Show({GuideReward(1)}, false);
}

void Dialog_Treasure::TutorialClose(int step) {
    const Ref<SceneWidget> hub = SceneWidget::Instance;
    if (!hub || Tutorials::IsComplete(step)) return;
    hub->tutorials.GetTutorial(step).Show(TutorialAction(*this, &Dialog_Treasure::OnClickClose), tfCloseButton,
                                          Vec2{90.f});
}

void Dialog_Treasure::OnClosed() {
    if (const Ref<SceneWidget> hub = SceneWidget::Instance) {
        hub->ShowTutorial16();
        hub->ShowTutorial27();
    }
}

Routine Dialog_Treasure::Init() {
    // Both claims are read before the first wait. ResetTime below clears both `free` flags before
    // that wait too, so no free claim can be stored while the request runs and make these copies
    // stale.
    std::optional<Clock::Time> last[2];
    if (Preferences* claims = Claims()) {
        for (int k = 0; k < 2; ++k) {
            if (claims->HasKey(kClaimKeys[k])) last[k] = ReadClaim(claims->GetString(kClaimKeys[k]));
        }
    }
    _isReady = false;
    // Without online time the routine ends with _isReady false, so Update ticks nothing and no
    // timer frees a chest.
    if (!UseOnlineTime) co_return;
    if (LoadingPanel) LoadingPanel->SetActive(true);
    ResetTime(0);
    ResetTime(1);
    const WebCall call = web().Get(OnlineTimeUrl);
    while (!call.IsDone()) {
        TickDots();
        co_await Seconds(kDotSeconds);
    }
    if (const std::optional<IsoTime> now = ReadOnlineTime(call.Reply())) {
        for (int k = 0; k < 2; ++k) StartCountdown(k, TimeLeft(last[k], now->utc, Period(k)));
    } else {
        // No time, no countdown: with the default periods the labels stand at 06:00 and 20:00:00,
        // `left` stays empty, and the chests go on costing diamonds.
        for (int k = 0; k < 2; ++k) TimeLabel(k)->text = Countdown(std::floor(Period(k)), k == 1);
    }
    _isReady = true;
    if (LoadingPanel) LoadingPanel->SetActive(false);
}

Routine Dialog_Treasure::Init2(int k) {
    if (LoadingPanel) LoadingPanel->SetActive(true);
    const WebCall call = web().Get(OnlineTimeUrl);
    while (!call.IsDone()) {
        TickDots();
        co_await Seconds(kDotSeconds);
    }
    // Without the service's time the claim stays as the device's clock stored it.
    if (const std::optional<IsoTime> now = ReadOnlineTime(call.Reply())) {
        if (Preferences* claims = Claims()) claims->SetString(kClaimKeys[k], ClaimText(now->utc));
        // The countdown restarts to agree with the new stamp: a reply after 2 seconds puts 358
        // back to 360.
        StartCountdown(k, std::floor(Period(k)));
    }
    if (LoadingPanel) LoadingPanel->SetActive(false);
}

void Dialog_Treasure::TickDots() {
    // Runs from no dots to five and back to none, six steps or 1.5 seconds at the polling pace.
    if (dots_.size() > 4) {
        dots_.clear();
    } else {
        dots_ += '.';
    }
    if (txtMessage) txtMessage->text = texts().Get("treasure.wait") + dots_;
}

void Dialog_Treasure::Update() {
    StandardDialog::Update();
    if (!_isReady) return;
    for (int k = 0; k < 2; ++k) {
        Chest& chest = chests_[k];
        // Skips a chest with no countdown and one that has run out. The tick that crosses zero
        // still calls SetTimeToText, which frees the chest, and later frames stop here.
        if (!chest.left || *chest.left <= 0.0) continue;
        *chest.left -= Time::Delta();
        SetTimeToText(k);
    }
}

void Dialog_Treasure::ResetTime(int k) {
    // Forgets both the countdown and the free state, so the chest costs its price until something
    // frees it again. The time and button labels are required, while LoadingPanel and txtMessage
    // may be absent.
    chests_[k] = {};
    ButtonLabel(k)->text = fmt::format("(diamond){}", k == 0 ? kSilverPrice : kGoldPrice);
    ShowCountdown(*TimeLabel(k), true);
}

void Dialog_Treasure::StartCountdown(int k, std::optional<double> left) {
    if (!left) return;
    chests_[k].left = left;
    SetTimeToText(k);
}

void Dialog_Treasure::SetTimeToText(int k) {
    Chest& chest = chests_[k];
    // A countdown at zero or below, or none at all, falls through and frees the chest, which is
    // why StartCountdown turns away an empty value before calling here.
    if (chest.left && *chest.left > 0.0) {
        TimeLabel(k)->text = Countdown(*chest.left, k == 1);
        return;
    }
    chest.free = true;
    ShowCountdown(*TimeLabel(k), false);
    ButtonLabel(k)->text = texts().Get("treasure.free");
}

void Dialog_Treasure::ClaimFree(int k) {
    // Stored before anything else, on the service's clock when it has answered this run, so that closing the dialog
    // now cannot leave the chest free.
    const Clock::Time now = SceneWidget::isGotTime() ? world().Use<OnlineClock>().Now() : DeviceNow();
    if (Preferences* claims = Claims()) claims->SetString(kClaimKeys[k], ClaimText(now));
    // Must come before StartCountdown, since it wipes `left`; it also drops `free`, so a second
    // tap pays the price.
    ResetTime(k);
    StartCountdown(k, std::floor(Period(k)));
    StartRoutine(Init2(k));
}

void Dialog_Treasure::OnClickTreasure1() {
    SoundManager::Play("ButtonClickSFX");
    // A free chest is settled before the diamonds are looked at, and exactly 60 diamonds are
    // enough to buy. The draw comes last, so a refused purchase pays out nothing.
    if (chests_[0].free) {
        ClaimFree(0);
    } else if (GameStatic::Diamond() < kSilverPrice) {
        Utils::ShowToast(texts().Get("treasure.no-diamond"));
        return;
    } else {
        GameStatic::SetDiamond(GameStatic::Diamond() - kSilverPrice);
    }
    Show({DrawSilver()}, false);
}

void Dialog_Treasure::OnClickTreasure2() {
    SoundManager::Play("ButtonClickSFX");
    if (chests_[1].free) {
        ClaimFree(1);
    } else if (GameStatic::Diamond() < kGoldPrice) {
        Utils::ShowToast(texts().Get("treasure.no-diamond"));
        return;
    } else {
        GameStatic::SetDiamond(GameStatic::Diamond() - kGoldPrice);
    }
    Show({DrawGold()}, false);
}

void Dialog_Treasure::OnClickTreasure3() {
    SoundManager::Play("ButtonClickSFX");
    if (GameStatic::Diamond() < kBigPrice) {
        Utils::ShowToast(texts().Get("treasure.no-diamond"));
        return;
    }
    // Twenty draws for 2500 come to 125 each, against 150 for a single gold chest. No timer or
    // claim is involved, and each draw below pays by itself.
    GameStatic::SetDiamond(GameStatic::Diamond() - kBigPrice);
    std::vector<CardRerward> lines;
    for (int draw = 0; draw < kBigDraws; ++draw) lines.push_back(DrawGold(true));
    Show(lines, true);
}

void Dialog_Treasure::Show(const std::vector<CardRerward>& lines, bool list) {
    // Saved before the pop-up is made, so keeping the rewards does not depend on the player
    // closing it.
    Save();
    ShowDiamonds();
    Ref<Object> under = canvasParent;
    if (!under && SceneWidget::Instance) under = SceneWidget::Instance->canvas;
    if (list) {
        const Ref<Object> made = Template::Load("ui/Dialog_List_View").Instantiate(under);
        made->Get<Dialog_List_View>()->InitReward(lines);
    } else {
        ShowRewards(lines, under);
    }
}

void Dialog_Treasure::ShowDiamonds() {
    if (txt_diamond) txt_diamond->text = std::to_string(GameStatic::Diamond());
}

void Dialog_Treasure::OnClickClose() {
    Save();
    StandardDialog::OnClickClose();
}

}  // namespace tv
