#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two colliders touch. The normal points from the other collider towards
// this one; separation is negative while they overlap.
struct ContactPoint {
  Vector3 point;
  Vector3 normal;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
  float separation = 0;
};

// What a collision callback hears: the other side, how fast the two met (the other body's
// velocity minus this one's, before the step that brought them together) and the contacts.
// Valid only during the call.
struct Collision {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  Transform* transform = nullptr;
  GameObject* gameObject = nullptr;
  Vector3 relativeVelocity;
  std::vector<ContactPoint> contacts;
};

}  // namespace engine
