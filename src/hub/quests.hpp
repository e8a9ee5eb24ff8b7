#pragma once

// The quests: 50 main quests that pay once for good, and 16 daily quests that start afresh each day. A quest holds
// only its constants; whether its goal is reached and its reward taken lives in the game state's records, and the
// counters it reads are the game state's tracking counters, raised by the battle, the HUD and the hub.

#include <memory>
#include <string>
#include <vector>

namespace tv {

struct QuestPrefs;

/// What main and daily quests share. A goal is recorded only when `Update` runs: raising a counter changes no record.
class Quest {
public:
    Quest(std::string icon, std::string iconReward, int id, int target, int rewardValue)
        : id(id), target_(target), icon(std::move(icon)), iconReward(std::move(iconReward)), rewardValue(rewardValue) {}
    virtual ~Quest() = default;

    int Id() const { return id; }
    const std::string& Icon() const { return icon; }
    const std::string& IconReward() const { return iconReward; }
    int RewardValue() const { return rewardValue; }
    int Target() const { return target_; }

    /// The goal is reached (the record holds 1; any other value counts as not).
    bool Locked() const;
    /// The reward is taken.
    bool Earned() const;

    /// Records the goal reached once it is met; never clears a flag.
    virtual void Update();
    /// The measure over the target, unclamped: 25 kills of 10 give 2.5.
    virtual float Progress() const;
    /// "25 / 10".
    virtual std::string ProgressText() const;
    /// Pays at once, without testing the flags, and records the reward taken. Saves nothing.
    void Reward();

protected:
    /// The measure compared with the target.
    virtual int Count() const = 0;
    virtual void Pay() const = 0;
    virtual QuestPrefs* Record() const = 0;

    int id;

private:
    int target_;
    std::string icon, iconReward;
    int rewardValue;
};

/// A main quest: its record is entry `id` of `GameStatic::AchievementPrefs`.
class BaseAchievement : public Quest {
public:
    using Quest::Quest;

protected:
    QuestPrefs* Record() const override;
};

/// A daily quest: its record is entry `id` of `GameStatic::DailyAchievementPrefs`.
class BaseAchievementDaily : public Quest {
public:
    using Quest::Quest;

protected:
    QuestPrefs* Record() const override;
};

/// The 50 main quests in id order, built afresh each time; they hold no state.
class Achievements {
public:
    static constexpr int kCount = 50;

    Achievements();
    const std::vector<std::unique_ptr<BaseAchievement>>& GetAchievements() const { return _achievements; }

private:
    std::vector<std::unique_ptr<BaseAchievement>> _achievements;
};

/// The 16 daily quests in id order.
class DailyAchievements {
public:
    static constexpr int kCount = 16;
    /// The last quest counts the others claimed.
    static constexpr int kAllDailies = 15;

    DailyAchievements();
    const std::vector<std::unique_ptr<BaseAchievementDaily>>& GetDailyAchievements() const { return _achievements; }

private:
    std::vector<std::unique_ptr<BaseAchievementDaily>> _achievements;
};

/// The order of a quest list: unclaimed before claimed, then the greater progress, then the lower id.
bool QuestComesFirst(const Quest& a, const Quest& b);

}  // namespace tv
