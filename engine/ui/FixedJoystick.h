#pragma once

#include "engine/ui/Joystick.h"

namespace engine {

// A joystick that stays where the screen puts it.
class FixedJoystick : public Joystick {
  FLAGFALL_REFLECT(FixedJoystick, Joystick)
};

}  // namespace engine
