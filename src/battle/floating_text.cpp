/*
 * Animates the hit words and heal amounts of a battle, whose objects are switched off and used
 * again instead of being freed. OnObjectReuse notes what the object must return to, the parent for
 * a word and the position for an amount, and Destroy puts it back. A word moves only once Init is
 * called, while an amount starts rising on reuse.
 */
#include "battle/floating_text.hpp"

#include <string>

#include "platform/animation/tween.hpp"
#include "platform/content/reflect.hpp"
#include "platform/ui/text.hpp"
#include "utils/coroutine_utils.hpp"

namespace tv {

TV_COMPONENT(UIHitText, Component, root, Init, Destroy)
TV_COMPONENT(TextHP, Component, txtHP, cachePos, SetTextHP, Destroy)

namespace {
constexpr float kPopSeconds = 0.25f;  ///< The word's growth and rise.
constexpr float kPopRise = 0.25f;     ///< World units.
constexpr float kWordSeconds = 0.5f;
constexpr float kHealSeconds = 0.5f;
constexpr float kHealRise = 0.5f;  ///< World units.
}  // namespace

void UIHitText::OnObjectReuse() {
    root = object().Parent();
}

void UIHitText::Init() {
    Object& word = object();
    Tween::Scale(word, Vec2{0.f}, kPopSeconds).From().SetEase(Ease::Linear);
    Tween::MoveLocal(word, word.localPosition + Vec3{0.f, kPopRise, 0.f}, kPopSeconds).SetEase(Ease::Linear);
    CallAfter(kWordSeconds, "Destroy");
}

void UIHitText::Destroy() {
    Object& word = object();
    word.SetActive(false);
    word.SetParent(root);
    // Init grows the word from zero to the scale it finds, so a scale left over from this use
    // would carry into the next.
    word.SetLocalScale(Vec2{1.f});
}

void TextHP::OnObjectReuse() {
    cachePos = object().Position();
    StartRoutine(CoroutineUtils::Lerp(
        kHealSeconds, cachePos.y, cachePos.y + kHealRise,
        [this](float y) {
            object().SetPosition(Vec3{object().Position().x, y, 0.f});
        },
        [this] { Destroy(); }));
}

void TextHP::SetTextHP(int hp) {
    if (txtHP) txtHP->text = "+" + std::to_string(hp);
}

void TextHP::Destroy() {
    object().SetActive(false);
    object().SetPosition(cachePos);
}

}  // namespace tv
