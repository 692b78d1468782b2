/*
 * Turns touches into the shared HolvaneInputs state. MobileControlsButton calls Invoke with a
 * handler name, and the handler found in the table writes a flag, an axis or an input call.
 * Vehicle events swap the visible scheme, while settings events set look speed, layout and whether
 * the object is active. Awake has to record the scene's placements before a layout is applied,
 * since ApplyLayout works from that record. Each Update feeds the stick to `move` on foot, then a
 * finger drag to `look`, then the gyroscope on top; FixedUpdate counts physics steps so that drags
 * between steps add up.
 */
#include "Source/Scripts/UI/MobileControls.h"

#include <algorithm>
#include <array>
#include <memory>

#include "Source/Scripts/UI/MobileControlsButton.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/MatchData.h"
#include "framework/PlayerData.h"
#include "input/HolvaneInputs.h"

namespace {

using Handler = void (MobileControls::*)();
struct Named {
  std::string_view name;
  Handler handler;
};

// The names scene buttons are bound by. IsHandler and Invoke both search this table, so a handler
// left out of it makes MobileControlsButton::Awake throw for a button that names it.
constexpr std::array kHandlers{
    Named{"OnFire1Down", &MobileControls::OnFire1Down},
    Named{"OnFire1Up", &MobileControls::OnFire1Up},
    Named{"OnFire2Down", &MobileControls::OnFire2Down},
    Named{"OnFire2Up", &MobileControls::OnFire2Up},
    Named{"OnReloadDown", &MobileControls::OnReloadDown},
    Named{"OnReloadUp", &MobileControls::OnReloadUp},
    Named{"OnGrenadeDown", &MobileControls::OnGrenadeDown},
    Named{"OnGrenadeUp", &MobileControls::OnGrenadeUp},
    Named{"OnJumpDown", &MobileControls::OnJumpDown},
    Named{"OnJumpUp", &MobileControls::OnJumpUp},
    Named{"OnSprintDown", &MobileControls::OnSprintDown},
    Named{"OnSprintUp", &MobileControls::OnSprintUp},
    Named{"OnChangeWeaponDown", &MobileControls::OnChangeWeaponDown},
    Named{"OnMapDown", &MobileControls::OnMapDown},
    Named{"OnMapUp", &MobileControls::OnMapUp},
    Named{"OnPauseDown", &MobileControls::OnPauseDown},
    Named{"OnPauseUp", &MobileControls::OnPauseUp},
    Named{"OnSitDownVehicleDown", &MobileControls::OnSitDownVehicleDown},
    Named{"OnStandUpVehicleDown", &MobileControls::OnStandUpVehicleDown},
    Named{"OnMoveForwardDown", &MobileControls::OnMoveForwardDown},
    Named{"OnMoveForwardUp", &MobileControls::OnMoveForwardUp},
    Named{"OnMoveBackwardDown", &MobileControls::OnMoveBackwardDown},
    Named{"OnMoveBackwardUp", &MobileControls::OnMoveBackwardUp},
    Named{"OnMoveLeftDown", &MobileControls::OnMoveLeftDown},
    Named{"OnMoveLeftUp", &MobileControls::OnMoveLeftUp},
    Named{"OnMoveRightDown", &MobileControls::OnMoveRightDown},
    Named{"OnMoveRightUp", &MobileControls::OnMoveRightUp},
};

constexpr float kDegreesPerRadian = 57.2957795f;

// Reflects a point given in fractions of the parent's width: x 0.9 becomes 0.1, and y stays.
engine::Vector2 Mirrored(engine::Vector2 v) {
  return {1 - v.x, v.y};
}

}  // namespace

// --- handlers: each writes the input state as its press or release does

namespace {
// Runs f on the world's input state, or drops the press or release when there is none, so the
// handlers need no null check of their own.
template <typename F>
void WithInputs(engine::World& world, F&& f) {
  if (HolvaneInputs* in = HolvaneInputs::Instance(world)) f(*in);
}
}  // namespace

