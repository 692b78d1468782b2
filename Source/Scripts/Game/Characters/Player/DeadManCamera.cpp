/*
 * Places and moves the death camera: SetOffset fixes where it should hang, and each physics step
 * brings it nearer and turns it to the target.
 */
#include "Source/Scripts/Game/Characters/Player/DeadManCamera.h"

#include "engine/scene/World.h"

void DeadManCamera::SetOffset(const engine::Vector3& value) {
  // With distance 3 and height 1.5, direction (1, 0, 0) gives (3, 4.5, 0), as the height is scaled
  // too.
  _offset = {value.x * _distanceToTarget, _heightFromTarget * _distanceToTarget,
             value.z * _distanceToTarget};
}

void DeadManCamera::FixedUpdate() {
  const engine::Transform* target = Target.get();
  if (!target) return;
  engine::Transform& t = transform();
  const engine::Vector3 goal = target->position() + _offset;
  t.SetPosition(engine::Vector3::MoveTowards(t.position(), goal,
                                             _movingSpeed * world().time().fixedDeltaTime));
  if (t.position() != target->position()) t.LookAt(*target);
}
