#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {

class Collider;
struct Collision;

// A component with a life cycle. The engine calls Awake once when the object first becomes
// active, OnEnable/OnDisable as the behaviour goes live or not, Start before its first update,
// and only those per-frame callbacks its class overrides. Classes set their place in the
// dispatch order with `static constexpr int kExecutionOrder` (lower first, default 0).
class Behaviour : public Component {
 public:
  static constexpr int kExecutionOrder = 0;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // Callbacks; the engine calls them, game classes override the ones they need.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionStay(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}
  virtual void OnApplicationFocus(bool hasFocus) {}

 private:
  friend class World;
  friend class GameObject;
  friend class UpdateList;
  friend class SceneLoader;

  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _live = false;  // OnEnable has been called and OnDisable not since
  bool _destroyed = false;
  std::uint64_t _sequence = 0;  // creation order, the tie-break of equal execution orders
};

}  // namespace engine

// The rest of the object model, so that a behaviour's code sees its object and transform.
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
