/*
 * Leaves a scene behind after the player's death: a camera turned on the fallen body and a model
 * of the current gun in its hand. Initialize finishes the camera first, so a missing bootstrap or
 * gun model costs only the gun. The camera is an object of its own, which is why DestroyIt removes
 * it separately through _camera.
 */
#include "Source/Scripts/Game/Characters/Player/DeadMan.h"

#include "engine/rendering/Camera.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/MatchData.h"

void DeadMan::Initialize(const engine::Vector3& direction) {
  engine::World& w = world();
  const engine::Vector3 at = transform().position();
  engine::GameObject& object = _deadManCameraPrefab ? w.Instantiate(*_deadManCameraPrefab, at,
                                                                    engine::Quaternion::identity())
                                                    : w.CreateGameObject("DeadManCamera");
  // The bare object still needs a place and a Camera; a prefab was placed at creation and is left
  // to bring its own Camera.
  if (!_deadManCameraPrefab) {
    object.transform().SetPosition(at);
    object.AddComponent<engine::Camera>();
  }
  DeadManCamera* camera = object.GetComponent<DeadManCamera>();
  if (!camera) camera = &object.AddComponent<DeadManCamera>();
  // Player passes zero, which gives no direction to face, so the camera then keeps the rotation it
  // was created with.
  if (direction != engine::Vector3::zero()) object.transform().SetForward(-direction);
  camera->SetOffset(direction);
  camera->Target = _hips ? _hips : engine::Ref<engine::Transform>(transform());
  _camera = *camera;

  const Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(w);
  if (!bootstrap) return;
  constexpr int kFirstWeaponId = 11;
  // Weapon id 13 gives index 2, the third model; id 10 gives -1 and is refused.
  const int index = bootstrap->GameData()->WeaponData.PlayerCurrentWeaponPrefabId - kFirstWeaponId;
  if (index < 0 || static_cast<std::size_t>(index) >= _weapons.size() ||
      !_weapons[static_cast<std::size_t>(index)]) {
    w.log().Warning("DeadMan: no gun model for weapon {}", index + kFirstWeaponId);
    return;
  }
  engine::Transform* hand = _weaponParent ? _weaponParent.get() : &transform();
  w.Instantiate(*_weapons[static_cast<std::size_t>(index)], hand->position(), hand->rotation(),
                hand);
}

void DeadMan::DestroyIt() {
  engine::World& w = world();
  if (Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(w))
    bootstrap->GameData()->MatchData->DeadMan = nullptr;
  if (DeadManCamera* camera = _camera.get()) w.Destroy(camera->gameObject());
  w.Destroy(gameObject());
}
