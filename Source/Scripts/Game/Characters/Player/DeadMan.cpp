/*
 * Sets up the camera over the player's body and later removes both. Initialize makes the camera
 * object, from the prefab or from scratch, and hands it an offset and a target; DestroyIt removes
 * it with the body and clears the match's reference to the body.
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
  if (!_deadManCameraPrefab) {
    object.transform().SetPosition(at);
    object.AddComponent<engine::Camera>();
  }
  DeadManCamera* camera = object.GetComponent<DeadManCamera>();
  if (!camera) camera = &object.AddComponent<DeadManCamera>();
  // A zero direction has no facing to give, so the camera keeps its rotation here.
  if (direction != engine::Vector3::zero()) object.transform().SetForward(-direction);
  camera->SetOffset(direction);
  camera->Target = _hips ? _hips : engine::Ref<engine::Transform>(transform());
  _camera = *camera;
  // The gun model joins the body with the player's guns.
}

void DeadMan::DestroyIt() {
  engine::World& w = world();
  if (Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(w))
    bootstrap->GameData()->MatchData->DeadMan = nullptr;
  // The camera is an object of its own, so destroying the body alone would leave it behind.
  if (DeadManCamera* camera = _camera.get()) w.Destroy(camera->gameObject());
  w.Destroy(gameObject());
}
