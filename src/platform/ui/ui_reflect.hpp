#pragma once

// Lets content name the values of the UI's enums. Include this in .cpp files only, as reflect.hpp.

#include "platform/content/reflect.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

namespace tv {

TV_ENUM(Align, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight)
TV_ENUM(FillMethod, None, Horizontal, Vertical, Radial)
TV_ENUM(FontStyle, Body, Bold, Title)
TV_ENUM(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

}  // namespace tv
