// The mission conditions: the shared model, the 21 kinds and the stage table.

#include "battle/missions.hpp"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "battle/game_manager.hpp"
#include "battle/mission_cards.hpp"
#include "platform/content/template.hpp"
#include "platform/core/log.hpp"
#include "platform/core/math.hpp"
#include "platform/locale/texts.hpp"
#include "state/game_static.hpp"

namespace tv {
namespace {

/// Loads the kind's card from `folder`, attaches it to `parent` in its own placement and gives its component.
template <class Card>
Ref<Card> MakeCard(const std::string& folder, int kind, const Ref<Object>& parent) {
    const Template prefab = Template::Load("ui/missions/" + folder + "/MissionType" + std::to_string(kind));
    if (!prefab) {
        Log::Fault(fmt::format("mission kind {} has no {} card", kind, folder));
        return nullptr;
    }
    const Ref<Object> card = prefab.Instantiate(parent);
    return card->Get<Card>();
}

/// A number as the cards print it: whole numbers without a point.
std::string Plain(float value) {
    return fmt::format("{}", value);
}

/// The texts of conditions, in the device's own language whatever the settings say.
Texts ConditionTexts() {
    return Texts();
}

std::string Joined(const std::vector<std::string>& items) {
    const std::string glue = ConditionTexts().Get("missions.and");
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? glue : std::string()) + items[i];
    return out;
}

std::string Joined(const std::vector<int>& numbers) {
    std::vector<std::string> items;
    for (const int n : numbers) items.push_back(std::to_string(n));
    return Joined(items);
}

std::string LongText(int kind, const std::string& first, const std::string& second = {}) {
    return ConditionTexts().Format("missions.kind-" + std::to_string(kind), first, second);
}

bool Won() {
    return GameStatic::IsWinOrLose() == 1;
}

/// Number `i` of the table's arguments, 0 when it gave none.
float Arg(const std::vector<float>& numbers, std::size_t i) {
    return i < numbers.size() ? numbers[i] : 0.f;
}

// --- The families of kinds ---------------------------------------------------------------------------------------

/// A rule that the battle carries out from the start: complete at once. Kinds 3, 10, 13, 16, 18, 19 and 20 also lock
/// their flag for the whole battle, and those with a body card (10, 13, 18) show it.
class StandingRule : public BaseMissionType {
public:
    StandingRule(int kind, bool locks, bool body) : locks_(locks), body_(body) { type = kind; }

    void Init() override {
        if (locks_) Lock();
        Apply();
        if (body_) ShowBody();
        hasCompleted = true;
    }
    void CreateBodyUI(Ref<Object> parent) override {
        if (body_) BaseMissionType::CreateBodyUI(std::move(parent));
    }

protected:
    virtual void Apply() {}

private:
    bool locks_, body_;
};

/// A rule set by a percentage, which its card shows: kinds 0 and 18.
class PercentRule : public StandingRule {
public:
    PercentRule(int kind, bool locks, float percent) : StandingRule(kind, locks, true), _percent(percent) {
        shortDescription = Plain(percent) + "%";
        longDescription = LongText(kind, Plain(percent));
    }

protected:
    float _percent;
};

/// Kind 0: the battle's gold cap lowered by p% once; the next castle upgrade sets the cap afresh.
class MissionType0 final : public PercentRule {
public:
    explicit MissionType0(float percent) : PercentRule(0, false, percent) {}

private:
    void Apply() override {
        GameStatic::Gold -= RoundToInt(static_cast<float>(GameStatic::Gold) * (_percent / 100.f));
        GameStatic::SetCurrentGold(GameStatic::CurrentGold());  // the gold labels show the new cap
    }
};

/// Kind 3: only the listed legend soldiers may be brought in by castle upgrades.
class MissionType3 final : public StandingRule {
public:
    explicit MissionType3(std::vector<int> ids) : StandingRule(3, true, false) {
        arrIDHero = std::move(ids);
        std::vector<std::string> names;
        for (const int id : arrIDHero) {
            const SoldierPrefs* soldier = GameStatic::getSoldierPref(id);
            names.push_back(soldier ? soldier->m_name : std::to_string(id));
        }
        longDescription = LongText(3, Joined(names));
    }
};

/// Kinds 10 and 13: no gold over time, no gold for kills.
class MissionTypeNoGold final : public StandingRule {
public:
    explicit MissionTypeNoGold(int kind) : StandingRule(kind, true, true) { longDescription = LongText(kind, {}); }
};

/// Kind 16: summons of the listed levels cost `ratioGold` times as much.
class MissionType16 final : public StandingRule {
public:
    MissionType16(int ratio, std::vector<int> levels) : StandingRule(16, true, false) {
        ratioGold = ratio;
        arrIDHero = std::move(levels);
        longDescription = LongText(16, std::to_string(ratio), Joined(arrIDHero));
    }
};

/// Kind 18: the hero's regeneration keeps p% of its heal.
class MissionType18 final : public PercentRule {
public:
    explicit MissionType18(float percent) : PercentRule(18, true, percent) {}

private:
    void Apply() override {
        if (GameManager::Instance) GameManager::Instance->SetPercentRecoverOfHero(_percent);
    }
};

/// Kind 19: the hero may use only the listed skills.
class MissionType19 final : public StandingRule {
public:
    explicit MissionType19(std::vector<int> skills) : StandingRule(19, true, false) {
        arrSkill = std::move(skills);
        longDescription = LongText(19, Joined(arrSkill));
    }
};

/// Kind 20: every legend soldier below level L fights at L.
class MissionType20 final : public StandingRule {
public:
    explicit MissionType20(int level) : StandingRule(20, true, false) {
        lvlSoldier = level;
        longDescription = LongText(20, std::to_string(level));
    }
};

/// A condition with a clock of d seconds of battle time, shown on its body card.
class Timed : public BaseMissionType {
public:
    Timed(int kind, float duration) : _duration(duration) { type = kind; }

