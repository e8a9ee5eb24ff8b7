/*
 * Runs the daily login calendar, in which one reward can be claimed for each date. Opening starts
 * CheckDate, which loads the saved progress, asks a web service for the time and opens the claim
 * if that date differs from the last one claimed. OnClickGetGift then pays the reward, advances
 * the count, saves and closes. The shared _daysCount is the number of days claimed in this round,
 * and so also the index, from 0, of the next cell.
 */
#include "hub/dialog_daily_login.hpp"

#include <array>

#include "hub/dialog_view.hpp"
#include "hub/scene_widget.hpp"
#include "platform/content/reflect.hpp"
#include "platform/device/device.hpp"
#include "platform/locale/texts.hpp"
#include "platform/net/web.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/array_entries.hpp"
#include "platform/storage/save_store.hpp"
#include "platform/storage/xxtea.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"
#include "state/data_manager.hpp"
#include "state/game_static.hpp"
#include "state/online_time.hpp"
#include "state/save_forms.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(DayItem, Component, idx, bgItem, normalSprite, pressSprite, icoChecked, icoMask, objAward, nameAward,
             objAwardVip, nameAwardVip, vip, numAward, txtDay, txtVip)
TV_COMPONENT(Dialog_DailyLogin, StandardDialog, canvasTranform, dayItems, LoadingPanel, txtMessage, UseOnlineTime,
             OnlineTimeUrl, OnClickGetGift, OnClickClose)

namespace {

using Gift = Dialog_DailyLogin::Gift;
using Award = Dialog_DailyLogin::Award;

// Hero places count from 0, so the third hero is 2.
constexpr int kHero1 = 0, kHero3 = 2;

/// A day's reward below its VIP level, the level (0 for none) and the reward from it on.
struct Day {
    Award below;
    int vip = 0;
    Award above{};
};

// The last field picks the hero or rune and stays 0 for gifts that have no such choice.
constexpr Award D(int n) {
    return {Gift::Diamonds, n, 0};
}
constexpr Award P(int n) {
    return {Gift::Potions, n, 0};
}
constexpr Award H(int hero, int n) {
    return {Gift::HeroSouls, n, hero};
}
constexpr Award R(int rune, int n) {
    return {Gift::Runes, n, rune};
}

// The first entry pays 20 diamonds, or 40 from VIP level 1. The third changes kind as well: 30
// diamonds, or 60 potions from level 1. An entry with a single reward leaves its level at 0.
constexpr std::array<Day, Dialog_DailyLogin::kDays> kCalendar{{
    {D(20), 1, D(40)},   {H(kHero3, 1)}, {D(30), 1, P(60)},  {R(0, 50)},     {D(50), 1, D(100)},
    {D(40), 2, D(80)},   {H(kHero3, 2)}, {D(40), 2, P(80)},  {H(kHero1, 2)}, {D(100), 2, D(200)},
    {D(60), 3, D(120)},  {H(kHero3, 3)}, {D(50), 3, P(100)}, {R(1, 70)},     {D(150), 3, D(300)},
    {D(80), 4, D(160)},  {H(kHero3, 4)}, {P(60), 4, P(120)}, {H(kHero1, 4)}, {D(200), 4, D(400)},
    {D(100), 5, D(200)}, {H(kHero3, 5)}, {P(70), 5, P(140)}, {R(2, 90)},     {D(250), 5, D(500)},
    {D(120), 5, D(240)}, {H(kHero3, 6)}, {P(80), 5, P(160)}, {H(kHero1, 6)}, {D(300), 5, D(600)},
}};

void Pay(const Award& award) {
    switch (award.gift) {
        case Gift::Diamonds: GameStatic::SetDiamond(GameStatic::Diamond() + award.amount); break;
        case Gift::Potions: GameStatic::Potion += award.amount; break;
        case Gift::HeroSouls:
            // A hero the table does not hold is skipped, so the index cannot run past its end;
            // runes are handled alike.
            if (award.which < static_cast<int>(GameStatic::HeroPrefs.size())) {
                GameStatic::HeroPrefs[static_cast<std::size_t>(award.which)].m_soul += award.amount;
            }
            break;
        case Gift::Runes:
            if (award.which < static_cast<int>(GameStatic::SeedPrefs.size())) {
                GameStatic::SeedPrefs[static_cast<std::size_t>(award.which)].seed += award.amount;
            }
            break;
    }
}

std::string FlagsName() {
    // Load and Save both take the entry's name from here. They have to get the same one, or the
    // saved claim marks would not be found again.
    if (const Obscuring* obscuring = world().TryUse<Obscuring>()) return obscuring->Hide(Dialog_DailyLogin::kFlagsKey);
    return Obscuring().Hide(Dialog_DailyLogin::kFlagsKey);
}

}  // namespace

