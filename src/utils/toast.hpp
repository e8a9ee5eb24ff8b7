#pragma once

#include <string_view>

#include "platform/scene/object.hpp"

namespace tv {

class Image;
class Rect;
class Text;

/// A short message on the template `ui/Toast`: it fades in over 1 s, stands until 1.2 s, fades out over 1 s and
/// removes itself, all in scaled time. Its background and text keep the colours that content gives them.
class Toast final : public Component {
public:
    Ref<Rect> canvas;  ///< The panel, sized per message.
    Ref<Image> imgBG;
    Ref<Text> txtMessage;

    /// Raises the toast by a world unit, sizes it in units of UI and starts its fades.
    void Initialize(std::string_view message, int sizeX, int sizeY);

private:
    Routine CrossFade();
    void SetAlpha(float alpha);

    float backgroundAlpha_ = 1.f, textAlpha_ = 1.f;
};

namespace Utils {

/// Shows a message over the middle of the main camera's view. Several may stand at once.
void ShowToast(std::string_view msg, int sizeX = 800, int sizeY = 50);
/// The same for a message that came from outside the game, never read as markup.
void ShowPlainToast(std::string_view msg, int sizeX = 800, int sizeY = 50);

}  // namespace Utils
}  // namespace tv