    float Progress() const override { return _duration > 0.f ? _value / _duration : 1.f; }

protected:
    /// Runs the clock on; true while it ran this frame, false once the time is out.
    bool Tick(float seconds) {
        if (_value < _duration) {
            _value += seconds;
            return true;
        }
        _value = _duration;
        return false;
    }
    bool TimeOut() const { return _value >= _duration; }
    int SecondsLeft() const { return RoundToInt(_duration - _value); }

    float _duration;
    float _value = 0.f;  ///< Seconds played.
};

/// Kinds 1 and 2: a restriction for the first d seconds, met once they pass or when the battle is won before.
/// Kind 1: no castle upgrade; kind 2: no hit on a player tower.
class MissionTypeHold final : public Timed {
public:
    MissionTypeHold(int kind, float duration) : Timed(kind, duration) {
        shortDescription = Plain(duration) + "s";
        longDescription = LongText(kind, Plain(duration));
    }

    void Init() override {
        Lock();
        ShowBody();
    }
    void UpdateMission(float seconds) override {
        if (Tick(seconds)) {
            // Kind 1's card counts the seconds down in words alone; kind 2's bar fills as the guard goes on.
            if (type == 1) {
                SetBodyText(std::to_string(SecondsLeft()) + "s");
            } else {
                SetBodyText(std::to_string(RoundToInt(_duration) - RoundToInt(_value)) + "s");
                SetBodyFill(Progress());
            }
        }
        if (!hasCompleted && (Won() || TimeOut())) {
            MarkBody(true);
            Unlock();
            hasCompleted = true;
        }
    }

private:
    std::string EndFigure() const override {
        return type == 1 ? std::to_string(SecondsLeft()) + "s" : std::to_string(RoundToInt(_value)) + "s";
    }
};

/// Kinds 11, 12 and 14: a restriction for d seconds, met only when they have passed, so a battle won sooner fails it.
/// Kind 11: no soldiers called; 12: no hero skills; 14: no support skills.
class MissionTypeWait final : public Timed {
public:
    MissionTypeWait(int kind, float duration) : Timed(kind, duration) {
        longDescription = LongText(kind, Plain(duration));
    }

    float Progress() const override { return type == 11 ? 1.f - Timed::Progress() : Timed::Progress(); }
    void Init() override {
        Lock();
        ShowBody();
    }
    void UpdateMission(float seconds) override {
        if (Tick(seconds)) SetBodyFill(Progress());
        if (!hasCompleted && TimeOut()) {
            MarkBody(true);
            hasCompleted = true;
            Unlock();
        }
    }
};

/// Kind 9: the enemy castle destroyed within d seconds.
class MissionType9 final : public Timed {
public:
    explicit MissionType9(float duration) : Timed(9, duration) { longDescription = LongText(9, Plain(duration)); }

