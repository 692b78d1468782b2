#include "app/Autoplay.h"
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Source/Scripts/Game/Characters/Character.h"
#include "Source/Scripts/Game/Control Points/ControlPoint.h"
#include "app/CommandLine.h"
#include "app/UiClicker.h"
#include "engine/ads/PlaceholderAdProvider.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/PlayerData.h"
#include "input/HolvaneInputs.h"

using engine::Vector3;

namespace {

// A person looks at a screen for a moment before pressing on it.
constexpr double kLookAtScreenSeconds = 0.5;
// How often the path to the point is asked for again, and how near a corner counts as reached.
constexpr double kRepathSeconds = 2;
constexpr float kCornerReached = 1.2f;
// Standing this far inside the zone (a share of its radius) is safely in.
constexpr float kZoneDepth = 0.5f;
// Barely moving for this long while walking is being stuck: jump, and look for a new path.
constexpr double kStuckSeconds = 0.8;
constexpr float kStuckSpeed = 0.6f;
// Turning: a share of the heading error per physics step, at most so many degrees a step.
constexpr float kTurnGain = 0.2f;
constexpr float kMaxTurnPerStep = 10;
constexpr float kSprintDistance = 18;
// The weapon lists in the order they are looked at for a locked weapon.
constexpr const char* kKindCards[] = {"WeaponKindSecondButton", "WeaponKindThirdButton",
                                      "WeaponKindFirstButton", "WeaponKindThrowButton"};
// A rewarded advertisement that brings nothing in this long did not pay; after a few of those
// the playtester deploys with the loadout as it is.
constexpr double kRewardWaitSeconds = 20;
constexpr int kUnansweredPresses = 3;

float Yaw(const Vector3& direction) {
  return std::atan2(direction.x, direction.z) * engine::Mathf::Rad2Deg;
}

float Normalized180(float degrees) {
  return engine::Mathf::DeltaAngle(0, degrees);
}

Vector3 Flat(const Vector3& v) {
  return {v.x, 0, v.z};
}

}  // namespace

Autoplay::Autoplay(engine::World& world, const CommandLine& options, UiClicker& clicker)
    : _world(world), _options(options), _clicker(clicker), _fighter(world) {
  if (engine::InputSystem* input = world.GetSubsystem<engine::InputSystem>();
      input && options.touch)
    _touch.emplace(world, *input, clicker);
}

double Autoplay::InState() const {
  return _world.time().unscaledTime - _stateSince;
}

void Autoplay::Tick() {
  Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(_world);
  if (!bootstrap || !bootstrap->fsm() || _finished) return;
  Velmor::GameStateID state;
  try {
    state = bootstrap->GetCurrentGamestateID();
  } catch (const std::logic_error&) {
    return;  // not started yet
  }
  if (state != _lastState) {
    // A new match gets its unlocking again.
    if (state == Velmor::GameStateID::Menu) _unlock = {};
    _deployedThisVisit = false;
    _spawnChosen = false;
    _stateSince = _world.time().unscaledTime;
    _walk = {};
    _fighter.Reset();
    if (_touch)
      _touch->Lift();
    else if (HolvaneInputs* input = HolvaneInputs::Instance(_world))
      input->Reset();
    _world.log().Info("Autoplay: {}", Velmor::ToString(state));
  }
  _lastState = state;
  // A finger's tap takes effect a frame or two later: whatever it pressed is seen then.
  if (_clicker.landing()) {
    if (_touch && state == Velmor::GameStateID::Game) _touch->Play();
    return;
  }
  if (WatchAdvertisement()) return;
  switch (state) {
    case Velmor::GameStateID::Menu:
      // Back in the menu after a result: the match is over, and so is the run.
      if (_resultSeen) {
        _finished = true;
        break;
      }
      InMenu();
      break;
    case Velmor::GameStateID::Spawning:
      InSpawning();
      break;
    case Velmor::GameStateID::Game:
      InGame();
      if (_touch) _touch->Play();
      break;
    case Velmor::GameStateID::Win:
    case Velmor::GameStateID::Lose:
      // The result screen takes the player back to the menu by itself.
      _resultSeen = true;
      break;
    default:
      break;
  }
}

