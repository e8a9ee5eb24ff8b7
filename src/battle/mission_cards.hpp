#pragma once

#include <string>

#include "platform/render/sprite.hpp"
#include "platform/scene/object.hpp"

namespace tv {

class Image;
class Text;

/// A condition's card in the mission dialog before the battle: its figure and its sentence.
class MissionTypeBegin final : public Component {
public:
    Ref<Text> shortText, longText;

    void SetStringToText(const std::string& shortDescription, const std::string& longDescription);
};

/// A condition's card on the battle screen: a live figure, a progress bar and a mark that turns to completed or
/// failed once and then stays.
class MissionTypeBody final : public Component {
public:
    Ref<Image> iconComplete;
    Ref<Text> txtBody;
    Ref<Image> imgProgress;
    Sprite completedSprite, failedSprite;

    void OnCreate() override { UnActiveComplete(); }

    void SetStringToText(const std::string& text);
    void UpdateProgress(float value);
    /// The first call decides; later ones change nothing.
    void ActiveComplete(bool result);
    void UnActiveComplete();
};

/// A condition's card in the mission dialog after a won battle: its figure, its sentence and its result.
class MissionTypeEnd final : public Component {
public:
    Ref<Text> shortText, longText;
    Ref<Image> iconComplete;
    Sprite completedSprite, failedSprite;

    void SetStringToText(const std::string& shortDescription, const std::string& longDescription);
    void SetResult(bool completed);
};

}  // namespace tv
