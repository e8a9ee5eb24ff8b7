#include "units/health.hpp"

#include "battle_test.hpp"

namespace tv {
namespace {

using HealthTest = BattleTest;

TEST_F(HealthTest, ArmourTakesItsShareAndBelowZeroCountsAsNone) {
    struct Case {
        int armor;
        float taken;
    };
    for (const Case c : {Case{0, 100.f}, Case{100, 50.f}, Case{300, 25.f}, Case{-50, 100.f}}) {
        const Ref<SoldierController> soldier = Soldier({2, 1}, 1000.f, c.armor);
        soldier->iHealth->ApplyDamage(100.f);
        EXPECT_FLOAT_EQ(soldier->currentHp, 1000.f - c.taken) << "armour " << c.armor;
    }
}

}  // namespace
}  // namespace tv
