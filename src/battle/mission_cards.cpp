/*
 * Fills the mission cards with their texts, progress and results, passing over a label, bar or
 * icon that is not set. The body card's mark starts hidden, and its icon's active state doubles as
 * the record that a result has been given.
 */
#include "battle/mission_cards.hpp"

#include "platform/content/reflect.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"

namespace tv {

TV_COMPONENT(MissionTypeBegin, Component, shortText, longText)
TV_COMPONENT(MissionTypeBody, Component, iconComplete, txtBody, imgProgress, completedSprite, failedSprite)
TV_COMPONENT(MissionTypeEnd, Component, shortText, longText, iconComplete, completedSprite, failedSprite)

namespace {

void Write(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void ShowResult(Image& icon, const Sprite& completed, const Sprite& failed, bool result) {
    // The sprite goes in first because the native size is taken from it.
    icon.sprite = result ? completed : failed;
    icon.SetNativeSize();
}

}  // namespace

void MissionTypeBegin::SetStringToText(const std::string& shortDescription, const std::string& longDescription) {
    Write(shortText, shortDescription);
    Write(longText, longDescription);
}

void MissionTypeBody::SetStringToText(const std::string& text) {
    // The card has room for one line: a count and its time stand side by side.
    std::string line = text;
    // Turns "5/30\r\n\r\n60s" into "5/30   60s". The spaces put in hold no line break, so the
    // search runs out and the loop ends.
    for (std::size_t at; (at = line.find("\r\n\r\n")) != std::string::npos;) line.replace(at, 4, "   ");
    Write(txtBody, line);
}

void MissionTypeBody::UpdateProgress(float value) {
    if (imgProgress) imgProgress->fill = value;
}

void MissionTypeBody::ActiveComplete(bool result) {
    if (!iconComplete || iconComplete->object().IsActiveSelf()) return;
    iconComplete->object().SetActive(true);
    ShowResult(*iconComplete, completedSprite, failedSprite, result);
}

// Hiding the mark also reopens the decision: the next ActiveComplete sets a result again.
void MissionTypeBody::UnActiveComplete() {
    if (iconComplete) iconComplete->object().SetActive(false);
}

void MissionTypeEnd::SetStringToText(const std::string& shortDescription, const std::string& longDescription) {
    Write(shortText, shortDescription);
    Write(longText, longDescription);
}

void MissionTypeEnd::SetResult(bool completed) {
    if (iconComplete) ShowResult(*iconComplete, completedSprite, failedSprite, completed);
}

}  // namespace tv