// Fire, reload and grenade are held flags: true from press to release. A button whose scheme is
// hidden under the finger still clears its flag, because MobileControlsButton::OnDisable invokes
// the release handler.
void MobileControls::OnFire1Down() {
  WithInputs(world(), [](HolvaneInputs& in) { in.fire1 = true; });
}
void MobileControls::OnFire1Up() {
  WithInputs(world(), [](HolvaneInputs& in) { in.fire1 = false; });
}
void MobileControls::OnFire2Down() {
  WithInputs(world(), [](HolvaneInputs& in) { in.fire2 = true; });
}
void MobileControls::OnFire2Up() {
  WithInputs(world(), [](HolvaneInputs& in) { in.fire2 = false; });
}
void MobileControls::OnReloadDown() {
  WithInputs(world(), [](HolvaneInputs& in) { in.reload = true; });
}
void MobileControls::OnReloadUp() {
  WithInputs(world(), [](HolvaneInputs& in) { in.reload = false; });
}
void MobileControls::OnGrenadeDown() {
  WithInputs(world(), [](HolvaneInputs& in) { in.grenade = true; });
}
void MobileControls::OnGrenadeUp() {
  WithInputs(world(), [](HolvaneInputs& in) { in.grenade = false; });
}
void MobileControls::OnJumpDown() {
  WithInputs(world(), [](HolvaneInputs& in) { in.JumpInput(true); });
}
void MobileControls::OnJumpUp() {
  WithInputs(world(), [](HolvaneInputs& in) { in.JumpInput(false); });
}
void MobileControls::OnSprintDown() {
  WithInputs(world(), [](HolvaneInputs& in) { in.SprintInput(true); });
}
void MobileControls::OnSprintUp() {
  WithInputs(world(), [](HolvaneInputs& in) { in.SprintInput(false); });
}
// An event rather than a held state, so it has no matching release handler.
void MobileControls::OnChangeWeaponDown() {
  WithInputs(world(), [](HolvaneInputs& in) { in.OnPressWeaponsButton.Raise(); });
}
void MobileControls::OnMapDown() {
  WithInputs(world(), [](HolvaneInputs& in) { in.MapInput(true); });
}
void MobileControls::OnMapUp() {
  WithInputs(world(), [](HolvaneInputs& in) { in.MapInput(false); });
}
void MobileControls::OnPauseDown() {
  WithInputs(world(), [](HolvaneInputs& in) { in.EscInput(true); });
}
void MobileControls::OnPauseUp() {
  WithInputs(world(), [](HolvaneInputs& in) { in.EscInput(false); });
}
// Entering and leaving are two separate presses: this one passes true, OnStandUpVehicleDown passes
// false, and neither acts on release.
void MobileControls::OnSitDownVehicleDown() {
  WithInputs(world(), [](HolvaneInputs& in) { in.CarInput(true); });
}
void MobileControls::OnStandUpVehicleDown() {
  WithInputs(world(), [](HolvaneInputs& in) { in.CarInput(false); });
}
// Each direction button writes its own axis only.
void MobileControls::OnMoveForwardDown() {
  // Forward is +1 and backward -1 on y, right +1 and left -1 on x; forward and left together give
  // (-1, 1). On foot Update overwrites `move` from the stick, so these values last in the vehicle
  // schemes.
  WithInputs(world(), [](HolvaneInputs& in) { in.move.y = 1; });
}
void MobileControls::OnMoveForwardUp() {
  WithInputs(world(), [](HolvaneInputs& in) { in.move.y = 0; });
}
void MobileControls::OnMoveBackwardDown() {
  WithInputs(world(), [](HolvaneInputs& in) { in.move.y = -1; });
}
void MobileControls::OnMoveBackwardUp() {
  WithInputs(world(), [](HolvaneInputs& in) { in.move.y = 0; });
}
void MobileControls::OnMoveLeftDown() {
  WithInputs(world(), [](HolvaneInputs& in) { in.move.x = -1; });
}
void MobileControls::OnMoveLeftUp() {
  WithInputs(world(), [](HolvaneInputs& in) { in.move.x = 0; });
}
void MobileControls::OnMoveRightDown() {
  WithInputs(world(), [](HolvaneInputs& in) { in.move.x = 1; });
}
void MobileControls::OnMoveRightUp() {
  WithInputs(world(), [](HolvaneInputs& in) { in.move.x = 0; });
}

bool MobileControls::IsHandler(std::string_view handler) {
  return std::any_of(kHandlers.begin(), kHandlers.end(),
                     [&](const Named& n) { return n.name == handler; });
}