    float Progress() const override { return 1.f - Timed::Progress(); }
    void Init() override { ShowBody(); }
    void UpdateMission(float seconds) override {
        if (Tick(seconds)) SetBodyFill(Progress());
        if (hasCompleted) return;
        if (TimeOut()) {
            MarkBody(false);
        } else if (Won()) {
            MarkBody(true);
            hasCompleted = true;
        }
    }
};

/// Kinds 4, 6 and 7: a count to reach before the time is out; later counts change nothing. Kind 4 counts kills,
/// kind 6 enemy towers destroyed, both from the battle's start; kind 7 the gold held at the moment.
class MissionTypeRace final : public Timed {
public:
    MissionTypeRace(int kind, int target, float duration) : Timed(kind, duration), _target(target) {
        const std::string goal = "0/" + std::to_string(target);
        shortDescription = kind == 6 ? goal : goal + "\r\n\r\n" + Plain(duration) + "s";
        longDescription = LongText(kind, std::to_string(target), Plain(duration));
    }

    float Progress() const override { return 1.f - Timed::Progress(); }
    void Init() override {
        _beginValue = Counter();
        ShowBody();
    }
    void UpdateMission(float seconds) override {
        const bool running = type == 7 ? !hasCompleted && Tick(seconds) : Tick(seconds);
        if (running) {
            _count = type == 7 ? GameStatic::CurrentGold() : Counter() - _beginValue;
            if (!hasCompleted) {
                const std::string figure = std::to_string(_count) + "/" + std::to_string(_target);
                SetBodyText(type == 6 ? figure : figure + "\r\n\r\n" + std::to_string(SecondsLeft()) + "s");
                SetBodyFill(Progress());
            }
        } else if (type == 7) {
            _value = _duration;
        }
        if (_count >= _target) {
            MarkBody(true);
            hasCompleted = true;
        } else if (TimeOut()) {
            MarkBody(false);
        }
    }

private:
    /// The count reached, not the one the condition began with.
    std::string EndFigure() const override { return std::to_string(_count) + "/" + std::to_string(_target); }
    int Counter() const {
        return type == 4 ? GameStatic::TrackingEnemiesDestroyed : type == 6 ? GameStatic::TrackingTowerDestroyed : 0;
    }
    int _target;
    int _beginValue = 0;
    int _count = 0;
};

/// Kinds 8, 15 and 17: n kills in the battle, by soldiers, by towers or by the hero, judged on the count as it
/// stands, so the kill that wins the battle counts. The card shows the count in words; its bar is left as it stands.
class MissionTypeKills final : public BaseMissionType {
public:
    MissionTypeKills(int kind, int target) : _enemyKilled(target) {
        type = kind;
        shortDescription = "0/" + std::to_string(target);
        longDescription = LongText(kind, std::to_string(target));
    }

    float Progress() const override {
        return _enemyKilled > 0 ? static_cast<float>(_value) / static_cast<float>(_enemyKilled) : 1.f;
    }
    void Init() override {
        _beginValue = Counter();
        ShowBody();
    }
    void UpdateMission(float /*seconds*/) override {
        if (hasCompleted) return;
        _value = std::min(Counter() - _beginValue, _enemyKilled);
        SetBodyText(std::to_string(_value) + "/" + std::to_string(_enemyKilled));
        if (_value >= _enemyKilled) {
            MarkBody(true);
            hasCompleted = true;
        }
    }

private:
    std::string EndFigure() const override { return std::to_string(_value) + "/" + std::to_string(_enemyKilled); }
    int Counter() const {
        return type == 8    ? GameStatic::TrackingEnemiesDestroyedBySoldier
               : type == 15 ? GameStatic::TrackingEnemiesDestroyedByTower
                            : GameStatic::TrackingEnemiesDestroyedByHero;
    }
    int _enemyKilled;
    int _value = 0;
    int _beginValue = 0;
};

/// Kind 5: the castle kept at p% of its hit points at the start. Once below, every further hit on the castle or a
/// tower loses the battle, and the condition fails unless the castle is healed above the line again.
class MissionType5 final : public BaseMissionType {
public:
    explicit MissionType5(float percent) : _percent(percent) {
        type = 5;
        shortDescription = Plain(percent) + "%";
        longDescription = LongText(5, Plain(percent));
    }

