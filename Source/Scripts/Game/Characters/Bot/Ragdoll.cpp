/*
 * Applies physics settings in bulk to the limb bodies and colliders that FindRigidbodies gathers
 * beforehand, skipping references that no longer resolve.
 */
#include "Source/Scripts/Game/Characters/Bot/Ragdoll.h"

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/GameObject.h"

void Ragdoll::Start() {
  if (_defaultOff) TurnOff();
}

void Ragdoll::TurnOff() {
  for (const auto& ref : _rigidbodies)
    if (engine::Rigidbody* body = ref.get()) {
      body->SetUseGravity(false);
      body->SetIsKinematic(true);
    }
}

void Ragdoll::TurnOn() {
  // Triggers don't collide, so limbs left as triggers by MakeTrigger would fall through the
  // ground.
  MakeCollider();
  for (const auto& ref : _rigidbodies)
    if (engine::Rigidbody* body = ref.get()) {
      body->SetUseGravity(true);
      body->SetIsKinematic(false);
    }
}

void Ragdoll::MakeTrigger() {
  SetTriggers(true);
}

void Ragdoll::MakeCollider() {
  SetTriggers(false);
}

void Ragdoll::SetTriggers(bool trigger) {
  for (const auto& ref : _specialColliders)
    if (engine::Collider* collider = ref.get()) collider->SetIsTrigger(trigger);
}

// Kinematic bodies ignore forces, so call TurnOn first. An impulse is divided by mass: power 20
// along a unit direction gives a limb of mass 5 a speed of 4.
void Ragdoll::ThroughTo(const engine::Vector3& direction, float power) {
  for (const auto& ref : _rigidbodies)
    if (engine::Rigidbody* body = ref.get())
      body->AddForce(direction * power, engine::ForceMode::Impulse);
}

void Ragdoll::FindRigidbodies() {
  std::vector<engine::Rigidbody*> bodies;
  gameObject().GetComponentsInChildren(bodies, true);
  _rigidbodies.clear();
  for (engine::Rigidbody* body : bodies)
    if (&body->gameObject() != &gameObject()) _rigidbodies.emplace_back(body);

  std::vector<engine::Collider*> colliders;
  gameObject().GetComponentsInChildren(colliders, true);
  _colliders.assign(colliders.begin(), colliders.end());
  // Running this again discards a narrower list set through SetSpecialColliders.
  _specialColliders = _colliders;
}
