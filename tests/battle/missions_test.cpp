#include "battle/missions.hpp"

#include <functional>

#include "battle/btn_summon.hpp"
#include "battle/dialog_mission.hpp"
#include "battle/mission_cards.hpp"
#include "hud_test.hpp"
#include "platform/device/device.hpp"
#include "platform/scene/time.hpp"

namespace tv {
namespace {

// --- How each kind judges a battle
// ------------------------------------------------------------------------------------

/// One condition alone, set up in a battle scene and fed by hand: kills, towers, gold and hit points are the game
/// state's counters, time passes frame by frame, and a win runs the final update that the HUD runs.
class MissionKindTest : public BattleTest {
public:
    MissionKindTest() { Load(); }

    void Begin(int kind, std::vector<float> numbers, std::vector<int> list = {}) {
        condition_ = MakeMission(kind, std::move(numbers), std::move(list));
        condition_->Init();
    }
    void Play(float seconds) {
        for (int frame = RoundToInt(seconds / Time::kStep); frame > 0; --frame) condition_->UpdateMission(Time::kStep);
    }
    /// `n` kills of every sort, towers among them.
    static void Kill(int n) {
        for (int* counter : {&GameStatic::TrackingEnemiesDestroyed, &GameStatic::TrackingEnemiesDestroyedBySoldier,
                             &GameStatic::TrackingEnemiesDestroyedByTower, &GameStatic::TrackingEnemiesDestroyedByHero,
                             &GameStatic::TrackingTowerDestroyed})
            *counter += n;
    }
    void Win() {
        GameStatic::SetWinOrLose(1, false);
        condition_->UpdateMission(Time::kStep);
    }
    /// The body card's mark: "" while undecided, else "done" or "failed".
    std::string Mark() const {
        const Ref<Image> icon = condition_->mBody ? condition_->mBody->iconComplete : nullptr;
        if (!icon || !icon->object().IsActiveSelf()) return "";
        return icon->sprite == condition_->mBody->completedSprite ? "done" : "failed";
    }

