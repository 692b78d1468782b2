#pragma once

#include <utility>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"

// The limb physics of a bot. While off, the limbs are kinematic and follow the animated rig;
// turned on at death they fall as jointed bodies. Its special colliders turn into triggers while
// the bot sits in a vehicle.
class Ragdoll : public engine::Behaviour {
  FLAGFALL_REFLECT(Ragdoll, engine::Behaviour, _rigidbodies, _colliders, _specialColliders,
                   _defaultOff)

 public:
  using Bodies = std::vector<engine::Ref<engine::Rigidbody>>;
  using Colliders = std::vector<engine::Ref<engine::Collider>>;

  void TurnOn();
  void TurnOff();
  void MakeTrigger();
  void MakeCollider();
  // Every limb receives the impulse direction × power.
  void ThroughTo(const engine::Vector3& direction, float power);

  // Authoring: every rigid body below this object (the object's own body, if it has one, is the
  // bot's and stays out) and every collider of the whole hierarchy, into both collider lists.
  void FindRigidbodies();

  void Start() override;

  const Bodies& rigidbodies() const { return _rigidbodies; }
  const Colliders& colliders() const { return _colliders; }
  const Colliders& specialColliders() const { return _specialColliders; }
  void SetSpecialColliders(Colliders colliders) { _specialColliders = std::move(colliders); }
  bool defaultOff() const { return _defaultOff; }
  void SetDefaultOff(bool off) { _defaultOff = off; }

 private:
  void SetTriggers(bool trigger);

  Bodies _rigidbodies;
  Colliders _colliders;  // kept for the editor; nothing reads it at run time
  Colliders _specialColliders;
  bool _defaultOff = true;
};