// --- menu

void Autoplay::PlanMenu() {
  using Kind = MenuStep::Kind;
  const auto slider = [this](const char* name, float value, const char* flag) {
    _menu.push_back({Kind::Slider, name, value, flag});
  };
  if (_options.bots) slider("BotsCountSlider", static_cast<float>(*_options.bots), "--bots");
  if (_options.balance) slider("BotTeamBalanceSlider", *_options.balance, "--balance");
  if (_options.victoryScore)
    slider("VictoryScoreSlider", static_cast<float>(*_options.victoryScore), "--victory-score");
  if (_options.spawnTime)
    slider("SpawnTimeSlider", static_cast<float>(*_options.spawnTime), "--spawn-time");
  if (_options.noVehicles) _menu.push_back({Kind::Toggle, "NoVehiclesToggle", 1, "--no-vehicles"});
  _menu.push_back({Kind::Button, _options.map == 2 ? "Map2Button" : "Map1Button", 0, "--map"});
  _menuPlanned = true;
}

namespace {

engine::Slider* FindSlider(UiClicker& clicker, const std::string& name) {
  engine::RectTransform* rect = clicker.Find(name);
  engine::Slider* slider = rect ? rect->gameObject().GetComponent<engine::Slider>() : nullptr;
  if (!slider) throw std::runtime_error("Autoplay: the menu shows no slider " + name);
  return slider;
}

}  // namespace

void Autoplay::PressSlider(const MenuStep& step) {
  const engine::Slider* slider = FindSlider(_clicker, step.name);
  const float lo = slider->minValue(), hi = slider->maxValue();
  if (step.value < lo || step.value > hi)
    _world.log().Warning("Autoplay: {} {} is outside the menu's range {} to {}", step.flag,
                         step.value, lo, hi);
  _clicker.Press(slider->ScreenPointFor(step.value));
}

void Autoplay::CheckSlider(const MenuStep& step) {
  const engine::Slider* slider = FindSlider(_clicker, step.name);
  const float wanted = std::clamp(step.value, slider->minValue(), slider->maxValue());
  // A finger sets a slider to the nearest value its pixels allow.
  const float pixel = (slider->maxValue() - slider->minValue()) / 200;
  if (std::abs(slider->value() - wanted) > pixel)
    _world.log().Warning("Autoplay: the menu's {} took {} for {} {}", step.name, slider->value(),
                         step.flag, step.value);
}

void Autoplay::InMenu() {
  if (_mapRequested || InState() < kLookAtScreenSeconds) return;
  if (!_clicker.Find(_options.map == 2 ? "Map2Button" : "Map1Button")) return;  // not shown yet
  if (!_menuPlanned) PlanMenu();
  // A press on a slider is let go at the next frame, as a finger would.
  if (_clicker.pressed()) {
    _clicker.Release();
    CheckSlider(_menu[_menuNext++]);
    return;
  }
  if (_menuNext >= _menu.size()) return;
  const MenuStep& step = _menu[_menuNext];
  switch (step.kind) {
    case MenuStep::Kind::Slider:
      PressSlider(step);
      return;
    case MenuStep::Kind::Toggle: {
      engine::RectTransform* rect = _clicker.Find(step.name);
      const engine::Toggle* toggle =
          rect ? rect->gameObject().GetComponent<engine::Toggle>() : nullptr;
      if (!toggle) throw std::runtime_error("Autoplay: the menu shows no toggle " + step.name);
      if (toggle->isOn() != (step.value != 0)) _clicker.Click(step.name);
      ++_menuNext;
      return;
    }
    case MenuStep::Kind::Button:
      _clicker.Click(step.name);
      ++_menuNext;
      _mapRequested = true;
      return;
  }
}

