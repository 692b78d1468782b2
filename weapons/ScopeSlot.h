#pragma once

#include <array>
#include <string>

#include "engine/rendering/Texture.h"
#include "engine/scene/AssetRef.h"

struct ScopeRenderers;

namespace engine {
class Log;
}

// One scope slot of a gun as its settings choose it, and the sight the gun aims with.
struct ScopeSlot {
  bool chosen = false;
  engine::AssetRef<engine::Texture> texture;
  float textureSize = 0;
  float aimFov = 0;

  // What aiming uses: the field of view, the animator bool held and the state of a shot.
  struct Sight {
    float fov = 0;
    std::string aimAnim;
    std::string fireAnim;
  };

  // Shows the models of the chosen slots (scope, lens, reticle at its scale), puts the others'
  // scope and lens away, shows the iron sights when `showIronSights`, and picks the sight: the
  // highest-numbered scope chosen, iron sights only without one. With `log`, iron sights chosen
  // together with a scope are reported there.
  static Sight SetUp(const std::array<ScopeSlot, 4>& slots, bool ironSights, float ironSightsFov,
                     bool showIronSights, const ScopeRenderers& renderers, engine::Log* log);
};
