#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "attacks/legend_attacks.hpp"
#include "battle/btn_summon.hpp"
#include "battle/ui_camp_a.hpp"
#include "hud_test.hpp"
#include "platform/content/reflect.hpp"
#include "platform/core/paths.hpp"
#include "platform/ui/graphic.hpp"
#include "units/health.hpp"

namespace tv {
namespace {

/// A foe that notes each push it is given and each blow it takes, with the attacker's id, and never falls.
class Foe final : public MonsterBase, public IHealth {
public:
    int pushes = 0;
    std::vector<bool> pushedRight;  ///< The arena's pushes, by their direction.
    std::vector<int> hitBy;
    float taken = 0.f;

    void ApplyDamage(float damage) override { Take(0, damage); }
    void ApplyDamage(int id, float damage) override { Take(id, damage); }
    void ApplyDamageToNeighbourOject(float damage, float /*radius*/) override { Take(0, damage); }
    void ApplyDamageToNeighbourOject(int id, float damage, float /*radius*/) override { Take(id, damage); }
    void AdditionHealth(int /*hp*/) override {}
    void PushAndSlow() override { ++pushes; }
    void PushAndSlow(bool isDir) override { pushedRight.push_back(isDir); }

private:
    void Take(int id, float damage) {
        hitBy.push_back(id);
        taken += damage;
    }
};
TV_COMPONENT(Foe, MonsterBase)

/// The battle HUD with Revavi owned, her real templates, and foes made on the spot.
class LegendTest : public HudTest {
protected:
    LegendTest() {
        std::ifstream summoner(ContentFolder() / "npc/summoner/61001.yaml");
        Define("npc/summoner/61001", std::string(std::istreambuf_iterator<char>(summoner), {}));
        GameStatic::getSoldierPref(61001)->m_unlock = 1;
    }

    Ref<Foe> MakeFoe(Vec2 at, const std::string& tag = "Monster", const std::string& layer = "Monster_Layer") {
        const Ref<Object> foe = Make("tag: " + tag + "\nlayer: " + layer + "\nFoe: {}\nCircleCollider: {radius: 0.2}");
        foe->SetPosition(Vec3{at, at.y});
        return foe->Get<Foe>();
    }
};

TEST_F(LegendTest, TheGuardsFirstUpgradeOpensASlotThatBringsRevaviToFightAndBash) {
    const Ref<Object> castle = Make("tag: CampB\nlayer: Monster_Layer\nMonsterBase: {isTower: true}\n");
    castle->SetPosition(Vec3{12.f, 1.f, 0.f});
    manager_->_campB = castle;
    manager_->campBPos = castle->Position();
    StartBattle();
    GameStatic::SetCurrentGold(3000);
    EventManager::TriggerEvent(EventID::CampA::OPEN_UI);
    Run(0.3f);
    const Ref<BtnUnlockSummon> guard = At("castle-upgrade/panel/army-1")->Get<BtnUnlockSummon>();
    ASSERT_TRUE(guard->CanPress());
    EXPECT_EQ(guard->icon->sprite, Sprite::Load("units/61001"));
    guard->OnCickUnlockSummon(0);
    ASSERT_EQ(GameStatic::levelCampA, 1);

    const Ref<BtnSummon> slot = At("summons/slot-1")->Get<BtnSummon>();
    ASSERT_TRUE(slot->object().IsActive());
    EXPECT_EQ(slot->icon->sprite, Sprite::Load("units/61001"));
    ASSERT_TRUE(manager_->soldierResources.contains(61001));
    Run(0.6f);
    slot->OnClickSummon();
    Run(0.3f);
    Ref<SoldierController> revavi;
    for (const Ref<Object>& unit : manager_->listCampA) {
        const Ref<SoldierController> soldier = unit ? unit->Get<SoldierController>() : nullptr;
        if (soldier && soldier->selfID == 61001) revavi = soldier;
    }
    ASSERT_TRUE(revavi);
    ASSERT_TRUE(revavi->object().Get<Attack61001>());
    EXPECT_GT(revavi->cdSkill, 0.f);
    EXPECT_GT(revavi->atkMin, 0);

    // A foe just ahead of her: her skill is due at once, so her first beat is the bash, and the blows follow.
    const Vec2 at = Vec2(revavi->object().Position());
    const Ref<Foe> foe = MakeFoe(at + Vec2{0.6f, 0.f});
    Run(2.5f);
    EXPECT_EQ(foe->pushes, 1);
    ASSERT_FALSE(foe->hitBy.empty());
    Run(3.f);
    EXPECT_GE(foe->hitBy.size(), 3u);
    for (int id : foe->hitBy) EXPECT_EQ(id, 61001);
    EXPECT_GT(foe->taken, 0.f);
}

TEST_F(LegendTest, TheBashThrowsBackOnlyTheFoesAtItsFeetAndHandsItselfBack) {
    const Ref<SoldierController> revavi = Soldier({-1.5f, 1.f});
    Step();
    revavi->selfID = 61001;
    revavi->atkMin = 40;
    revavi->atkMax = 41;
    const Template bash = Template::Load("battle/legend/shield_bash");

    const Ref<Foe> near = MakeFoe({3.05f, 1.f});
    const Ref<Foe> far = MakeFoe({3.4f, 1.f});
    const Ref<Foe> friendly = MakeFoe({3.f, 1.f}, "Soldier");
    const Ref<Object> copy = PoolManager::instance()->ReuseObject(bash, {3.f, 1.f, 1.f});
    copy->Get<Skill1__61001>()->soldier = revavi;
    Run(0.3f);
    EXPECT_EQ(near->pushes, 1);
    EXPECT_EQ(near->hitBy, std::vector<int>{61001});
    EXPECT_FLOAT_EQ(near->taken, 40.f);
    EXPECT_EQ(far->pushes + friendly->pushes, 0);
    EXPECT_TRUE(far->hitBy.empty() && friendly->hitBy.empty());
    Run(0.6f);
    EXPECT_FALSE(copy->IsActive());

    // In the arena, on the enemy team, she throws back the player's soldiers, away from where she faces.
    GameStatic::isPVPMode = true;
    revavi->isEnemy = true;
    revavi->isFacing = true;
    revavi->_nameLayerMask = "Soldier_Layer";
    const Ref<Foe> player = MakeFoe({6.f, 1.f}, "Soldier", "Soldier_Layer");
    PoolManager::instance()->ReuseObject(bash, {6.f, 1.f, 1.f})->Get<Skill1__61001>()->soldier = revavi;
    Run(0.3f);
    GameStatic::isPVPMode = false;
    EXPECT_EQ(player->pushedRight, std::vector<bool>{false});
    EXPECT_EQ(player->hitBy, std::vector<int>{61001});
}

}  // namespace
}  // namespace tv