// --- spawning

ControlPoint* Autoplay::ChooseSpawn() const {
  // The blue point nearest to one blue does not hold: the shortest walk to the fight.
  const Velmor::MatchData& match = *Velmor::Bootstrap::Require(_world).GameData()->MatchData;
  ControlPoint* best = nullptr;
  float bestDistance = engine::Mathf::Infinity;
  for (const auto& ref : match.BlueControlPoints) {
    ControlPoint* point = ref.get();
    if (!point) continue;
    if (!best) best = point;
    if (const ControlPoint* target = ChooseTarget(point->transform().position())) {
      const float d =
          Flat(target->transform().position() - point->transform().position()).magnitude();
      if (d < bestDistance) {
        bestDistance = d;
        best = point;
      }
    }
  }
  return best;
}

namespace {

// The text of a label under a shown element, or empty.
std::string TextOf(UiClicker& clicker, const std::string& path) {
  const engine::RectTransform* rect = clicker.Find(path);
  const engine::Text* text = rect ? rect->gameObject().GetComponent<engine::Text>() : nullptr;
  return text ? text->text() : "";
}

}  // namespace

bool Autoplay::WatchAdvertisement() {
  // Asked first of the advertising, since looking for a button that is not there walks every
  // element of the interface, each frame.
  const auto* ads = _world.GetSubsystem<engine::PlaceholderAdProvider>();
  if (!ads || !ads->view()) return false;
  // An interstitial shows its close button only once its countdown is over; a tap meanwhile
  // would land on the advertisement, not on the screen under it.
  if (!_clicker.Find("AdCloseButton")) return true;
  // A rewarded one pays when its countdown ends: a player after the reward waits for it.
  const bool paying = TextOf(_clicker, "AdCountdown").rfind("Reward in", 0) == 0;
  if (!paying || _options.adsCloseEarly) _clicker.Click("AdCloseButton");
  return true;
}

std::string Autoplay::ShownEntry(const std::string& weaponName) const {
  for (engine::RectTransform* rect : _world.FindObjectsOfType<engine::RectTransform>()) {
    const std::string& name = rect->gameObject().name();
    if (name.rfind("WeaponEntry", 0) == 0 && _clicker.Find(name) &&
        TextOf(_clicker, name + "/Name") == weaponName)
      return name;
  }
  return "";
}

bool Autoplay::Unlocking() {
  using Step = Unlock::Step;
  Unlock& u = _unlock;
  const double now = _world.time().unscaledTime;
  switch (u.step) {
    case Step::OpenKind: {
      if (u.kind >= std::size(kKindCards)) {
        _world.log().Info("Autoplay: no weapon left to unlock");
        u.step = Step::Done;
        return false;
      }
      const std::string card = kKindCards[u.kind];
      if (!_clicker.Find(card)) return true;  // the loadout is not shown yet
      u.chosenName = TextOf(_clicker, card + "/Name");
      _clicker.Click(card);
      u.step = Step::ReadList;
      return true;
    }
    case Step::ReadList: {
      // The first entry shown with its unlock button is a locked weapon.
      for (engine::RectTransform* rect : _world.FindObjectsOfType<engine::RectTransform>()) {
        const std::string& name = rect->gameObject().name();
        if (name.rfind("WeaponEntry", 0) != 0 || !_clicker.Find(name + "/UnlockButton")) continue;
        u.entry = name;
        u.step = Step::Watch;
        _world.log().Info("Autoplay: unlocking {}", TextOf(_clicker, name + "/Name"));
        return true;
      }
      // Nothing to unlock here: choosing the weapon the kind had closes the list.
      const std::string current = ShownEntry(u.chosenName);
      if (current.empty()) throw std::runtime_error("Autoplay: the weapon list shows no entry");
      _clicker.Click(current);
      ++u.kind;
      u.step = Step::OpenKind;
      return true;
    }
    case Step::Watch: {
      const std::string button = u.entry + "/UnlockButton";
      if (!_clicker.Find(button)) {
        u.step = Step::Choose;
        return true;
      }
      u.progress = TextOf(_clicker, button + "/Label");
      _clicker.Click(button);
      u.since = now;
      u.step = Step::WaitForReward;
      return true;
    }
    case Step::WaitForReward: {
      const std::string button = u.entry + "/UnlockButton";
      if (!_clicker.Find(button)) {
        u.step = Step::Choose;
      } else if (TextOf(_clicker, button + "/Label") != u.progress) {
        u.unanswered = 0;
        u.step = Step::Watch;
      } else if (now - u.since > kRewardWaitSeconds) {
        u.step = Step::Watch;
        if (++u.unanswered >= kUnansweredPresses) {
          _world.log().Info("Autoplay: no reward came for {}; deploying with the loadout as it is",
                            u.entry);
          if (const std::string current = ShownEntry(u.chosenName); !current.empty())
            _clicker.Click(current);
          u.step = Step::Done;
        }
      }
      return true;
    }
    case Step::Choose:
      _world.log().Info("Autoplay: unlocked {}, choosing it", TextOf(_clicker, u.entry + "/Name"));
      _clicker.Click(u.entry);
      u.step = Step::Done;
      return true;
    case Step::Done:
      return false;
  }
  return false;
}

