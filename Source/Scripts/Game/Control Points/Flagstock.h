#pragma once

#include "Source/Scripts/UI/MiniMapMarker.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Routine.h"

// The pole of a control point. Its flag slides between two local points: lowering always takes
// `_secondsToDown` from wherever it starts and ends in a colour change, raising goes at
// `_uppingSpeed`. Both move once per physics step, so they run in scaled game time.
class Flagstock : public engine::Behaviour {
 public:
  enum class FlagstockType : int { White = 0, Blue = 1, Red = 2 };
  enum class FlagstockState : int { None = 0, Downing = 1, Upping = 2 };

  FLAGFALL_REFLECT(Flagstock, engine::Behaviour, _flag, _marker, _upPoint, _downPoint, _uppingSpeed,
                   _secondsToDown, Type, _blue, _red)

  // The flag materials' colour property, which also tints the point's map marker.
  static constexpr const char* kColorProperty = "_MainColor";

  // How close counts as arrived, in local units.
  static constexpr float kArrivalDistance = 0.1f;

  FlagstockType Type = FlagstockType::White;
  // After Type changed, with the previous type.
  engine::Event<FlagstockType> OnFlagColorChanged;
  // A raising reached the top.
  engine::Event<> OnFlagReturned;

  bool IsFlagUpped() const;
  FlagstockState state() const { return _state; }

  void DownTheFlag(bool isBlue);
  void UpTheFlag();
  // Freezes the flag where it is.
  void StopDowning();

  // Authoring: the flag's current local position becomes the top or the bottom.
  void SaveUpPoint();
  void SaveDownPoint();

  // Deactivation ends the running routine; the flag rests where it stopped.
  void Start() override;
  void OnDisable() override;

  // Scene set-up from code.
  void SetFlag(engine::MeshRenderer& flag) { _flag = flag; }
  void SetPoints(const engine::Vector3& up, const engine::Vector3& down) {
    _upPoint = up;
    _downPoint = down;
  }
  void SetSpeeds(float uppingSpeed, float secondsToDown) {
    _uppingSpeed = uppingSpeed;
    _secondsToDown = secondsToDown;
  }
  void SetMaterials(engine::AssetRef<engine::Material> blue,
                    engine::AssetRef<engine::Material> red) {
    _blue = std::move(blue);
    _red = std::move(red);
  }

 private:
  engine::Routine DowningLoop(bool isBlue);
  engine::Routine UppingLoop();
  // One physics step of raising; true once the flag is at the top (or gone).
  bool StepUp();
  void CancelRoutine();
  engine::Transform* FlagTransform() const;

  engine::Ref<engine::MeshRenderer> _flag;
  engine::Ref<MiniMapMarker> _marker;
  engine::Vector3 _upPoint;
  engine::Vector3 _downPoint;
  float _uppingSpeed = 1;
  float _secondsToDown = 5;
  engine::AssetRef<engine::Material> _blue;
  engine::AssetRef<engine::Material> _red;
  FlagstockState _state = FlagstockState::None;
  engine::RoutineHandle _routine;
};
