/*
 * Slides the flag with one coroutine at a time. DownTheFlag starts a routine that lowers the flag,
 * changes Type at the bottom and then raises it again by itself; UpTheFlag starts one that just
 * raises. Both climb through StepUp. _state tells which way the flag is moving, and _routine lets
 * the next command cancel the current one before starting its own.
 */
#include "Source/Scripts/Game/Control Points/Flagstock.h"

#include "engine/scene/World.h"

using engine::Vector3;

engine::Transform* Flagstock::FlagTransform() const {
  return _flag ? &_flag->transform() : nullptr;
}

void Flagstock::Start() {
  // A point that starts owned shows its owner's flag from the first frame.
  if (_flag && Type != FlagstockType::White)
    _flag->SetSharedMaterial(Type == FlagstockType::Blue ? _blue.shared() : _red.shared());
}

bool Flagstock::IsFlagUpped() const {
  const engine::Transform* flag = FlagTransform();
  return flag && Vector3::Distance(flag->localPosition(), _upPoint) <= kArrivalDistance;
}

void Flagstock::DownTheFlag(bool isBlue) {
  // A second call during a lowering changes nothing, not even the colour: isBlue of the call that
  // started the routine decides it.
  if (_state == FlagstockState::Downing) return;
  CancelRoutine();
  _routine = StartCoroutine(DowningLoop(isBlue));
}

void Flagstock::UpTheFlag() {
  if (_state == FlagstockState::Upping) return;
  CancelRoutine();
  _routine = StartCoroutine(UppingLoop());
}

void Flagstock::StopDowning() {
  // Despite the name this halts a raising as well; None means that nothing is moving.
  if (_state == FlagstockState::None) return;
  _state = FlagstockState::None;
  CancelRoutine();
}

void Flagstock::SaveUpPoint() {
  if (const engine::Transform* flag = FlagTransform()) _upPoint = flag->localPosition();
}

void Flagstock::SaveDownPoint() {
  if (const engine::Transform* flag = FlagTransform()) _downPoint = flag->localPosition();
}

void Flagstock::OnDisable() {
  // Without this reset a flagstock disabled while lowering would still read Downing when enabled
  // again, and DownTheFlag would return at once.
  _state = FlagstockState::None;
  _routine = {};
}

void Flagstock::CancelRoutine() {
  if (_routine) StopCoroutine(_routine);
  _routine = {};
}

engine::Routine Flagstock::DowningLoop(bool isBlue) {
  _state = FlagstockState::Downing;
  engine::Transform* flag = FlagTransform();
  if (!flag) {
    world().log().Error("Flagstock '{}' has no flag", gameObject().Path());
    _state = FlagstockState::None;
    co_return;
  }
  // Fixed once per lowering, so a lowering lasts _secondsToDown wherever the flag starts.
  const float speed = Vector3::Distance(flag->localPosition(), _downPoint) / _secondsToDown;
  // With the flag 4 units up and 5 seconds to fall, speed is 0.8, or 0.016 units per step of 0.02
  // s. The flag is fetched anew after each wait because it may be gone by then.
  while ((flag = FlagTransform()) &&
         Vector3::Distance(flag->localPosition(), _downPoint) > kArrivalDistance) {
    flag->SetLocalPosition(Vector3::MoveTowards(flag->localPosition(), _downPoint,
                                                speed * world().time().fixedDeltaTime));
    co_await engine::WaitForFixedUpdate{};
  }
  if (!flag) co_return;

  // Type changes before the event, so listeners read the new owner from it and get the old one as
  // the argument; the flag's material follows after they have run.
  const FlagstockType previous = Type;
  Type = isBlue ? FlagstockType::Blue : FlagstockType::Red;
  OnFlagColorChanged.Raise(previous);
  const engine::AssetRef<engine::Material>& colour = Type == FlagstockType::Blue ? _blue : _red;
  if (_flag) _flag->SetSharedMaterial(colour.shared());
  if (MiniMapMarker* marker = _marker.get())
    if (const engine::Material* material = colour.get())
      marker->UpdateColor(material->GetColor(kColorProperty));
  // The raising follows in this same routine, so one handle always names what runs.
  _state = FlagstockState::Upping;
  while (!StepUp())
    co_await engine::WaitForFixedUpdate{};
}

engine::Routine Flagstock::UppingLoop() {
  _state = FlagstockState::Upping;
  while (!StepUp())
    co_await engine::WaitForFixedUpdate{};
}

bool Flagstock::StepUp() {
  engine::Transform* flag = FlagTransform();
  if (!flag) return true;
  // The distance is tested before moving, so a flag already at the top reports its return without
  // taking a step.
  if (Vector3::Distance(flag->localPosition(), _upPoint) <= kArrivalDistance) {
    OnFlagReturned.Raise();
    _state = FlagstockState::None;
    return true;
  }
  flag->SetLocalPosition(Vector3::MoveTowards(flag->localPosition(), _upPoint,
                                              _uppingSpeed * world().time().fixedDeltaTime));
  return false;
}