    std::unique_ptr<BaseMissionType> condition_;
};

struct KindCase {
    const char* name;
    int kind;
    std::vector<float> numbers;
    std::function<void(MissionKindTest&)> play;
    bool complete;
    std::string mark;  ///< The body card's mark at the end.
    bool flagFree;     ///< The kind's status flag at the end.
};

}  // namespace

TEST_F(MissionKindTest, EachKindJudgesTheBattleByItsOwnRule) {
    using T = MissionKindTest;
    const std::vector<KindCase> cases = {
        // Goals against the clock: met in time they stay met; late counts change nothing.
        {"kills in time",
         4,
         {30, 90},
         [](T& t) {
             t.Play(80);
             T::Kill(30);
             t.Play(1);
         },
         true,
         "done",
         true},
        {"kills too late",
         4,
         {30, 90},
         [](T& t) {
             T::Kill(29);
             t.Play(91);
             T::Kill(5);
             t.Play(1);
         },
         false,
         "failed",
         true},
        {"towers in time",
         6,
         {2, 150},
         [](T& t) {
             T::Kill(2);
             t.Play(100);
         },
         true,
         "done",
         true},
        {"towers too late",
         6,
         {2, 150},
         [](T& t) {
             T::Kill(1);
             t.Play(151);
             T::Kill(1);
             t.Play(1);
         },
         false,
         "failed",
         true},
        {"gold held once",
         7,
         {1200, 120},
         [](T& t) {
             GameStatic::SetCurrentGold(1200);
             t.Play(1);
             GameStatic::SetCurrentGold(0);
             t.Play(130);
         },
         true,
         "done",
         true},
        {"gold spent before the goal",
         7,
         {1200, 120},
         [](T& t) {
             GameStatic::SetCurrentGold(1100);
             t.Play(121);
         },
         false,
         "failed",
         true},
        // Kill counts are judged as they stand: the kill that wins the battle counts.
        {"soldiers' kills on the winning blow",
         8,
         {25},
         [](T& t) {
             T::Kill(25);
             t.Win();
         },
         true,
         "done",
         true},
        {"towers' kills on the winning blow",
         15,
         {15},
         [](T& t) {
             T::Kill(15);
             t.Win();
         },
         true,
         "done",
         true},
        {"hero's kills on the winning blow",
         17,
         {60},
         [](T& t) {
             T::Kill(60);
             t.Win();
         },
         true,
         "done",
         true},
        {"too few hero kills",
         17,
         {60},
         [](T& t) {
             T::Kill(59);
             t.Win();
         },
         false,
         "",
         true},
        // Restrictions for a while: 1 and 2 are met by a win before their time; 11, 12 and 14 only by their time.
        {"no upgrade, won early",
         1,
         {35},
         [](T& t) {
             t.Play(20);
             t.Win();
         },
         true,
         "done",
         true},
        {"no upgrade, still running", 1, {35}, [](T& t) { t.Play(20); }, false, "", false},
        {"no upgrade, time out", 1, {35}, [](T& t) { t.Play(36); }, true, "done", true},
        {"towers kept, won early",
         2,
         {120},
         [](T& t) {
             t.Play(60);
             t.Win();
         },
         true,
         "done",
         true},
        {"no summons, won early",
         11,
         {90},
         [](T& t) {
             t.Play(60);
             t.Win();
         },
         false,
         "",
         false},
        {"no summons, time out", 11, {90}, [](T& t) { t.Play(91); }, true, "done", true},
        {"no skills, won early",
         12,
         {150},
         [](T& t) {
             t.Play(100);
             t.Win();
         },
         false,
         "",
         false},
        {"no powers, time out", 14, {120}, [](T& t) { t.Play(121); }, true, "done", true},
        // The enemy castle within the time.
        {"castle taken in time",
         9,
         {280},
         [](T& t) {
             t.Play(200);
             t.Win();
         },
         true,
         "done",
         true},
        {"castle taken too late",
         9,
         {280},
         [](T& t) {
             t.Play(281);
             t.Win();
         },
         false,
         "failed",
         true},
        // The castle's hit points: below the line the flag locks for good, the condition only while below.
        {"castle kept",
         5,
         {90},
         [](T& t) {
             GameStatic::SetCurrentHpCampA(GameStatic::HpCampA() * 0.95f);
             t.Play(1);
         },
         true,
         "",
         true},
        {"castle hurt",
         5,
         {90},
         [](T& t) {
             GameStatic::SetCurrentHpCampA(GameStatic::HpCampA() * 0.8f);
             t.Play(1);
         },
         false,
         "",
         false},
        {"castle healed again",
         5,
         {90},
         [](T& t) {
             GameStatic::SetCurrentHpCampA(GameStatic::HpCampA() * 0.8f);
             t.Play(1);
             GameStatic::SetCurrentHpCampA(GameStatic::HpCampA());
             t.Play(1);
         },
         true,
         "",
         false},
        // Rules that the battle carries out are met from the start.
        {"lower gold cap", 0, {30}, [](T&) {}, true, "", true},
        {"no income", 10, {}, [](T&) {}, true, "", false},
        {"no bounty", 13, {}, [](T&) {}, true, "", false},
        {"weaker healing", 18, {30}, [](T&) {}, true, "", false},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameStatic::Reset();
        GameStatic::SetWinOrLose(-1, false);
        GameStatic::SetHpCampA(1000.f);
        GameStatic::SetCurrentHpCampA(1000.f);
        manager_->missions = Missions::Build();
        Begin(c.kind, c.numbers);
        c.play(*this);
        EXPECT_EQ(condition_->HasComplete(), c.complete);
        EXPECT_EQ(Mark(), c.mark);
        EXPECT_EQ(manager_->GetMissionStatus(c.kind), c.flagFree);
    }
}

TEST_F(MissionKindTest, RuleChangesTakeHoldAtTheStart) {
    GameStatic::Gold = 3000;
    Begin(0, {30});
    EXPECT_EQ(GameStatic::Gold, 2100);

    // The hero keeps 30% of his heal, as the rule's number says.
    Begin(18, {30});
    EXPECT_FLOAT_EQ(manager_->PercentRecoverOfHero(), 0.3f);

    // No gold comes with time, while kills still pay.
    GameStatic::SetCurrentGold(100);
    Begin(10, {});
    manager_->IncreaseGold();
    EXPECT_EQ(GameStatic::CurrentGold(), 100);
}

TEST_F(MissionKindTest, BodyBarsFillOrDrainByTheirKind) {
    struct BarCase {
        int kind;
        std::vector<float> numbers;
        float fill;  ///< After a quarter of 120 s and 10 kills; 1 is the card's bar as made.
    };
    const std::vector<BarCase> cases = {
        {1, {120}, 1.f},        // words only
        {2, {120}, 0.25f},      // fills with the time guarded
        {4, {40, 120}, 0.75f},  // drains with the time left
        {12, {120}, 0.25f},    {11, {120}, 0.75f}, {8, {40}, 1.f}, {15, {40}, 1.f}, {17, {40}, 1.f},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.kind);
        Begin(c.kind, c.numbers);
        ASSERT_TRUE(condition_->mBody && condition_->mBody->imgProgress);
        Kill(10);
        Play(30);
        EXPECT_NEAR(condition_->mBody->imgProgress->fill, c.fill, 0.01f);
    }
}

