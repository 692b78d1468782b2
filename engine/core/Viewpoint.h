#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// Where the player looks from, as the simulation knows it: the main camera's place, direction
// and vertical field of view at the end of the last frame, whether or not a picture was drawn.
// What depends on being in sight (how often a rig's limbs, and so its hit zones, are posed)
// reads this and never what the renderer drew, so that a headless run plays out as a rendered
// one does.
struct Viewpoint {
  bool valid = false;  // no main camera: nothing counts as in sight
  Vector3 position;
  Vector3 forward{0, 0, 1};
  float tanHalfFieldOfView = 0.57735f;  // tan(30°)
};

}  // namespace engine