    void Init() override {
        ShowBody();
        _value = GameStatic::HpCampA() * (_percent / 100.f);
    }
    void UpdateMission(float /*seconds*/) override {
        if (GameStatic::CurrentHpCampA() < _value) {
            Lock();
            hasCompleted = false;
        } else {
            hasCompleted = true;
        }
    }

private:
    float _percent;
    float _value = 0.f;
};

}  // namespace

// --- The model ------------------------------------------------------------------------------------------------------

void BaseMissionType::CreateBeginUI(Ref<Object> parent) {
    mBegin = MakeCard<MissionTypeBegin>("begin", type, parent);
    if (mBegin) mBegin->SetStringToText(shortDescription, longDescription);
}

void BaseMissionType::CreateBodyUI(Ref<Object> parent) {
    mBody = MakeCard<MissionTypeBody>("body", type, parent);
    if (mBody && !shortDescription.empty()) mBody->SetStringToText(shortDescription);
}

void BaseMissionType::CreateEndUI(Ref<Object> parent) {
    mEnd = MakeCard<MissionTypeEnd>("end", type, parent);
    if (!mEnd) return;
    mEnd->SetStringToText(EndFigure(), longDescription);
    mEnd->SetResult(hasCompleted);
}

void BaseMissionType::ShowBody() {
    CreateBodyUI(GameManager::Instance ? GameManager::Instance->bodyMissions : nullptr);
}

void BaseMissionType::MarkBody(bool completed) const {
    if (mBody) mBody->ActiveComplete(completed);
}

void BaseMissionType::SetBodyText(const std::string& text) const {
    if (mBody) mBody->SetStringToText(text);
}

void BaseMissionType::SetBodyFill(float fill) const {
    if (mBody) mBody->UpdateProgress(fill);
}

void BaseMissionType::Lock() const {
    if (GameManager::Instance) GameManager::Instance->LockMission(type);
}

void BaseMissionType::Unlock() const {
    if (GameManager::Instance) GameManager::Instance->UnlockMission(type);
}

std::vector<BaseMissionType*> BaseMission::Played(int mode) const {
    std::vector<BaseMissionType*> played;
    if (mode == 2 && package1) played.push_back(package1.get());
    if (mode == 3) {
        for (const auto& condition : package2) played.push_back(condition.get());
    }
    return played;
}

const BaseMission* Missions::Stage(int stage) const {
    if (stage < 0 || stage >= static_cast<int>(_missions.size())) return nullptr;
    return _missions[stage].get();
}

std::unique_ptr<BaseMissionType> MakeMission(int kind, std::vector<float> numbers, std::vector<int> list) {
    const float first = Arg(numbers, 0), second = Arg(numbers, 1);
    switch (kind) {
        case 0: return std::make_unique<MissionType0>(first);
        case 1:
        case 2: return std::make_unique<MissionTypeHold>(kind, first);
        case 3: return std::make_unique<MissionType3>(std::move(list));
        case 4:
        case 6:
        case 7: return std::make_unique<MissionTypeRace>(kind, RoundToInt(first), second);
        case 5: return std::make_unique<MissionType5>(first);
        case 8:
        case 15:
        case 17: return std::make_unique<MissionTypeKills>(kind, RoundToInt(first));
        case 9: return std::make_unique<MissionType9>(first);
        case 10:
        case 13: return std::make_unique<MissionTypeNoGold>(kind);
        case 11:
        case 12:
        case 14: return std::make_unique<MissionTypeWait>(kind, first);
        case 16: return std::make_unique<MissionType16>(RoundToInt(first), std::move(list));
        case 18: return std::make_unique<MissionType18>(first);
        case 19: return std::make_unique<MissionType19>(std::move(list));
        case 20: return std::make_unique<MissionType20>(RoundToInt(first));
        default: Log::Fault(fmt::format("there is no mission kind {}", kind)); return nullptr;
    }
}