void DayItem::OnEnable() {
    // The cell's index counts from 0 and the label from 1.
    if (txtDay) txtDay->text = texts().Format("calendar.day", idx + 1);
    if (txtVip) txtVip->text = vip > 0 ? texts().Format("calendar.vip", vip) : "";
}

void DayItem::SetInfo(bool claimed) {
    if (icoChecked) icoChecked->SetActive(claimed);
    if (icoMask) icoMask->SetActive(claimed);
}

void DayItem::SetTotay(int day) {
    if (bgItem) bgItem->sprite = day == idx ? pressSprite : normalSprite;
}

void DayItem::OnAward(Ref<Object> parent, int amount, bool vip) const {
    // The VIP picture and name are chosen together, so a cell without a VIP picture falls back to
    // the normal pair.
    const bool other = vip && objAwardVip;
    const std::string& name = other ? nameAwardVip : nameAward;
    const GameStruct::CardRerward line{0, name.empty() ? "" : texts().Get(name), other ? objAwardVip : objAward,
                                       amount};
    Template::Load("ui/Dialog_View").Instantiate(parent)->Get<Dialog_View>()->InitReward(line);
}

std::optional<Award> Dialog_DailyLogin::AwardOf(int day, int vip) {
    if (day < 1 || day > kDays) return std::nullopt;
    const Day& entry = kCalendar[static_cast<std::size_t>(day - 1)];
    // The first test matters: with a level of 0, any VIP of 0 or more would pass the second and
    // pick the empty upper reward. Day 2 has no level and gives its one reward at every VIP.
    return entry.vip > 0 && vip >= entry.vip ? entry.above : entry.below;
}

void Dialog_DailyLogin::OnOpen() {
    StartRoutine(CheckDate());
}

void Dialog_DailyLogin::Load() {
    // Reset before the store is looked up, so that a missing store leaves no progress from an
    // earlier showing.
    _daysCount = 0;
    _dailyLoginDateTime.reset();
    SaveStore* store = world().TryUse<SaveStore>();
    if (!store) return;
    const Preferences& entries = store->Plain();
    const int count = entries.GetInt(kCountKey, 0);
    // The count is later used as an index, so a stored value below 0 or from kDays up starts the
    // round again at 0.
    _daysCount = count >= 0 && count < kDays ? count : 0;
    if (const std::optional<std::string> date = entries.FindString(kDateKey)) {
        _dailyLoginDateTime = SaveForms::ReadDate(*date);
    }
    if (const std::optional<std::vector<int>> flags = FindIntArray(entries, FlagsName())) {
        // The marks are fitted to kDays: a shorter saved list is filled up with zeros and a longer
        // one cut.
        std::vector<int> read(kDays, 0);
        std::copy_n(flags->begin(), std::min<std::size_t>(flags->size(), kDays), read.begin());
        GameStatic::DailyLogin = std::move(read);
    }
}

void Dialog_DailyLogin::Save() {
    SaveStore* store = world().TryUse<SaveStore>();
    if (!store) return;
    Preferences& entries = store->Plain();
    entries.SetInt(kCountKey, _daysCount);
    if (_dailyLoginDateTime) entries.SetString(kDateKey, SaveForms::DateText(*_dailyLoginDateTime));
    SetIntArray(entries, FlagsName(), GameStatic::DailyLogin);
    // The reward just paid is saved in the same write as the claim.
    if (const Ref<DataManager> saves = DataManager::Instance()) {
        saves->SaveGame();
    } else {
        // Without a data manager the entries set above still need a write of their own.
        store->Save();
    }
}

