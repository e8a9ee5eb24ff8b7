#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/object.hpp"

namespace tv {

class GameManager;
class MissionTypeBegin;
class MissionTypeBody;
class MissionTypeEnd;

/// One condition of a stage's mission package: a goal to reach, a restriction that the battle honours through the
/// kind's status flag, or a rule change made once. Built with its texts when the battle scene loads; `Init` when the
/// mission dialog lists it, `UpdateMission` every frame of the running battle and once more on a win; its
/// `hasCompleted` is what the mission result tests.
class BaseMissionType {
public:
    static constexpr int kKinds = 21;

    virtual ~BaseMissionType() = default;

    int type = 0;
    std::string shortDescription;
    std::string longDescription;
    std::vector<int> arrIDHero;  ///< Kind 3: the allowed legend soldiers; kind 16: the dearer summon levels.
    std::vector<int> arrSkill;   ///< Kind 19: the hero skills left to use.
    int ratioGold = 0;           ///< Kind 16: how many times dearer.
    int lvlSoldier = 0;          ///< Kind 20: the level every soldier fights at, at least.
    bool hasCompleted = false;
    Ref<MissionTypeBegin> mBegin;
    Ref<MissionTypeBody> mBody;
    Ref<MissionTypeEnd> mEnd;

    int Type() const { return type; }
    const std::string& ShortDescription() const { return shortDescription; }
    const std::string& LongDescription() const { return longDescription; }
    const std::vector<int>& IDHeroArray() const { return arrIDHero; }
    const std::vector<int>& SkillHeroArray() const { return arrSkill; }
    int RatioGold() const { return ratioGold; }
    int SoldierLevel() const { return lvlSoldier; }
    bool HasComplete() const { return hasCompleted; }

    virtual void Init() { hasCompleted = false; }
    /// `seconds` is the frame's scaled time, so a paused battle stands still.
    virtual void UpdateMission(float /*seconds*/) {}
    virtual float Progress() const { return 0.f; }
    virtual void CreateBeginUI(Ref<Object> parent);
    virtual void CreateBodyUI(Ref<Object> parent);
    virtual void CreateEndUI(Ref<Object> parent);

protected:
    /// What the end card reads as its figure; the short text unless the kind says otherwise.
    virtual std::string EndFigure() const { return shortDescription; }
    /// Makes the body card on the battle screen's mission area.
    void ShowBody();
    /// Shows the body card's icon, completed or failed, the first time only.
    void MarkBody(bool completed) const;
    void SetBodyText(const std::string& text) const;
    void SetBodyFill(float fill) const;
    void Lock() const;
    void Unlock() const;
};

/// One stage's two packages: the single condition of play mode 2 and the two to four of play mode 3, in the order
/// they are listed, updated and judged.
class BaseMission {
public:
    std::string name;  ///< Mission10 for stage index 9, up to Mission61.
    std::unique_ptr<BaseMissionType> package1;
    std::vector<std::unique_ptr<BaseMissionType>> package2;

    BaseMissionType* Package1() const { return package1.get(); }
    const std::vector<std::unique_ptr<BaseMissionType>>& Package2() const { return package2; }
    /// The conditions of play mode 2 or 3; none for another mode.
    std::vector<BaseMissionType*> Played(int mode) const;
};

/// The battle's mission table: every stage's packages, built afresh with each battle, and one status flag for each
/// of the 62 kinds, true while the kind does not restrict the battle.
class Missions {
public:
    static constexpr int kKinds = 62;
    static constexpr int kStages = 61;
    static constexpr int kFirstStage = 9;  ///< Stage indices below have no missions.

    /// An empty table with every flag true: the stages' packages come with `Build`.
    Missions() { status.fill(true); }
    /// Every stage's packages, their texts in the device's language.
    static Missions Build();

    /// False for a kind outside the table.
    bool Get(int kind) const { return kind >= 0 && kind < kKinds && status[kind]; }
    void Set(int kind, bool free) {
        if (kind >= 0 && kind < kKinds) status[kind] = free;
    }

    /// The stage's packages; none below stage index 9 or past the table.
    const BaseMission* Stage(int stage) const;
    const std::vector<std::shared_ptr<BaseMission>>& GetMissions() const { return _missions; }
    /// Puts `packages` in place of the stage's own: the lab tries conditions of its choosing in a real battle.
    void Put(int stage, std::shared_ptr<BaseMission> packages) {
        if (stage >= 0 && stage < static_cast<int>(_missions.size())) _missions[stage] = std::move(packages);
    }
    std::array<bool, kKinds>& GetStatus() { return status; }

private:
    std::vector<std::shared_ptr<BaseMission>> _missions;
    std::array<bool, kKinds> status{};
};

/// One condition of a kind made from the stage table's arguments, its texts built at once. `numbers` are the
/// kind's numbers in the table's order (a percentage, a duration, a count then a duration...), `list` its ids.
std::unique_ptr<BaseMissionType> MakeMission(int kind, std::vector<float> numbers = {}, std::vector<int> list = {});

}  // namespace tv