// --- The stage table ------------------------------------------------------------------------------------------------

namespace {

/// One condition as the table writes it: its kind, its numbers, its list of ids.
struct Condition {
    int kind;
    std::vector<float> numbers{};
    std::vector<int> list{};
};

struct StageRow {
    int stage;
    std::vector<Condition> package1;  ///< One condition.
    std::vector<Condition> package2;
};

// clang-format off
/// Every stage with missions: play mode 2's one condition, then play mode 3's, in the order they are shown and judged.
const std::vector<StageRow>& Table() {
    static const std::vector<StageRow> table = {
        {9,  {{0, {30}}},                {{0, {20}}, {1, {35}}, {2, {120}}}},
        {10, {{3, {}, {61001}}},         {{3, {}, {61001}}, {4, {30, 90}}, {2, {120}}}},
        {11, {{3, {}, {62001, 61002}}},  {{3, {}, {62001, 61002}}, {4, {30, 90}}, {0, {40}}}},
        {12, {{3, {}, {62001, 61002}}},  {{3, {}, {62001, 61002}}, {4, {35, 90}}, {1, {30}}, {0, {30}}}},
        {13, {{3, {}, {61001}}},         {{3, {}, {61001}}, {1, {30}}, {0, {40}}}},
        {14, {{3, {}, {62001, 61002}}},  {{3, {}, {62001, 61002}}, {1, {30}}, {0, {20}}, {5, {90}}}},
        {15, {{4, {25, 90}}},            {{3, {}, {61001, 62002}}, {4, {35, 100}}, {6, {2, 150}}}},
        {16, {{7, {1200, 120}}},         {{3, {}, {62001}}, {7, {1200, 110}}, {6, {1, 90}}}},
        {17, {{4, {12, 90}}},            {{3, {}, {62001, 61002}}, {6, {2, 150}}, {4, {18, 120}}}},
        {18, {{7, {900, 100}}},          {{7, {1150, 100}}, {6, {2, 150}}, {3, {}, {61001, 62002}}}},
        {19, {{4, {30, 90}}},            {{4, {35, 90}}, {6, {2, 150}}, {3, {}, {62001, 61002}}}},
        {20, {{8, {25}}},                {{8, {35}}, {3, {}, {62001}}}},
        {21, {{8, {25}}},                {{3, {}, {61001, 61002, 61003}}, {8, {40}}}},
        {22, {{8, {35}}},                {{7, {1000, 100}}, {8, {35}}}},
        {23, {{6, {2, 150}}},            {{3, {}, {61001}}, {6, {2, 135}}, {9, {280}}}},
        {24, {{6, {2, 150}}},            {{6, {2, 120}}, {7, {2600, 200}}}},
        {25, {{6, {2, 120}}},            {{6, {2, 100}}, {10}, {11, {90}}}},
        {26, {{8, {40}}},                {{8, {35}}, {12, {150}}, {2, {60}}}},
        {27, {{8, {40}}},                {{8, {50}}, {13}, {14, {120}}}},
        {28, {{8, {40}}},                {{8, {50}}, {15, {15}}, {12, {150}}}},
        {29, {{8, {40}}},                {{8, {50}}, {6, {2, 120}}, {3, {}, {63001, 61002, 62003}}, {0, {80}}}},
        {30, {{16, {3}, {1, 2}}},        {{16, {3}, {1, 2}}, {13}, {17, {60}}}},
        {31, {{16, {3}, {1, 2}}},        {{16, {3}, {1, 2}}, {17, {50}}, {2, {90}}}},
        {32, {{16, {3}, {3, 4, 5}}},     {{16, {3}, {3, 4, 5}}, {8, {25}}, {13}}},
        {33, {{16, {3}, {3, 4, 5}}},     {{16, {3}, {3, 4, 5}}, {8, {35}}, {2, {50}}}},
        {34, {{16, {3}, {1, 2}}},        {{16, {3}, {1, 2}}, {8, {45}}, {0, {50}}}},
        {35, {{18, {50}}},               {{18, {50}}, {3, {}, {61001, 61002, 61003, 61004}}, {5, {80}}}},
        {36, {{18, {30}}},               {{3, {}, {63001, 63002, 62003}}, {18, {30}}, {5, {80}}}},
        {37, {{18, {50}}},               {{3, {}, {63001, 63002, 62003}}, {18, {30}}, {5, {80}}}},
        {38, {{18, {30}}},               {{3, {}, {63001, 63002, 62003}}, {18, {20}}, {2, {200}}}},
        {39, {{18, {20}}},               {{5, {60}}, {18, {15}}, {19, {}, {1, 2, 3}}}},
        {40, {{15, {10}}},               {{15, {10}}, {3, {}, {61001, 62002}}, {2, {45}}}},
        {41, {{8, {55}}},                {{8, {55}}, {5, {80}}, {3, {}, {63001, 61002, 62003}}}},
        {42, {{17, {70}}},               {{3, {}, {62001, 62002, 62003}}, {17, {70}}, {7, {2000, 180}}}},
        {43, {{15, {10}}},               {{15, {10}}, {3, {}, {61001, 62002, 61003, 61004}}, {2, {45}}}},
        {44, {{8, {60}}},                {{8, {60}}, {19, {}, {1, 2}}, {14, {120}}, {3, {}, {63001, 61002, 62003, 61004}}}},
        {45, {{17, {65}}},               {{17, {65}}, {3, {}, {61001, 61002, 62003, 61004}}, {7, {3600, 300}}}},
        {46, {{15, {10}}},               {{15, {10}}, {3, {}, {61001, 62002, 61003, 61004}}, {7, {3600, 300}}}},
        {47, {{8, {60}}},                {{8, {60}}, {3, {}, {63001, 63002, 63003}}, {4, {70, 120}}}},
        {48, {{17, {70}}},               {{17, {70}}, {3, {}, {62001, 61002, 62003, 62004}}, {4, {40, 120}}}},
        {49, {{15, {10}}},               {{15, {10}}, {3, {}, {63001, 62002}}, {7, {3600, 300}}}},
        {50, {{4, {30, 85}}},            {{4, {30, 85}}, {2, {100}}, {10}}},
        {51, {{6, {3, 130}}},            {{6, {3, 130}}, {2, {100}}, {10}}},
        {52, {{3, {}, {61001, 62002, 61003, 61004}}},
                                         {{3, {}, {61001, 62002, 61003, 61004}}, {2, {100}}, {13}}},
        {53, {{3, {}, {61001, 62002, 61003, 61004}}},
                                         {{3, {}, {61001, 62002, 61003, 61004}}, {20, {30}}, {13}}},
        {54, {{3, {}, {61001, 62002, 61003, 61004}}},
                                         {{3, {}, {61001, 62002, 61003, 61004}}, {4, {30, 80}}, {6, {3, 120}}}},
        {55, {{7, {1800, 150}}},         {{7, {2000, 150}}, {0, {50}}, {14, {100}}}},
        {56, {{16, {3}, {1, 2, 3}}},     {{16, {3}, {1, 2, 3}}, {0, {50}}, {14, {100}}}},
        {57, {{7, {2400, 200}}},         {{7, {2400, 180}}, {14, {120}}, {17, {60}}}},
        {58, {{7, {2400, 200}}},         {{7, {2400, 180}}, {0, {50}}, {17, {60}}, {3, {}, {62001, 61002, 63003, 62004}}}},
        {59, {{16, {3}, {1, 2, 3}}},     {{16, {3}, {1, 2, 3}}, {0, {50}}, {14, {120}}, {3, {}, {62001, 61002, 63003, 62004}}}},
        {60, {{0, {50}}},                {{0, {50}}, {16, {3}, {1, 2, 3}}, {5, {60}}}},
    };
    return table;
}
// clang-format on

std::unique_ptr<BaseMissionType> Make(const Condition& condition) {
    return MakeMission(condition.kind, condition.numbers, condition.list);
}

}  // namespace

Missions Missions::Build() {
    Missions missions;
    missions._missions.resize(kStages);
    for (const StageRow& row : Table()) {
        auto stage = std::make_shared<BaseMission>();
        stage->name = "Mission" + std::to_string(row.stage + 1);
        stage->package1 = Make(row.package1.front());
        for (const Condition& condition : row.package2) stage->package2.push_back(Make(condition));
        missions._missions[row.stage] = std::move(stage);
    }
    return missions;
}

}  // namespace tv