// The result tells whether the name was found, not whether the handler had an input state to
// write.
bool MobileControls::Invoke(std::string_view handler) {
  for (const Named& n : kHandlers)
    if (n.name == handler) {
      (this->*n.handler)();
      return true;
    }
  return false;
}

// --- schemes

void MobileControls::Awake() {
  // Has to come before the first ApplyLayout; taken later, the record would hold already moved or
  // mirrored controls as their starting places.
  RememberPlacements();
}

void MobileControls::OnDestroy() {
  OnUnsubscribe();
}

void MobileControls::OnSubscribe() {
  // Both the screen and the vehicle entry may ask; the second ask changes nothing.
  if (_subscribed) return;
  _subscribed = true;
  Show(_playerScheme.get());
  if (auto* input = world().GetSubsystem<engine::InputSystem>())
    input->EnableEnhancedTouchSupport();
  // Without a bootstrap the foot scheme is still shown, but no events are heard and _game and
  // _match stay null, which OnUnsubscribe allows for.
  const Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(world());
  if (!bootstrap) return;
  // Both records are kept, so OnUnsubscribe removes the listeners from the same objects they were
  // added to, even if the game has a new match record by then.
  _game = bootstrap->GameData();
  _match = _game->MatchData;
  _match->OnPlayerVehicle.Add(this, &MobileControls::OnVehicleStateChanged);
  _game->OnSettingsChanged.Add(this, &MobileControls::OnSettingsChanged);
  // The event reports later changes; this call applies the settings as they stand now, and may
  // switch the whole object off.
  OnSettingsChanged();
}

void MobileControls::OnUnsubscribe() {
  if (!_subscribed) return;
  _subscribed = false;
  if (_match) _match->OnPlayerVehicle.Remove(this, &MobileControls::OnVehicleStateChanged);
  if (_game) _game->OnSettingsChanged.Remove(this, &MobileControls::OnSettingsChanged);
  _match.reset();
  _game.reset();
  // With inCar false the other two arguments do not matter: this returns to the foot scheme.
  OnVehicleStateChanged(0, false, false);
}

// Being out of the vehicle outranks the vehicle kind. The tank has one scheme for driver and
// passenger alike, and an unknown kind keeps the current scheme.
void MobileControls::OnVehicleStateChanged(int vehicleId, bool driver, bool inCar) {
  engine::GameObject* next = _currentScheme.get();
  if (!inCar)
    next = _playerScheme.get();
  else if (vehicleId == 2)
    next = driver ? _helicopterScheme.get() : _helicopterSchemePassanger.get();
  else if (vehicleId == 1)
    next = _tankScheme.get();
  else if (vehicleId == 0)
    next = driver ? _jeepScheme.get() : _jeepSchemePassanger.get();
  Show(next);
}

void MobileControls::Show(engine::GameObject* scheme) {
  // Hiding comes before showing: when the new scheme is the current one, the opposite order would
  // leave it hidden. A null scheme leaves none shown.
  if (engine::GameObject* current = _currentScheme.get()) current->SetActive(false);
  _currentScheme = scheme;
  if (scheme) scheme->SetActive(true);
}

void MobileControls::ShowVehicleSitDownButton() {
  if (engine::GameObject* button = _sitDownVehicle.get()) button->SetActive(true);
}

void MobileControls::HideVehicleSitDownButton() {
  if (engine::GameObject* button = _sitDownVehicle.get()) button->SetActive(false);
}

// --- settings

bool MobileControls::Wanted(const Velmor::GameSettings& settings) const {
  // An explicit on or off wins over the hardware; other values ask the input system, and without
  // one the answer is no.
  if (settings.TouchControls == Velmor::GameSettings::TouchOn) return true;
  if (settings.TouchControls == Velmor::GameSettings::TouchOff) return false;
  const auto* input = world().GetSubsystem<engine::InputSystem>();
  return input && (input->mouseAsTouch() || input->touchScreen());
}

