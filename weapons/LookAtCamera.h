#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Reflect.h"

// Keeps a flat picture (a muzzle flash, a flame) turned to the camera. Mirrored on x, so that
// what faces away from its forward axis reads the right way round.
class LookAtCamera : public engine::Behaviour {
  FLAGFALL_REFLECT(LookAtCamera, engine::Behaviour)

 public:
  void Start() override;
  void Update() override;
};
