#pragma once

#include <cstdint>

namespace engine {

// Which of a behaviour's callbacks its class overrides. Only these are dispatched, so a
// behaviour with no per-frame callback costs nothing per frame.
enum CallbackBits : std::uint32_t {
  kCallbackUpdate = 1u << 0,
  kCallbackLateUpdate = 1u << 1,
  kCallbackFixedUpdate = 1u << 2,
  kCallbackTriggerEnter = 1u << 3,
  kCallbackTriggerStay = 1u << 4,
  kCallbackTriggerExit = 1u << 5,
  kCallbackCollisionEnter = 1u << 6,
  kCallbackCollisionStay = 1u << 7,
  kCallbackCollisionExit = 1u << 8,
  kCallbackApplicationFocus = 1u << 9,
};
using CallbackMask = std::uint32_t;

}  // namespace engine