TEST_F(MissionKindTest, TextsFollowTheDevicesLanguage) {
    world_.Use<Device>().language = "en";
    Begin(4, {30, 90});
    EXPECT_EQ(condition_->ShortDescription(), "0/30\r\n\r\n90s");
    EXPECT_EQ(condition_->LongDescription(), "Kill 30 enemies in 90 seconds");
    Begin(3, {}, {61001, 62002});
    EXPECT_EQ(condition_->LongDescription(), "Only used " + GameStatic::getSoldierPref(61001)->m_name + " and " +
                                                 GameStatic::getSoldierPref(62002)->m_name);

    world_.Use<Device>().language = "vi";
    Begin(16, {3}, {1, 2});
    EXPECT_EQ(condition_->LongDescription(), "Tăng 3 lần vàng khi gọi lính đánh thuê cấp 1 và 2");
    Begin(20, {30});
    EXPECT_EQ(condition_->LongDescription(), "Nếu lính đánh thuê chưa đạt cấp 30 sẽ tăng lên 30");
    world_.Use<Device>().language = "en";
}

TEST_F(MissionKindTest, TheTableHoldsEveryStageFromTheTenth) {
    const Missions missions = Missions::Build();
    for (int stage = 0; stage < Missions::kStages; ++stage) {
        const BaseMission* packages = missions.Stage(stage);
        if (stage < Missions::kFirstStage) {
            EXPECT_EQ(packages, nullptr) << stage;
            continue;
        }
        ASSERT_NE(packages, nullptr) << stage;
        EXPECT_EQ(packages->name, "Mission" + std::to_string(stage + 1));
        EXPECT_GE(packages->package2.size(), 2u) << stage;
        EXPECT_LE(packages->package2.size(), 4u) << stage;
    }
    const auto kinds = [&](int stage) {
        std::vector<int> out;
        for (const BaseMissionType* condition : missions.Stage(stage)->Played(3)) out.push_back(condition->Type());
        return out;
    };
    EXPECT_EQ(missions.Stage(9)->package1->Type(), 0);
    EXPECT_EQ(kinds(12), (std::vector<int>{3, 4, 1, 0}));
    EXPECT_EQ(kinds(59), (std::vector<int>{16, 0, 14, 3}));
    EXPECT_EQ(kinds(60), (std::vector<int>{0, 16, 5}));
}

// --- The mission dialog and the battle's rules
// ------------------------------------------------------------------------

/// The HUD's battle played in a mission mode of stage index `stage`'s packages.
class MissionBattleTest : public HudTest {
protected:
    void Play(int stage, int mode) {
        manager_->missionStage = stage;
        GameStatic::curStageMode = mode;
        GameStatic::StagePrefs[0].level = 2;  // the plain mode and the first mission mode are won
    }
    Ref<Dialog_Mission> Dialog() const { return At("mission")->Get<Dialog_Mission>(); }
    std::vector<Ref<Object>> Cards() const { return Dialog()->parent->Children(); }
};

