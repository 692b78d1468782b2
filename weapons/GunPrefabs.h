#pragma once

#include "engine/scene/AssetRef.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Reflect.h"

// The templates a bullet-firing gun carries. Only the grenade is made: bullets come from the
// match's pool, and no casings are thrown.
struct GunPrefabs {
  FLAGFALL_REFLECT(GunPrefabs, void, bulletPrefab, casingPrefab, grenadePrefab)

  engine::AssetRef<engine::Prefab> bulletPrefab;
  engine::AssetRef<engine::Prefab> casingPrefab;
  engine::AssetRef<engine::Prefab> grenadePrefab;
};
