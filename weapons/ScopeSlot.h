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

  // The same for a gun with the four slots' settings and the iron sights under the names the
  // long guns share (scope1 … scope4AimFOV, ironSights, alwaysShowIronSights).
  template <class Gun>
  static Sight SetUpLongGun(const Gun& g, engine::Log* log) {
    return SetUp({{{g.scope1, g.scope1Texture, g.scope1TextureSize, g.scope1AimFOV},
                   {g.scope2, g.scope2Texture, g.scope2TextureSize, g.scope2AimFOV},
                   {g.scope3, g.scope3Texture, g.scope3TextureSize, g.scope3AimFOV},
                   {g.scope4, g.scope4Texture, g.scope4TextureSize, g.scope4AimFOV}}},
                 g.ironSights, g.ironSightsAimFOV, g.ironSights || g.alwaysShowIronSights,
                 g.WeaponAttachmentRenderers, log);
  }
};
