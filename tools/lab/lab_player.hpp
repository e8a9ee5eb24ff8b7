#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "lab_game.hpp"

namespace tv {
class Button;
}  // namespace tv

namespace tv::lab {

/// The buttons a person could press now, as the lab finds them: live, pressable, and on the canvas drawn highest
/// among those that answer to `method`.
Ref<Button> TopButton(std::string_view method, const Object* under = nullptr);
/// Taps a button where a person would; false when it is not on the screen.
bool TapButton(LabGame& game, const Ref<Button>& button);
/// Taps the topmost button that answers to `method`, below `under` when given.
bool TapMethod(LabGame& game, std::string_view method, const Object* under = nullptr);

/// Closes what stands in the way of any screen: an advert, a question in a message box. True when it tapped.
bool ClearInterruptions(LabGame& game);
/// Taps the guide's highlighted rectangle when one stands. True when it tapped.
bool TapHighlight(LabGame& game);

}  // namespace tv::lab
