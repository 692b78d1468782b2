#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"

// Where a bullet-firing gun's shots leave (the muzzle: position and forward axis) and where
// its grenades are let go. The casing point is carried but unused.
struct GunSpawnpoints {
  FLAGFALL_REFLECT(GunSpawnpoints, void, casingSpawnPoint, bulletSpawnPoint, grenadeSpawnPoint)

  engine::Ref<engine::Transform> casingSpawnPoint;
  engine::Ref<engine::Transform> bulletSpawnPoint;
  engine::Ref<engine::Transform> grenadeSpawnPoint;
};
