#include <algorithm>
#include <string>

#include "battle/health_bar.hpp"
#include "platform/animation/puppet.hpp"
#include "platform/ui/graphic.hpp"
#include "support/world_test.hpp"

namespace tv {
namespace {

using UnitBarsTest = WorldTest;

/// The top of a drawing at rest, in world units above its feet.
float DrawingTop(const SpriteSheet& sheet) {
    float top = 0.f;
    for (const SpriteSheet::Part& part : sheet.parts) {
        if (!part.hidden && part.sprite) top = std::max(top, part.pivot.y + part.sprite->bounds.max.y);
    }
    return top * 0.01f;
}

TEST_F(UnitBarsTest, EveryUnitHasABarOfItsSideJustOverItsHead) {
    Make("EventManager: {}");
    // The bar hangs on the unit itself, not on the drawing that a turn mirrors, or its fill would run backwards.
    for (const auto& [folder, side] : {std::pair{"npc/soldier", "hud/bar#ours"},
                                       {"npc/summoner", "hud/bar#ours"},
                                       {"npc/monster", "hud/bar#theirs"}}) {
        for (const std::string& path : content_.List(folder)) {
            if (path.find("/_") != std::string::npos) continue;
            SCOPED_TRACE(path);
            const Ref<Object> unit = Template::Load(path).Instantiate();
            const Ref<HealthBar> bar = unit->GetInChildren<HealthBar>(Search::All);
            const Ref<Puppet> look = unit->GetInChildren<Puppet>(Search::All);
            ASSERT_TRUE(bar && look && look->Sheet());
            EXPECT_EQ(bar->object().Parent(), unit);
            EXPECT_EQ(bar->imgFill->sprite, Sprite::Load(side));
            const float over = bar->object().localPosition.y - DrawingTop(*look->Sheet());
            EXPECT_GE(over, 0.1f) << "the bar covers the head";
            EXPECT_LE(over, 0.3f) << "the bar floats away from the head";
            unit->Destroy();
        }
    }
}

}  // namespace
}  // namespace tv
