#include "app/TouchPlayer.h"

#include <algorithm>
#include <cmath>

#include "Source/Scripts/UI/MobileControls.h"
#include "app/UiClicker.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "framework/Bootstrap.h"
#include "framework/PlayerData.h"

namespace {

// Where the looking finger lands and the open screen it drags over, as fractions of the
// screen: clear of the stick, the buttons and the display's figures.
constexpr engine::Vector2 kLookHome{0.5f, 0.6f};
constexpr engine::Vector2 kLookMin{0.3f, 0.35f};
constexpr engine::Vector2 kLookMax{0.7f, 0.85f};
// Smaller drags than this (pixels) are no turn worth a finger.
constexpr float kTurning = 0.25f;
// How far into its pad the thumb pushes the stick at full deflection.
constexpr float kStickReach = 0.9f;

}  // namespace

TouchPlayer::TouchPlayer(engine::World& world, engine::InputSystem& input, UiClicker& clicker)
    : _world(world), _input(input), _clicker(clicker) {
  _weaponsToken = _intent.OnPressWeaponsButton.Add([this] { _switchWanted = true; });
}

TouchPlayer::~TouchPlayer() {
  _intent.OnPressWeaponsButton.Remove(_weaponsToken);
}

void TouchPlayer::Put(Finger finger, bool down, engine::Vector2 at) {
  Hold& hold = _holds[finger];
  const auto id = static_cast<std::int64_t>(finger) + 1;
  if (down && !hold.down)
    _input.QueueFinger(id, engine::TouchPhase::Began, at);
  else if (down && (at.x != hold.at.x || at.y != hold.at.y))
    _input.QueueFinger(id, engine::TouchPhase::Moved, at);
  else if (!down && hold.down)
    _input.QueueFinger(id, engine::TouchPhase::Ended, hold.at);
  hold.down = down;
  if (down) hold.at = at;
}

bool TouchPlayer::Centre(const char* name, engine::Vector2& at) const {
  const engine::RectTransform* rect = _clicker.Find(name);
  if (!rect) return false;
  at = rect->screenRect().center();
  return true;
}

void TouchPlayer::HoldButton(Finger finger, const char* name, bool wanted) {
  engine::Vector2 at = _holds[finger].at;
  if (wanted && !_holds[finger].down && !Centre(name, at)) wanted = false;
  Put(finger, wanted, at);
}

void TouchPlayer::PlayStick(bool wanted) {
  const engine::RectTransform* pad = wanted ? _clicker.Find("Joystick") : nullptr;
  if (!pad) {
    Put(Stick, false, {});
    return;
  }
  const engine::Rect& r = pad->screenRect();
  const engine::Vector2 radius = r.size() * (0.5f * kStickReach);
  Put(Stick, true, r.center() + engine::Vector2::Scale(_intent.move, radius));
}

void TouchPlayer::PlayLook(engine::Vector2 pixels) {
  const engine::Screen& screen = _world.screen();
  const engine::Vector2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
  if (!_holds[Look].down) {
    Put(Look, true, engine::Vector2::Scale(kLookHome, size));
    return;
  }
  const engine::Vector2 next = _holds[Look].at + pixels;
  const engine::Vector2 min = engine::Vector2::Scale(kLookMin, size);
  const engine::Vector2 max = engine::Vector2::Scale(kLookMax, size);
  // At the edge of the open screen the finger lifts, to land at home again next frame.
  if (next.x < min.x || next.y < min.y || next.x > max.x || next.y > max.y)
    Put(Look, false, {});
  else
    Put(Look, true, next);
}

void TouchPlayer::Play() {
  const Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(_world);
  if (!bootstrap || !bootstrap->PlayerData()) return;
  const Velmor::GameSettings& settings = bootstrap->PlayerData()->GameSettings;
  // The drag that gives the look the playtester wants, through the controls' own scale.
  const float across = MobileControls::MOBILE_SENSITIVITY_MULTIPLIER * settings.TouchLookHorizontal;
  const float upDown = MobileControls::MOBILE_SENSITIVITY_MULTIPLIER * settings.TouchLookVertical;
  const engine::Vector2 pixels{across > 0 ? _intent.look.x / across : 0,
                               upDown > 0 ? -_intent.look.y / upDown : 0};
  const bool turning = std::abs(pixels.x) > kTurning || std::abs(pixels.y) > kTurning;

  // What the other fingers would do, most wanted first; a turn leaves room for one of them.
  struct Want {
    Finger finger;
    const char* control;
    bool wanted;
  };
  const bool moving = _intent.move.sqrMagnitude() > 0;
  Want wants[] = {{Fire, "FireButton", _intent.fire1},
                  {Grenade, "GrenadeButton", _intent.grenade},
                  {Reload, "ReloadButton", _intent.reload},
                  {Jump, "JumpButton", _intent.jump},
                  {Stick, "Joystick", moving},
                  {Aim, "AimButton", _intent.fire2},
                  {Sprint, "SprintButton", _intent.sprint}};
  int free = turning ? 1 : static_cast<int>(std::size(wants));
  for (Want& want : wants) {
    if (!want.wanted) continue;
    if (free > 0)
      --free;
    else
      want.wanted = false;
  }
  for (const Want& want : wants) {
    if (want.finger == Stick)
      PlayStick(want.wanted);
    else
      HoldButton(want.finger, want.control, want.wanted);
  }
  PlayLook(turning ? pixels : engine::Vector2::zero());

  // The weapon switch is a tap: down now, up the frame after.
  if (_holds[Swap].down) {
    Put(Swap, false, {});
  } else if (_switchWanted) {
    _switchWanted = false;
    HoldButton(Swap, "ChangeWeaponButton", true);
  }
}

void TouchPlayer::Lift() {
  for (int f = 0; f < Fingers; ++f)
    Put(static_cast<Finger>(f), false, {});
  _intent.Reset();
  _switchWanted = false;
}
