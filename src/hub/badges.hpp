#pragma once

#include <chrono>
#include <optional>

#include "platform/scene/object.hpp"

namespace tv {

class Dialog_Achievement;
class Dialog_Heroes;
class Dialog_Soldiers;
class Dialog_Skill;
struct EventParam;

/// The badge on the quest button, shown while a quest waits to be claimed. It asks at every step, which is also what
/// records quests as reached while the player is on the map. As the map opens, once 24 hours of device time have
/// passed since the last time, it first zeroes the five stored daily counters.
class NotiOfAchievement final : public Component {
public:
    static constexpr const char* kResetKey = "DailyAchievementTime";

    Ref<Dialog_Achievement> dialogAchievement;
    Ref<Object> notiObject;

    void Start() override;
    void Update() override { DetectNotification(); }
    void DetectNotification();

    /// Days with fraction from `since` to `now`; negative for a clock set back.
    static double GetDaysPassed(std::chrono::system_clock::time_point since, std::chrono::system_clock::time_point now);
    /// The daily counter reset as the map opens: whether it zeroed the counters. A stored time that cannot be read
    /// counts as none.
    static bool ResetDailyCounters(std::chrono::system_clock::time_point now);
};

/// The badge on the hero button: a hero can be bought or levelled. It asks as the map opens, when the diamonds change
/// and after a hero's upgrade.
class NotiOfHero final : public Component {
public:
    Ref<Dialog_Heroes> dialogHero;
    Ref<Object> notiObject;

    void Start() override { DetectNotification(); }
    void OnEnable() override;
    void OnDisable() override;
    void DetectNotification();
    void UpdateDiamond(const EventParam& param);
    void OnHeroNotificaton(const EventParam& param);
};

/// The badge on the soldier button: a legend soldier can be unlocked or levelled.
class NotiOfSoldier final : public Component {
public:
    Ref<Dialog_Soldiers> dialogSoldier;
    Ref<Object> notiObject;

    void Start() override { DetectNotification(); }
    void OnEnable() override;
    void OnDisable() override;
    void DetectNotification();
    void UpdateDiamond(const EventParam& param);
    void OnSoldierNotificaton(const EventParam& param);
};

/// The badge on the skill button: a support skill or a rune can be levelled. It asks as the map opens and after an
/// upgrade in the skill dialog; potions and rune items come in elsewhere without asking it.
class NotiOfSkill final : public Component {
public:
    Ref<Dialog_Skill> dialogSkill;
    Ref<Object> notiObject;

    void Start() override { DetectNotification(); }
    void OnEnable() override;
    void OnDisable() override;
    void DetectNotification();
    void OnSkillNotificaton(const EventParam& param);
};

}  // namespace tv