void MobileControls::OnSettingsChanged() {
  const Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(world());
  if (!bootstrap || !bootstrap->PlayerData()) return;
  const Velmor::GameSettings& settings = bootstrap->PlayerData()->GameSettings;
  // Look speeds are worked out here once, not per frame: a setting of 2 gives 0.33 * 2 = 0.66 per
  // unit of finger travel.
  _lookHorizontal = MOBILE_SENSITIVITY_MULTIPLIER * settings.TouchLookHorizontal;
  _lookVertical = MOBILE_SENSITIVITY_MULTIPLIER * settings.TouchLookVertical;
  _gyroAiming = settings.GyroAiming;
  ApplyLayout(settings);
  const bool wanted = Wanted(settings);
  // The slower look suits fingers; turned off, the mouse gets its own speed back.
  bootstrap->GameData()->SensivityMultiplier = wanted ? MOBILE_SENSITIVITY_MULTIPLIER : 1;
  gameObject().SetActive(wanted);
}

// Records the stick and the buttons as they stand now, skipping those without a RectTransform.
// Clearing first keeps a second call from listing a control twice.
void MobileControls::RememberPlacements() {
  _placements.clear();
  std::vector<MobileControlsButton*> buttons;
  gameObject().GetComponentsInChildren(buttons, true);
  std::vector<engine::RectTransform*> rects;
  if (engine::FixedJoystick* stick = _joystick.get())
    if (auto* rect = stick->GetComponent<engine::RectTransform>()) rects.push_back(rect);
  for (MobileControlsButton* button : buttons)
    if (auto* rect = button->GetComponent<engine::RectTransform>()) rects.push_back(rect);
  for (engine::RectTransform* r : rects)
    _placements.push_back(
        {r, r->anchorMin(), r->anchorMax(), r->pivot(), r->anchoredPosition(), r->sizeDelta()});
}

std::vector<engine::RectTransform*> MobileControls::Controls() const {
  std::vector<engine::RectTransform*> out;
  for (const Placement& p : _placements)
    if (engine::RectTransform* r = p.rect.get()) out.push_back(r);
  return out;
}

// Starts from the recorded placement each time, so applying the settings twice gives the same
// result instead of shifting or scaling further.
void MobileControls::ApplyLayout(const Velmor::GameSettings& settings) {
  for (const Placement& p : _placements) {
    engine::RectTransform* r = p.rect.get();
    if (!r) continue;
    engine::Vector2 position = p.position;
    engine::Vector2 size = p.size;
    const auto& layout = settings.TouchLayout;
    const auto moved = std::find_if(layout.begin(), layout.end(), [&](const auto& entry) {
      return entry.Name == r->gameObject().name();
    });
    // Matched by object name, so two controls sharing a name share an entry. The offset is added
    // to the scene position and the scale is clamped: a scale of 3 counts as 2, making a 100-wide
    // control 200 wide.
    if (moved != layout.end()) {
      position += engine::Vector2{moved->X, moved->Y};
      size = size * std::clamp(moved->Scale, kMinLayoutScale, kMaxLayoutScale);
    }
    const bool mirror = settings.TouchLeftHanded;
    // Mirroring swaps the x of the two anchors to keep min below max: 0.7 to 0.9 becomes 0.1 to
    // 0.3. Flipping each in place would give 0.3 to 0.1. Pivot and position flip as well, the
    // player's own offset included.
    r->SetAnchors(mirror ? Mirrored({p.anchorMax.x, p.anchorMin.y}) : p.anchorMin,
                  mirror ? Mirrored({p.anchorMin.x, p.anchorMax.y}) : p.anchorMax);
    r->SetPivot(mirror ? Mirrored(p.pivot) : p.pivot);
    r->SetAnchoredPosition(mirror ? engine::Vector2{-position.x, position.y} : position);
    r->SetSizeDelta(size);
  }
}

// --- every frame

void MobileControls::FixedUpdate() {
  ++_stepsSinceLook;
}

void MobileControls::Update() {
  HolvaneInputs* in = HolvaneInputs::Instance(world());
  if (!in) return;
  engine::FixedJoystick* stick = _joystick.get();
  // The null test matters: without it, an unset current scheme would equal an unset foot scheme.
  if (stick && _currentScheme && _currentScheme.get() == _playerScheme.get())
    in->move = stick->Direction();
  // Reset before CheckTouches so that the gyroscope, which adds to `look`, runs just on frames
  // where `look` was written anew; added to a leftover value it would pile up.
  _lookWritten = false;
  CheckTouches();
  if (_lookWritten && _gyroAiming != Velmor::GameSettings::GyroOff) AddGyroscope();
}