TEST_F(MissionBattleTest, TheDialogHoldsTheBattleUntilItsStartAndSetsEachConditionUp) {
    Play(12, 3);
    bool started = false;
    EventManager::RegisterListener(EventID::GameState::START, hud_.get(), [&](const EventParam&) { started = true; });
    StartBattle();
    ASSERT_TRUE(Shows("mission"));
    EXPECT_FALSE(started);
    const std::vector<Ref<Object>> cards = Cards();
    ASSERT_EQ(cards.size(), 4u);
    const std::vector<int> kinds{3, 4, 1, 0};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_TRUE(cards[i]->Get<MissionTypeBegin>()) << i;
        EXPECT_EQ(manager_->PlayedPackage()[i]->mBegin, cards[i]->Get<MissionTypeBegin>()) << i;
    }
    // Kind 3 and kind 1 restrict, kind 0 lowers the cap, all before the start.
    EXPECT_FALSE(manager_->GetMissionStatus(3));
    EXPECT_FALSE(manager_->GetMissionStatus(1));
    EXPECT_EQ(GameStatic::Gold, 3000 - 900);

    Dialog()->OnClickStartGame();
    Step();
    EXPECT_TRUE(started);
    EXPECT_FALSE(Shows("mission"));
    EXPECT_TRUE(Cards().empty());
}

TEST_F(MissionBattleTest, AWinWithAConditionUnmetIsALossWithTheResultsShownLater) {
    Play(12, 3);
    StartBattle();
    Dialog()->OnClickStartGame();
    Run(5.f);
    GameStatic::SetWinOrLose(1, true);  // the castle falls before 35 kills
    EXPECT_EQ(GameStatic::IsWinOrLose(), 0);
    EXPECT_TRUE(Shows("lose"));
    EXPECT_FALSE(Shows("mission"));
    Run(2.1f);
    ASSERT_TRUE(Shows("mission"));
    const std::vector<Ref<Object>> cards = Cards();
    ASSERT_EQ(cards.size(), 4u);
    const std::vector<bool> results{true, false, true, true};  // only the kills fell short
    for (std::size_t i = 0; i < results.size(); ++i) {
        const Ref<MissionTypeEnd> end = cards[i]->Get<MissionTypeEnd>();
        ASSERT_TRUE(end) << i;
        EXPECT_EQ(end->iconComplete->sprite, results[i] ? end->completedSprite : end->failedSprite) << i;
    }
    Dialog()->OnClickStartGame();
    EXPECT_FALSE(Shows("mission"));
    EXPECT_FALSE(Shows("reward"));
}

TEST_F(MissionBattleTest, AWonMissionWithEveryConditionMetLeadsOnToTheCardReward) {
    // Stage index 30's first mission mode only makes two tiers dearer, which is met from the start.
    GameStatic::curStageNum = 30;
    GameStatic::StagePrefs[30].level = 1;
    Play(30, 2);
    StartBattle();
    Dialog()->OnClickStartGame();
    Run(5.f);
    GameStatic::SetWinOrLose(1, true);
    EXPECT_EQ(GameStatic::IsWinOrLose(), 1);
    EXPECT_TRUE(Shows("win"));
    Run(2.1f);
    ASSERT_EQ(Cards().size(), 1u);
    const Ref<MissionTypeEnd> end = Cards()[0]->Get<MissionTypeEnd>();
    EXPECT_EQ(end->iconComplete->sprite, end->completedSprite);
    EXPECT_FALSE(Shows("reward"));
    Dialog()->OnClickStartGame();
    EXPECT_FALSE(Shows("mission"));
    EXPECT_TRUE(Shows("reward"));
}

TEST_F(MissionBattleTest, ParametersAreFoundByTheirKind) {
    // Stage index 59 lists the dearer summons (tiers 1 to 3) before the four allowed soldiers.
    Play(59, 3);
    StartBattle();
    Dialog()->OnClickStartGame();
    GameStatic::levelCampA = 3;
    EXPECT_FALSE(ui_->CheckStatusPackage()) << "three upgrades of the four soldiers allowed";
    GameStatic::levelCampA = 4;
    EXPECT_TRUE(ui_->CheckStatusPackage());

    GameStatic::levelCampA = 0;
    const Ref<BtnSummon> slot = At("summons/slot-1")->Get<BtnSummon>();
    slot->InitView(0, 61001);
    Step();
    EXPECT_EQ(slot->cost, 3 * 200);
}

}  // namespace tv
