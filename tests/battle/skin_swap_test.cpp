/*
 * Checks that a badge's sprite and height follow the `skin` of the Attack90003 on the object it
 * hangs under, and that a badge with no such object above it stays as it was. The fixture defines
 * a template whose root carries the attack and whose child carries the sprite and its
 * ReSkinSprite. The tests write the state, step the battle, then read the child back.
 */
#include "units/skin_swap.hpp"

#include "attacks/hero_attacks_3.hpp"
#include "battle_test.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace tv {
namespace {

/// Two of hero 90003 in one battle, each with a badge that his shining form switches.
class SkinSwapTest : public BattleTest {
protected:
    SkinSwapTest() {
        Load();
        Define("test/shining", R"(
Attack90003: {}
Supper__90003: {attack90003: .}
children:
  badge:
    SpriteRenderer: {sprite: "hud/skills-90001#judgement"}
    ReSkinSprite: {spriteRenderer: ., spriteNormal: "hud/skills-90001#judgement", spriteSupper: "hud/skills-90001#bulwark"}
)");
    }

    static std::string Shown(const Object& hero) { return hero.Child("badge")->Get<SpriteRenderer>()->sprite->path; }
    static float Lift(const Object& hero) { return hero.Child("badge")->localPosition.y; }
};

TEST_F(SkinSwapTest, EachBadgeFollowsItsOwnHerosShiningForm) {
    const Ref<Object> first = Template::Load("test/shining").Instantiate(),
                      second = Template::Load("test/shining").Instantiate();
    Step();
    first->Get<Attack90003>()->skin = 1;
    Step();
    EXPECT_EQ(Shown(*first), "hud/skills-90001#bulwark");
    EXPECT_FLOAT_EQ(Lift(*first), 0.15f);
    EXPECT_EQ(Shown(*second), "hud/skills-90001#judgement");  // the one made last is not the one that shines
    EXPECT_FLOAT_EQ(Lift(*second), 0.f);

    // Going back to 0 must undo both changes: the normal sprite returns and the height falls from
    // 0.15 to 0.
    first->Get<Attack90003>()->skin = 0;
    Step();
    EXPECT_EQ(Shown(*first), "hud/skills-90001#judgement");
    EXPECT_FLOAT_EQ(Lift(*first), 0.f);
}

TEST_F(SkinSwapTest, ABadgeOutsideSuchAHeroNeverChanges) {
    const Ref<Object> badge = Make(R"(
SpriteRenderer: {sprite: "hud/skills-90001#judgement"}
ReSkinSprite: {spriteRenderer: ., spriteNormal: "hud/skills-90001#judgement", spriteSupper: "hud/skills-90001#bulwark"}
)");
    // Starting at 0.4 tells "left alone" from "reset": a write of either badge height, 0 or 0.15,
    // would fail below.
    badge->SetLocalPosition(Vec2{0.f, 0.4f});
    Step(3);
    EXPECT_EQ(badge->Get<SpriteRenderer>()->sprite->path, "hud/skills-90001#judgement");
    EXPECT_FLOAT_EQ(badge->localPosition.y, 0.4f);
}

}  // namespace
}  // namespace tv
