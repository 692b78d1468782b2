#pragma once

#include <vector>
#include "Source/Scripts/Game/Characters/Player/DeadManCamera.h"

#include "engine/scene/AssetRef.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

// The player's fallen body, watched by a camera that glides down onto it until the next
// deploy removes both.
class DeadMan : public engine::Behaviour {
  FLAGFALL_REFLECT(DeadMan, engine::Behaviour, _hips, _weaponParent, _deadManCameraPrefab, _weapons,
                   _camera)

 public:
  // `direction`: where the fatal hit came from; the camera looks against it.
  void Initialize(const engine::Vector3& direction);
  void DestroyIt();

  DeadManCamera* deathCamera() const { return _camera.get(); }

 private:
  engine::Ref<engine::Transform> _hips;
  engine::Ref<engine::Transform> _weaponParent;
  engine::AssetRef<engine::Prefab> _deadManCameraPrefab;
  // The gun models, by weapon id - 11: the gun in hand falls with the body.
  std::vector<engine::AssetRef<engine::Prefab>> _weapons;
  engine::Ref<DeadManCamera> _camera;
};
