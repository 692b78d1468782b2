#pragma once

#include <cstdint>

namespace engine {

// How AddForce and AddTorque read their vector, as in the common engines.
enum class ForceMode {
  Force,           // mass * distance / time^2, applied over the step
  Acceleration,    // distance / time^2, whatever the mass
  Impulse,         // mass * distance / time, at once
  VelocityChange,  // distance / time, at once, whatever the mass
};

// Whether a query counts trigger colliders.
enum class QueryTriggerInteraction { Ignore, Collide };

// Axes a rigid body may not move along or turn about; combine with |.
enum RigidbodyConstraints : std::uint32_t {
  kFreezeNone = 0,
  kFreezePositionX = 1u << 1,
  kFreezePositionY = 1u << 2,
  kFreezePositionZ = 1u << 3,
  kFreezeRotationX = 1u << 4,
  kFreezeRotationY = 1u << 5,
  kFreezeRotationZ = 1u << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

// Every layer, the default mask of the queries.
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;

}  // namespace engine