void Autoplay::InSpawning() {
  if (_deployedThisVisit || _world.isLoadingScene() || InState() < kLookAtScreenSeconds) return;
  if (Unlocking()) return;
  engine::RectTransform* rect = _clicker.Find("DeployButton");
  const engine::Button* deploy = rect ? rect->gameObject().GetComponent<engine::Button>() : nullptr;
  // Locked through the countdown after a death.
  if (!deploy || !deploy->IsInteractable()) return;
  // First the point on the spawn map, then, at the next frame, deploy.
  if (!_spawnChosen) {
    const ControlPoint* point = ChooseSpawn();
    if (!point) return;  // nowhere to deploy yet
    const std::string marker =
        std::string("SpawnMarker") + static_cast<char>('A' + point->ControlPointId);
    _clicker.Click(marker);
    _spawnChosen = true;
    return;
  }
  _clicker.Click("DeployButton");
  _deployedThisVisit = true;
  ++_deploys;
}

// --- the battlefield

ControlPoint* Autoplay::ChooseTarget(const Vector3& from) const {
  const Velmor::MatchData& match = *Velmor::Bootstrap::Require(_world).GameData()->MatchData;
  ControlPoint* best = nullptr;
  float bestDistance = engine::Mathf::Infinity;
  for (const auto* list : {&match.RedControlPoints, &match.WhiteControlPoints})
    for (const auto& ref : *list)
      if (ControlPoint* point = ref.get()) {
        const float d = Flat(point->transform().position() - from).magnitude();
        if (d < bestDistance) {
          bestDistance = d;
          best = point;
        }
      }
  return best;
}

