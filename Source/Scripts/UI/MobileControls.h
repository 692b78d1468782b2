#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/FixedJoystick.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectTransform.h"

namespace Velmor {
struct GameSettings;
class GameData;
class MatchData;
}  // namespace Velmor

// The on-screen controls of a phone: one scheme of buttons per seat of the player (on foot,
// jeep driver and passenger, tank, helicopter pilot and passenger), the stick that feeds `move`
// on foot, and finger drags on open screen that feed `look`. The scheme's buttons call the
// press and release handlers below through MobileControlsButton. Kept inactive when the game is
// played with keyboard and mouse: while active it writes `look` every frame.
class MobileControls : public engine::Behaviour {
  FLAGFALL_REFLECT(MobileControls, engine::Behaviour, _playerScheme, _jeepScheme,
                   _jeepSchemePassanger, _tankScheme, _helicopterScheme, _helicopterSchemePassanger,
                   _sitDownVehicle, _joystick)

 public:
  static constexpr float MOBILE_SENSITIVITY_MULTIPLIER = 0.33f;
  // The name that marks a control a finger on it never steers the view with, while two are down.
  static constexpr std::string_view kRaycastTarget = "Raycast Target";
  // How far the player may shrink or grow a control: the smallest stays thumb-sized.
  static constexpr float kMinLayoutScale = 0.85f;
  static constexpr float kMaxLayoutScale = 2;

  void OnSubscribe();
  void OnUnsubscribe();
  // (vehicle kind: 0 jeep, 1 tank, 2 helicopter; driver; in the vehicle)
  void OnVehicleStateChanged(int vehicleId, bool driver, bool inCar);
  void ShowVehicleSitDownButton();
  void HideVehicleSitDownButton();
  // Whether the active touch at that index lies over a control named "Raycast Target".
  bool IsPointerOverUIElement(int touchIndex);

  void OnFire1Down();
  void OnFire1Up();
  void OnFire2Down();
  void OnFire2Up();
  void OnReloadDown();
  void OnReloadUp();
  void OnGrenadeDown();
  void OnGrenadeUp();
  void OnJumpDown();
  void OnJumpUp();
  void OnSprintDown();
  void OnSprintUp();
  void OnChangeWeaponDown();
  void OnMapDown();
  void OnMapUp();
  void OnPauseDown();
  void OnPauseUp();
  void OnSitDownVehicleDown();
  void OnStandUpVehicleDown();
  void OnMoveForwardDown();
  void OnMoveForwardUp();
  void OnMoveBackwardDown();
  void OnMoveBackwardUp();
  void OnMoveLeftDown();
  void OnMoveLeftUp();
  void OnMoveRightDown();
  void OnMoveRightUp();
  // A handler by its name ("OnFire1Down"), as the scene binds buttons to them; false if unknown.
  bool Invoke(std::string_view handler);
  static bool IsHandler(std::string_view handler);

  // Whether the settings and the platform want the controls: a touch screen or the mouse
  // standing in for a finger, unless the player chose otherwise.
  bool Wanted(const Velmor::GameSettings& settings) const;
  // Moves and resizes the controls as the player laid them out, mirrored for left hands.
  void ApplyLayout(const Velmor::GameSettings& settings);
  // Every control that the layout editor may move: the stick and the buttons.
  std::vector<engine::RectTransform*> Controls() const;

  engine::GameObject* currentScheme() const { return _currentScheme.get(); }
  engine::FixedJoystick* joystick() const { return _joystick.get(); }
  bool subscribed() const { return _subscribed; }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  struct Placement {
    engine::Ref<engine::RectTransform> rect;
    engine::Vector2 anchorMin, anchorMax, pivot, position, size;
  };

  void CheckTouches();
  void AddGyroscope();
  void OnSettingsChanged();
  void Show(engine::GameObject* scheme);
  void RememberPlacements();

  engine::Ref<engine::GameObject> _playerScheme;
  engine::Ref<engine::GameObject> _jeepScheme;
  engine::Ref<engine::GameObject> _jeepSchemePassanger;
  engine::Ref<engine::GameObject> _tankScheme;
  engine::Ref<engine::GameObject> _helicopterScheme;
  engine::Ref<engine::GameObject> _helicopterSchemePassanger;
  engine::Ref<engine::GameObject> _sitDownVehicle;
  engine::Ref<engine::FixedJoystick> _joystick;
  engine::Ref<engine::GameObject> _currentScheme;
  bool _isJoystickFirst = false;
  int _touchesCount = 0;

  bool _subscribed = false;
  bool _lookWritten = false;  // this frame's touch look set `look`
  bool _lookPending = false;  // a finger's look was written...
  int _stepsSinceLook = 0;    // ...and this many physics steps have turned the view by it
  float _lookHorizontal = MOBILE_SENSITIVITY_MULTIPLIER;
  float _lookVertical = MOBILE_SENSITIVITY_MULTIPLIER;
  int _gyroAiming = 0;
  std::vector<Placement> _placements;  // each control where the scene put it
  std::vector<engine::RaycastResult> _hits;
  // What was listened to while subscribed.
  std::shared_ptr<Velmor::GameData> _game;
  std::shared_ptr<Velmor::MatchData> _match;
};