void MobileControls::CheckTouches() {
  const auto* input = world().GetSubsystem<engine::InputSystem>();
  HolvaneInputs* in = HolvaneInputs::Instance(world());
  if (!input || !in) return;
  const auto touches = input->activeTouches();
  const int n = static_cast<int>(touches.size());
  // Whose finger it is gets decided when the count changes to one and holds until the count
  // changes again, so a drag does not switch between stick and view halfway.
  if (n != _touchesCount) {
    _touchesCount = n;
    // A finger that landed on the stick is the stick's; a tap on its very centre, which
    // leaves the direction at zero, is too.
    const engine::FixedJoystick* stick = _joystick.get();
    if (n == 1)
      _isJoystickFirst = stick && (stick->Direction().sqrMagnitude() > 0 || stick->isHeld());
  }
  const engine::Touch* look = nullptr;
  if (n == 1 && !_isJoystickFirst) {
    look = &touches[0];
  } else if (input->touchCount() != 2) {
    // Reached when a lone finger belongs to the stick, or when the touch count is neither a free
    // single finger nor two. Zero stops the view, and clearing _lookPending keeps the next drag
    // from adding to it.
    in->look = engine::Vector2::zero();
    _lookPending = false;
    _lookWritten = true;
    return;
  } else {
    // The last finger off the marked controls steers, so with both on open screen it is the second
    // one.
    for (int i = 0; i < n; ++i)
      if (!IsPointerOverUIElement(i)) look = &touches[static_cast<std::size_t>(i)];
    if (!look) return;
  }
  // Vertical travel is negated: at 0.33 both ways, a drag of (10, 5) gives (3.3, -1.65).
  engine::Vector2 value{_lookHorizontal * look->delta.x, -_lookVertical * look->delta.y};
  // The view turns in physics steps, and a frame may have none: a drag no step has turned yet
  // adds to this frame's, so the whole drag turns the view whatever the frame rate.
  if (_lookPending && _stepsSinceLook == 0) value += in->look;
  // The step count restarts with each write. Drags giving 1.3 and then 2 with no step between
  // leave 3.3; after a step, just the 2.
  in->look = value;
  _lookPending = true;
  _stepsSinceLook = 0;
  _lookWritten = true;
}

bool MobileControls::IsPointerOverUIElement(int touchIndex) {
  const auto* input = world().GetSubsystem<engine::InputSystem>();
  auto* events = world().GetSubsystem<engine::EventSystem>();
  if (!input || !events) return false;
  const auto touches = input->activeTouches();
  if (touchIndex < 0 || touchIndex >= static_cast<int>(touches.size())) return false;
  // A marked object anywhere among the hits counts, not just the first. The hit list is a member,
  // reused between calls.
  events->RaycastAll(touches[static_cast<std::size_t>(touchIndex)].position, _hits);
  return std::any_of(_hits.begin(), _hits.end(), [](const engine::RaycastResult& hit) {
    return hit.gameObject && hit.gameObject->name() == kRaycastTarget;
  });
}

// Turning the phone turns the view as far as the phone turned, whatever the finger speeds. The
// phone lies in landscape: its own x axis points up, its y axis to the left.
void MobileControls::AddGyroscope() {
  const auto* input = world().GetSubsystem<engine::InputSystem>();
  const Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(world());
  HolvaneInputs* in = HolvaneInputs::Instance(world());
  if (!input || !bootstrap || !bootstrap->PlayerData() || !in) return;
  const Velmor::GameData& game = *bootstrap->GameData();
  if (_gyroAiming == Velmor::GameSettings::GyroWhileAiming && !game.WeaponData.IsAiming) return;
  const float scale = bootstrap->PlayerData()->GameSettings.Sensitivity * game.SensivityMultiplier;
  // Guards the division below against a zero sensitivity.
  if (scale <= 0) return;
  const engine::Vector3 rate = input->gyroscope();
  // Radians per second become this frame's degrees, divided by the look sensitivity to offset it:
  // 1 rad/s over 0.02 s is 1.146 degrees, and at scale 0.33 that adds 3.47.
  const float degrees = world().time().deltaTime * kDegreesPerRadian / scale;
  in->look += engine::Vector2{-rate.x * degrees, rate.y * degrees};
}
