// The map's once-a-run daily check and the VIP gifts.

#include <algorithm>

#include "hub/dialog_view.hpp"
#include "hub/scene_widget.hpp"
#include "platform/device/device.hpp"
#include "platform/locale/texts.hpp"
#include "platform/net/web.hpp"
#include "platform/scene/random.hpp"
#include "platform/storage/save_store.hpp"
#include "state/data_manager.hpp"
#include "state/game_static.hpp"
#include "state/online_time.hpp"

namespace tv {
namespace {

using GameStruct::CardRerward;

/// Reward kinds, as the pop-ups and the card reward read them.
enum Kind { kDiamonds = 0, kRunes = 2, kPotions = 3, kSoldierSouls = 4, kHeroSouls = 5, kHero = 6 };
/// The hero that the daily check unlocks on the first new day, and the one that VIP level 3 gives.
constexpr std::size_t kDayHero = 2, kDragonHero = 6;

Clock::Time DeviceNow() {
    return device().clock.UtcNow();
}

// Days are cut at midnight UTC, so 23:59 and 00:01 fall on different days although two minutes
// apart.
std::chrono::sys_days DayOf(Clock::Time time) {
    return std::chrono::floor<std::chrono::days>(time);
}

/// A uniform index into `icons`; none when there are none.
std::optional<std::size_t> Draw(const std::vector<Template>& icons) {
    // The index serves twice, for the icon and for the matching save record, so `PayGift` also
    // checks it against the record list.
    if (icons.empty()) return std::nullopt;
    return static_cast<std::size_t>(Random::Range(0, static_cast<int>(icons.size())));
}

void SaveAll() {
    if (const Ref<DataManager> saves = DataManager::Instance()) saves->SaveGame();
}

// Without a save manager the two days are set in memory only.
void MarkVipDay(Clock::Time now) {
    if (const Ref<DataManager> saves = DataManager::Instance()) {
        saves->SaveDayVIP(now);
    } else {
        GameStatic::DayVIP = GameStatic::DayVipPurchase = DayOf(now);
    }
}

}  // namespace

// The offset was measured once, and the device clock carries it on: with the device at 10:00 and
// the reply at 12:00 it is 2 h, so a device time of 10:30 reads as 12:30.
Clock::Time OnlineClock::Now() const {
    return DeviceNow() + offset;
}

bool SceneWidget::isGotTime() {
    return world().Use<OnlineClock>().isGotTime;
}

// The request and the daily steps run until one reply has been read, after which `isGotTime` skips
// them. `VipStep` has to come before `CheckVipLevel`: a level gain marks today as the VIP day, and
// the days passed since the last mark could no longer be counted.
Routine SceneWidget::DailyCheck() {
    OnlineClock& online = world().Use<OnlineClock>();
    if (!online.isGotTime) {
        // Taken before the request, so the offset also holds the time the reply took to arrive.
        const Clock::Time asked = DeviceNow();
        const WebCall call = web().Get(OnlineTimeUrl);
        co_await Await(call);
        // A reply without a readable time is a failed one: the next visit asks again.
        const std::optional<IsoTime> time = ReadOnlineTime(call.Reply());
        if (!time) co_return;
        online.isGotTime = true;
        online.offset = time->utc - asked;
        const Clock::Time now = online.Now();
        DailyResets(std::chrono::year_month_day{DayOf(now)});
        VipStep(now);
    }
    // Outside the block on purpose of the flow: later visits reach it without a new request, so
    // stars won since then still raise the level.
    CheckVipLevel(online.Now());
}

void SceneWidget::DailyResets(std::chrono::year_month_day today) {
    const int day = static_cast<int>(static_cast<unsigned>(today.day()));
    // A stored 0 means that no day has been recorded yet, so the first check only records today.
    // With 14 stored and today the 15th, the hero is unlocked and the quests are reset.
    if (GameStatic::DayRevavi != 0 && GameStatic::DayRevavi != day) {
        auto& heroes = GameStatic::HeroPrefs;
        if (kDayHero < heroes.size()) heroes[kDayHero].m_unlock = 1;
        for (DailyAchievementPrefs& quest : GameStatic::DailyAchievementPrefs) {
            quest.earned = 0;
            quest.locked = 0;
        }
    }
    GameStatic::DayRevavi = day;
    if (SaveStore* store = world().TryUse<SaveStore>()) store->Plain().SetInt("DayRevavi", day);
    SaveAll();
}

void SceneWidget::VipStep(Clock::Time now) {
    if (GameStatic::Vip <= 0 && GameStatic::vipExpire <= 0) return;
    const int days = VipRules::DaysSinceGrant(DayOf(now), GameStatic::DayVIP);
    if (days <= 0) return;
    // The passed days come off before the reward is paid, so a card with 1 day left pays nothing
    // after one day away. The count may go below zero: 2 left and 3 passed gives -1. However many
    // days have passed, `VIPReward` runs once.
    GameStatic::vipExpire -= days;
    VIPReward(true);
    MarkVipDay(now);
}

// The level only rises here; a star count that stands for the same or a lower level changes
// nothing.
void SceneWidget::CheckVipLevel(Clock::Time now) {
    const int level = std::min(VipRules::LevelForStars(GameStatic::Star()), VipRules::kTopLevel);
    if (level <= GameStatic::Vip) return;
    const int gained = level - std::max(GameStatic::Vip, 0);
    GameStatic::Vip = level;
    // An overdrawn count is lifted to 0 first, so expired days do not eat into the new ones: from
    // -3, two levels gained give the full days of two levels.
    GameStatic::vipExpire = std::max(GameStatic::vipExpire, 0) + VipRules::kCardDaysPerLevel * gained;
    GiveCards(gained);
    // False, because `GiveCards` has just paid the card diamonds; true would pay one card more.
    VIPReward(false);
    MarkVipDay(now);
}

// The diamonds are added in one sum, but the pop-up gets one line per card: two levels gained show
// two lines.
void SceneWidget::GiveCards(int count) {
    const CardRerward card{kDiamonds, texts().Get("reward.vip-card"), diamond, VipRules::kCardDiamonds};
    GameStatic::SetDiamond(GameStatic::Diamond() + VipRules::kCardDiamonds * count);
    Show(std::vector<CardRerward>(static_cast<std::size_t>(count), card));
}

void SceneWidget::VIPReward(bool isCard) {
    const int level = std::min(GameStatic::Vip, VipRules::kTopLevel);
    // A daily card line needs at least one day left, whatever the level; the level's gifts below
    // do not depend on the days.
    const bool card = isCard && GameStatic::vipExpire >= 1;
    if (level < 1 && !card) return;
    std::vector<CardRerward> lines;
    if (card) {
        lines.emplace_back(kDiamonds, texts().Get("reward.vip-card"), diamond, VipRules::kCardDiamonds);
        GameStatic::SetDiamond(GameStatic::Diamond() + VipRules::kCardDiamonds);
    }
    for (const VipRules::GiftLine& gift : VipRules::GiftsOfLevel(level)) lines.push_back(PayGift(gift));
    Show(lines);
}

// Pays the gift and returns the line that shows it, so the icon on screen belongs to the record
// that was raised. A soul or rune gift without icons, or with a drawn index past the end of the
// records, pays nothing and returns a blank line.
CardRerward SceneWidget::PayGift(const VipRules::GiftLine& gift) {
    using VipRules::Gift;
    const int n = gift.amount;
    switch (gift.gift) {
        case Gift::Diamonds:
            GameStatic::SetDiamond(GameStatic::Diamond() + n);
            return {kDiamonds, texts().Get("reward.diamond"), diamond, n};
        case Gift::Potions: GameStatic::Potion += n; return {kPotions, texts().Get("reward.potion"), potion, n};
        case Gift::HeroSouls:
            if (const auto h = Draw(heroSouls); h && *h < GameStatic::HeroPrefs.size()) {
                GameStatic::HeroPrefs[*h].m_soul += n;
                return {kHeroSouls, texts().Get("reward.hero-soul"), heroSouls[*h], n};
            }
            break;
        case Gift::SoldierSouls:
            if (const auto d = Draw(summonSouls); d && *d < GameStatic::SoldierPrefs.size()) {
                GameStatic::SoldierPrefs[*d].m_soul += n;
                return {kSoldierSouls, texts().Get("reward.soldier-soul"), summonSouls[*d], n};
            }
            break;
        case Gift::Runes:
            if (const auto k = Draw(jewels); k && *k < GameStatic::SeedPrefs.size()) {
                GameStatic::SeedPrefs[*k].seed += n;
                return {kRunes, texts().Get("reward.runes"), jewels[*k], n};
            }
            break;
        case Gift::Dragon:
            if (kDragonHero < GameStatic::HeroPrefs.size()) GameStatic::HeroPrefs[kDragonHero].m_unlock = 1;
            return {kHero, texts().Get("reward.dragon"), dragon, 1};
        case Gift::None: break;
    }
    return {};
}

// Saving comes first, so what was just paid is handed to the save before the pop-up opens.
void SceneWidget::Show(const std::vector<CardRerward>& lines) {
    SaveAll();
    ShowRewards(lines, canvas);
}

}  // namespace tv
