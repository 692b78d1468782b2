#pragma once

namespace engine {

// A service of the platform that takes part in the frame loop (input, physics, navigation,
// audio, rendering). Each overrides the points it needs; the world calls them in the order the
// subsystems were added.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void BeginFrame() {}  // poll input devices
  virtual void FixedStep(float deltaTime) {
  }                                        // after FixedUpdate: the physics step and its callbacks
  virtual void Update(float deltaTime) {}  // after the behaviours' Update
  virtual void Render() {}                 // after LateUpdate
  virtual void EndFrame() {}               // after deferred destroys
};

}  // namespace engine
