#pragma once

#include "engine/scene/AssetRef.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Reflect.h"

// The templates a launcher makes: its projectile and the hand grenade.
struct LauncherPrefabs {
  FLAGFALL_REFLECT(LauncherPrefabs, void, projectilePrefab, grenadePrefab)

  engine::AssetRef<engine::Prefab> projectilePrefab;
  engine::AssetRef<engine::Prefab> grenadePrefab;
};