Routine Dialog_DailyLogin::CheckDate() {
    _text.clear();
    // Only the check of this showing can allow a claim.
    _canGetGift = false;
    Load();
    // With online time switched off, the check ends here and the claim stays closed.
    if (!UseOnlineTime) co_return;
    ShowLoadingPanel();
    const WebCall call = web().Get(OnlineTimeUrl);
    while (!call.IsDone()) {
        // The dots grow by one at each step up to kMaxDots, then start again from none.
        _text = _text.size() < kMaxDots ? _text + "." : "";
        if (txtMessage) txtMessage->text = texts().Get("calendar.wait") + _text;
        co_await Seconds(kDotSeconds);
    }
    const std::optional<IsoTime> online = ReadOnlineTime(call.Reply());
    if (!online) {
        if (txtMessage) txtMessage->text = texts().Get("calendar.error");
        // With no readable time the loading panel stays up with the error text, and the claim
        // remains closed.
        co_return;
    }
    // The service's moment, on the device's own calendar.
    checked_ = std::chrono::floor<std::chrono::days>(online->utc + device().clock.UtcOffset());
    int today = 0;
    // A missing saved date equals no date, so a first login goes to the other branch and can
    // claim.
    if (_dailyLoginDateTime == checked_) {
        _canGetGift = false;
        // Today's claim has already moved the count on, so the cell to highlight is one back:
        // after the fifth claim the count is 5 and the cell 4.
        today = _daysCount > 0 ? _daysCount - 1 : 0;
    } else {
        // Dates are compared only for being equal, so missed days do not reset the count.
        _canGetGift = true;
        today = _daysCount;
    }
    for (const Ref<DayItem>& cell : dayItems) {
        if (cell) cell->SetTotay(today);
    }
    SetInfos();
    HideLoadingPanel();
}

void Dialog_DailyLogin::SetInfos() {
    for (std::size_t i = 0; i < dayItems.size(); ++i) {
        // A cell beyond the saved marks shows as unclaimed.
        if (dayItems[i]) dayItems[i]->SetInfo(i < GameStatic::DailyLogin.size() && GameStatic::DailyLogin[i] != 0);
    }
}

void Dialog_DailyLogin::OnClickGetGift() {
    SoundManager::Play("ButtonClickSFX");
    if (_canGetGift) {
        // Has to come before the count moves, because GetAward works out the day from it.
        GetAward();
        // Load leaves the marks alone when none are saved, so the list may still be too short for
        // the index below.
        GameStatic::DailyLogin.resize(kDays, 0);
        GameStatic::DailyLogin[static_cast<std::size_t>(_daysCount)] = 1;
        // The last day's claim ends the round: the count returns to 0 and the marks are cleared
        // for the next one.
        if (++_daysCount >= kDays) {
            _daysCount = 0;
            std::ranges::fill(GameStatic::DailyLogin, 0);
        }
        _dailyLoginDateTime = checked_;
        _canGetGift = false;
    }
    Save();
    CloseDialog();
}

void Dialog_DailyLogin::GetAward() {
    const int day = _daysCount + 1;
    const std::optional<Award> award = AwardOf(day, GameStatic::Vip);
    if (!award) return;
    Pay(*award);
    // True only when the VIP reward is of another kind. At VIP 1, day 1 gives more diamonds and
    // keeps the normal picture, while day 3 gives potions and takes the VIP one.
    const bool vip = award->gift != AwardOf(day, 0)->gift;
    const auto cell = static_cast<std::size_t>(_daysCount);
    // The payment is already made, so a missing cell costs only the pop-up.
    if (cell < dayItems.size() && dayItems[cell])
        dayItems[cell]->OnAward(PopUpParent(canvasTranform), award->amount, vip);
}

void Dialog_DailyLogin::ShowLoadingPanel() {
    if (LoadingPanel) LoadingPanel->SetActive(true);
}

void Dialog_DailyLogin::HideLoadingPanel() {
    if (LoadingPanel) LoadingPanel->SetActive(false);
}

}  // namespace tv