void Autoplay::InGame() {
  HolvaneInputs* input = HolvaneInputs::Instance(_world);
  if (!input) return;
  if (_touch) input = &_touch->intent();
  // A soak keeps the match going for hours: the player stands where it deployed and leaves the
  // points to the bots, who never take all five.
  if (_options.soak) {
    input->Reset();
    return;
  }
  const Velmor::Bootstrap& bootstrap = Velmor::Bootstrap::Require(_world);
  const Velmor::MatchData& match = *bootstrap.GameData()->MatchData;
  const Character* player = match.Player.get();
  if (!player || !player->alive() || match.IsPaused) {
    input->Reset();
    return;
  }
  const Vector3 at = player->transform().position();
  const double now = _world.time().unscaledTime;

  ControlPoint* target = _walk.target.get();
  if (!target || target->FlagColor() == Flagstock::FlagstockType::Blue) {
    target = ChooseTarget(at);
    _walk = {};
    _walk.target = target;
    if (target) _world.log().Info("Autoplay: heading for control point {}", target->name());
  }
  if (!target) {  // blue holds every point (the match is won any moment), or a firing range
    if (!_fighter.Fight(*input, *player, {})) input->Reset();
    return;
  }

  const Vector3 goal = target->transform().position();
  const auto* zone = target->GetComponent<engine::SphereCollider>();
  const float radius = zone ? zone->radius() * target->transform().lossyScale().x : 5.0f;
  const float toGoal = Flat(goal - at).magnitude();
  if (toGoal < radius * kZoneDepth) {
    // In the zone: stand and let the flag come down and go up in blue, fighting off whoever
    // shows up.
    if (_fighter.Fight(*input, *player, {})) return;
    input->MoveInput({});
    input->SprintInput(false);
    input->LookInput({});
    _walk.stuckSince = -1;
    return;
  }

  engine::NavigationWorld* navigation = _world.GetSubsystem<engine::NavigationWorld>();
  if (navigation && now >= _walk.repathAt) {
    engine::NavMeshHit from, to;
    _walk.path = {};
    if (navigation->SamplePosition(at, 3, from) && navigation->SamplePosition(goal, radius, to))
      navigation->CalculatePath(from.position, to.position, _walk.path);
    _walk.corner = 1;
    _walk.repathAt = now + kRepathSeconds;
  }
  const auto& corners = _walk.path.corners;
  while (_walk.corner + 1 < corners.size() &&
         Flat(corners[_walk.corner] - at).magnitude() < kCornerReached)
    ++_walk.corner;
  const Vector3 next = _walk.corner < corners.size() ? corners[_walk.corner] : goal;

  // Stuck against something: hop, and ask for a path again.
  const float speed =
      Flat(at - _walk.lastPosition).magnitude() / std::max(_world.time().unscaledDeltaTime, 1e-4f);
  _walk.lastPosition = at;
  if (speed < kStuckSpeed && input->move.sqrMagnitude() > 0) {
    if (_walk.stuckSince < 0) _walk.stuckSince = now;
    if (now - _walk.stuckSince > kStuckSeconds) {
      _walk.jumpFrames = 3;
      _walk.stuckSince = -1;
      _walk.repathAt = now;
    }
  } else {
    _walk.stuckSince = -1;
  }
  input->JumpInput(_walk.jumpFrames > 0);
  if (_walk.jumpFrames > 0) --_walk.jumpFrames;

  // An enemy in view is fought on the way, walking on without sprinting.
  if (!_fighter.Fight(*input, *player, next - at))
    Steer(*input, at, next, toGoal > kSprintDistance);
}

void Autoplay::Steer(HolvaneInputs& input, const Vector3& at, const Vector3& goal, bool sprint) {
  const engine::Camera* eye = engine::Camera::main(_world);
  if (!eye) return;
  const Velmor::GameSettings& settings =
      Velmor::Bootstrap::Require(_world).PlayerData()->GameSettings;
  const float scale = std::max(
      settings.Sensitivity * Velmor::Bootstrap::Require(_world).GameData()->SensivityMultiplier,
      0.01f);
  const Vector3 view = eye->transform().eulerAngles();
  const float error = engine::Mathf::DeltaAngle(view.y, Yaw(Flat(goal - at)));
  const float turn = std::clamp(error * kTurnGain, -kMaxTurnPerStep, kMaxTurnPerStep);
  // Level the view: a positive pitch input looks up (down when the settings invert it).
  const float lift = Normalized180(view.x) * kTurnGain;
  const float pitch = settings.InversionY ? -lift : lift;
  input.LookInput({turn / scale, pitch / scale});
  const bool facing = std::abs(error) < 50;
  input.MoveInput({0, facing ? 1.0f : 0.2f});
  input.SprintInput(sprint && std::abs(error) < 20);
}
