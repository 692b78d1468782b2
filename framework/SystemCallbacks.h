#pragma once

#include <cstdint>

namespace Velmor {

// Which of the nine system callbacks a class overrides; a state lists a system for a callback
// only when its bit is set, so idle systems cost nothing.
enum SystemCallbackBits : std::uint32_t {
  kOnGameStart = 1u << 0,
  kOnStateEnter = 1u << 1,
  kOnInit = 1u << 2,
  kOnUpdate = 1u << 3,
  kOnLateUpdate = 1u << 4,
  kOnFixedUpdate = 1u << 5,
  kOnCustomTick = 1u << 6,
  kOnStateExit = 1u << 7,
  kOnGameEnd = 1u << 8,
  kAllSystemCallbacks = (1u << 9) - 1,
};
using SystemCallbackMask = std::uint32_t;

}  // namespace Velmor
