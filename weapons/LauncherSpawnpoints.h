#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"

// Where a launcher's projectile is made (the muzzle) and where its grenades are let go.
struct LauncherSpawnpoints {
  FLAGFALL_REFLECT(LauncherSpawnpoints, void, bulletSpawnPoint, grenadeSpawnPoint)

  engine::Ref<engine::Transform> bulletSpawnPoint;
  engine::Ref<engine::Transform> grenadeSpawnPoint;
};
