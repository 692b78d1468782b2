/*
 * Replaces the object's scale with an x mirror once, then aims it at the main camera on every
 * update that finds one.
 */
#include "weapons/LookAtCamera.h"

#include "engine/rendering/Camera.h"
#include "engine/scene/World.h"

void LookAtCamera::Start() {
  transform().SetLocalScale({-1, 1, 1});
}

void LookAtCamera::Update() {
  if (const engine::Camera* camera = engine::Camera::main(world()))
    transform().LookAt(camera->transform().position());
}
