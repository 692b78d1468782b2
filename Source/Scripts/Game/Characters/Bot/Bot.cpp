/*
 * Runs one AI soldier as a state machine: UpdateLogic acts on Data.movingState, then counts down
 * the pauses that gate the search for an enemy. Initialize has to come first, since it builds the
 * animation wrapper, hooks up the events and picks the first objective. A chosen control point
 * leads to a vehicle query, and that to a ride or a walk; a sighted enemy or a hit switches to
 * shooting, and the end of the fight back to walking. Hits, flag changes, boarding, leaving a
 * vehicle and death arrive as events between steps. Bots share a count of those attacking the
 * player: RaycastPlayer adds to it, StopShooting and Die subtract.
 */
#include "Source/Scripts/Game/Characters/Bot/Bot.h"

#include <algorithm>
#include <limits>
#include <string>

#include "Source/Scripts/Constants.h"
#include "Source/Scripts/Game/Characters/Bot/Ragdoll.h"
#include "Source/Scripts/Game/Characters/Bot/WeaponPositionCorrector.h"
#include "Source/Scripts/Game/Control Points/ControlPoint.h"
#include "Source/Scripts/Game/MatchManager.h"
#include "engine/navigation/NavMeshAgentError.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "engine/terrain/Terrain.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/MatchData.h"
#include "framework/PlayerData.h"

using engine::Quaternion;
using engine::Vector3;
using MovingState = Bot::BotData::MovingState;

namespace {

// Offset from a bot's origin to the point it looks from, and to the point at which it looks for
// other bots. The player's position is aimed at without it.
const Vector3 kEye{0, 1.4f, 0};
constexpr float kVehicleReach = 100;
// Slack on top of the estimated walking time before the bot gives up on a vehicle.
constexpr float kExtraSecondsToVehicle = 2;
constexpr float kAimTolerance = 0.15f;

std::string_view StateName(MovingState state) {
  switch (state) {
    case MovingState::MovingToVehicle:
      return "MovingToVehicle";
    case MovingState::MovingByVehicle:
      return "MovingByVehicle";
    case MovingState::MovingToControlPoint:
      return "MovingToControlPoint";
    case MovingState::TakingControlPoint:
      return "TakingControlPoint";
    case MovingState::Shooting:
      return "Shooting";
  }
  // Reached only by a value outside the enum, as each enumerator returns above.
  return "";
}

std::string NameOf(const Vehicle* vehicle) {
  return vehicle ? vehicle->gameObject().name() : std::string();
}

// Erases the first reference that resolves to the item and keeps the order of the rest; an absent
// item changes nothing.
template <typename T>
void RemoveFrom(std::vector<engine::Ref<T>>& list, const T* item) {
  const auto at = std::find_if(list.begin(), list.end(),
                               [item](const engine::Ref<T>& ref) { return ref.get() == item; });
  if (at != list.end()) list.erase(at);
}

}  // namespace

// Null when the bootstrap, the game data or the match is absent. Callers test for it, so a bot can
// also run without a match.
Velmor::MatchData* Bot::Match() const {
  const Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(world());
  return bootstrap && bootstrap->GameData() ? bootstrap->GameData()->MatchData.get() : nullptr;
}

float Bot::Dt() const {
  return world().time().deltaTime;
}

// Compares the full 3D distance, height included, and the limit itself is out: 3.9 away is near, 4
// is not.
bool Bot::IsNear(const Vector3& target) const {
  return Vector3::Distance(transform().position(), target) < ROUND_DISTANCE;
}

// RandomizeBot draws from these ranges during Initialize, so a later call does not change the
// values already drawn.
void Bot::SetRanges(engine::Vector2 running, engine::Vector2 shooting, engine::Vector2 noShooting,
                    engine::Vector2 looking) {
  _runningSpeedRange = running;
  _shootingTimeRange = shooting;
  _noShootingTimeRange = noShooting;
  _lookingAngleRange = looking;
}

void Bot::FindBodyParts() {
  std::vector<BodyPart*> parts;
  gameObject().GetComponentsInChildren(parts, true);
  _bodyParts.assign(parts.begin(), parts.end());
}

// --- initialisation

void Bot::Initialize() {
  // Must precede any movement: the walking and shooting methods dereference this optional without
  // a test.
  _animations.emplace(_animator);
  // Data.isBlue has to be set by now, because the enemy tag is derived from it once and not
  // refreshed.
  Data.enemyTag = Data.isBlue ? Constants::RED_BOT_TAG : Constants::BLUE_BOT_TAG;
  onCarStateChanged.Add(this, &Bot::OnCarStateChanged);
  _subscribedPoints.reserve(5);  // at most every control point, without growing mid-match
  SubscribeBodyParts();
  // Comes before the vehicle query, since MoveToVehicle divides by the speed set here.
  RandomizeBot();
  SetLayers();
  FindControlPoint(false);
  const Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(world());
  if (bootstrap && bootstrap->PlayerData() && bootstrap->PlayerData()->LoadLevelSettings.noVehicles)
    MoveToControlPoint();
  else
    FindVehicle();
  // Set last, so that UpdateLogic and the trigger callback ignore a bot that is still being set
  // up.
  _initialized = true;
}

void Bot::SubscribeBodyParts() {
  onDied.Add(this, &Bot::Die);
  if (_bodyParts.empty()) FindBodyParts();
  for (const auto& part : _bodyParts)
    if (BodyPart* p = part.get()) p->OnHit.Add(this, &Bot::OnHit);
}

// One draw per bot, kept for its whole life. The speed goes straight to the agent; the other
// values stay in fields and are reused for each fight.
void Bot::RandomizeBot() {
  engine::Random& random = world().random();
  const float speed = random.Range(_runningSpeedRange.x, _runningSpeedRange.y);
  if (engine::NavMeshAgent* agent = _navMesh.get()) agent->SetSpeed(speed);
  _shootingTime = random.Range(_shootingTimeRange.x, _shootingTimeRange.y);
  _noShootingTime = random.Range(_noShootingTimeRange.x, _noShootingTimeRange.y);
  _lookingAngle = random.Range(_lookingAngleRange.x, _lookingAngleRange.y);
}

void Bot::SetLayers() {
  // The player's body is on a layer of its own, so that bullets meet it; a bot sees it there.
  _layers = world().layers().GetMask({Constants::GROUND_LAYER, Constants::ENVIRONMENT_LAYER,
                                      Constants::CHARACTER_LAYER, Constants::PLAYER_LAYER});
}

// --- the decision step

void Bot::UpdateLogic() {
  if (!_initialized || !alive()) return;
  // The state acts before the timers, so a fight ended in this step already starts its pause
  // below.
  switch (Data.movingState) {
    case MovingState::MovingToVehicle:
      OnMovingToVehicle();
      break;
    case MovingState::MovingToControlPoint:
      OnMovingToControlPoint();
      break;
    case MovingState::TakingControlPoint:
      OnTakingControlPoint();
      break;
    case MovingState::Shooting:
      OnShooting();
      break;
    // Nothing to decide while seated; OnCarStateChanged returns the bot to walking when it gets
    // out.
    case MovingState::MovingByVehicle:
      break;
  }
  // A fight just ended, the next sight check is not due, or there is someone to fight.
  const float dt = Dt();
  // Only one branch runs per step, so the waits add up: a pause of 1.5 s with 1 s left on the
  // sight delay postpones the next search by about 2.5 s.
  if (Data.noShootingTime > 0) {
    Data.noShootingTime -= dt;
  } else if (_raycastDelay > 0) {
    _raycastDelay -= dt;
  } else if (!Data.enemy) {
    TryFindEnemy();
    if (Data.enemy) StartShooting();
  }
}

void Bot::Stop() {
  // Initialize creates the wrapper, so a bot stopped before that has none.
  if (_animations) {
    _animations->ShootingOff();
    _animations->Idle();
  }
  if (engine::NavMeshAgent* agent = _navMesh.get()) agent->SetEnabled(false);
  SetEnabled(false);
}

// --- control points

void Bot::FindControlPoint(bool nearest) {
  Velmor::MatchData* match = Match();
  // If either side owns no point, no choice is made, and the previous point and target stay in
  // force.
  if (!match || match->BlueControlPoints.empty() || match->RedControlPoints.empty()) return;
  const auto& enemies = Data.isBlue ? match->RedControlPoints : match->BlueControlPoints;
  ControlPoint* point = nearest ? GetNearestControlPoint(enemies, match->WhiteControlPoints)
                                : GetRandomControlPoint(enemies, match->WhiteControlPoints);
  if (!point) return;
  Data.controlPoint = point;
  Data.targetPoint = RandomSpawnPoint(*point);
}

// Treats both lists as one range, giving each entry the same chance. With 2 enemy and 3 white
// points the index runs from 0 to 4, and 3 means white[1].
ControlPoint* Bot::GetRandomControlPoint(const std::vector<engine::Ref<ControlPoint>>& enemies,
                                         const std::vector<engine::Ref<ControlPoint>>& white) {
  const int count = static_cast<int>(enemies.size() + white.size());
  if (count == 0) return nullptr;
  const auto index = static_cast<std::size_t>(world().random().Range(0, count));
  return index < enemies.size() ? enemies[index].get() : white[index - enemies.size()].get();
}

// Measures straight lines, not walking paths. The strict comparison keeps the first of two equally
// near points, and enemy points are scanned before white ones.
ControlPoint* Bot::GetNearestControlPoint(const std::vector<engine::Ref<ControlPoint>>& enemies,
                                          const std::vector<engine::Ref<ControlPoint>>& white) {
  const Vector3 at = transform().position();
  ControlPoint* best = nullptr;
  float bestDistance = 0;
  for (const auto* list : {&enemies, &white})
    for (const auto& ref : *list) {
      ControlPoint* point = ref.get();
      if (!point) continue;
      const float distance = Vector3::Distance(at, point->transform().position());
      if (!best || distance < bestDistance) {
        best = point;
        bestDistance = distance;
      }
    }
  return best;
}

Vector3 Bot::RandomSpawnPoint(const ControlPoint& point) {
  const auto& spots = point.SpawnPoints;
  // A point without spots, or with an empty reference among them, is approached at its own
  // position.
  if (spots.empty()) return point.transform().position();
  const auto index =
      static_cast<std::size_t>(world().random().Range(0, static_cast<int>(spots.size())));
  const engine::Transform* spot = spots[index].get();
  return spot ? spot->position() : point.transform().position();
}

// A bot without an agent also returns nothing, so a missing agent is not reported as a navigation
// error.
std::optional<std::string> Bot::SetDestination(const Vector3& target) {
  engine::NavMeshAgent* agent = _navMesh.get();
  if (!agent) return std::nullopt;
  try {
    agent->SetDestination(target);
    return std::nullopt;
  } catch (const engine::NavMeshAgentError& e) {
    return e.what();
  }
}

void Bot::Walk(const Vector3& target) {
  if (const auto error = SetDestination(target))
    world().log().Error("БОТ поймал багу с навмешем: {}, {}, {}", *error,
                        StateName(Data.movingState), NameOf(_vehicle.get()));
}

void Bot::SubscribeToPoint() {
  ControlPoint* point = Data.controlPoint.get();
  if (!point) return;
  // Keeps one subscription per point, however often the bot arrives at it.
  for (const auto& ref : _subscribedPoints)
    if (ref.get() == point) return;
  point->OnChangedFlag.Add(this, &Bot::OnControlPointTaken);
  _subscribedPoints.emplace_back(point);
}

// Works on the current Data.controlPoint, so it has to run before another point is chosen.
void Bot::UnsubscribeFromPoint() {
  ControlPoint* point = Data.controlPoint.get();
  if (!point) return;
  point->OnChangedFlag.Remove(this, &Bot::OnControlPointTaken);
  RemoveFrom(_subscribedPoints, point);
}

// The common fallback when no vehicle is taken, a fight ends or the bot gets out: destination,
// pose, sound and state are set together.
void Bot::MoveToControlPoint() {
  // Without a point (chosen while one side owned none) the bot stands until a choice succeeds.
  if (Data.controlPoint) Walk(Data.targetPoint);
  if (WeaponPositionCorrector* corrector = _weaponCorrector.get())
    corrector->ChangeAnimData(WeaponPositionCorrector::AnimType::Forward);
  _animations->InCarOff();
  _animations->ShootingOff();
  if (Data.controlPoint)
    _animations->Run();
  else
    _animations->Idle();
  if (engine::AudioSource* audio = _audio.get()) audio->Play();
  Data.movingState = MovingState::MovingToControlPoint;
}

void Bot::OnMovingToControlPoint() {
  ControlPoint* point = Data.controlPoint.get();
  if (!point) {
    FindControlPoint(false);
    // Now that there is a goal, the bot first looks for a ride; FindVehicle falls back to walking.
    if (Data.controlPoint) FindVehicle();
    return;
  }
  // Listening for the flag starts only on arrival, and from here the bot roams from spot to spot.
  if (IsNear(Data.targetPoint)) {
    SubscribeToPoint();
    Data.movingState = MovingState::TakingControlPoint;
    Data.targetPoint = RandomSpawnPoint(*point);
    Walk(Data.targetPoint);
    if (WeaponPositionCorrector* corrector = _weaponCorrector.get())
      corrector->ChangeAnimData(WeaponPositionCorrector::AnimType::Forward);
  }
  const auto own = Data.isBlue ? Flagstock::FlagstockType::Blue : Flagstock::FlagstockType::Red;
  // The point may have turned to the bot's colour during the walk, before it was listening; this
  // test catches that and sends it to another point.
  if (point->FlagColor() == own) OnControlPointTaken();
}

void Bot::OnTakingControlPoint() {
  ControlPoint* point = Data.controlPoint.get();
  // A new spot is drawn only after the last one is reached. Leaving the point is up to the flag
  // event.
  if (!point || !IsNear(Data.targetPoint)) return;
  Data.targetPoint = RandomSpawnPoint(*point);
  Walk(Data.targetPoint);
}

void Bot::OnControlPointTaken() {
  if (!alive()) return;
  // Has to come before the new choice, which overwrites the point to unsubscribe from.
  UnsubscribeFromPoint();
  FindControlPoint(false);
  FindVehicle();
}

// --- vehicles

bool Bot::TryVehicle(Vehicle* vehicle) {
  if (!vehicle) return false;
  // Stored even if the distance test then refuses it, so a bot on foot can still board this
  // vehicle if it runs into it.
  _vehicle = vehicle;
  if (Vector3::Distance(transform().position(), vehicle->transform().position()) >= kVehicleReach)
    return false;
  MoveToVehicle();
  return true;
}

void Bot::FindVehicle() {
  // The first vehicle within reach wins, in the order helicopter, tank, jeep.
  MatchManager* manager = MatchManager::Instance(world());
  if (!manager) {
    MoveToControlPoint();
    return;
  }
  // Each query takes what it returns from its pool's offer, even when it is too far away.
  if (TryVehicle(manager->GetHelicopter(Data.isBlue))) return;
  if (TryVehicle(manager->GetTank(Data.isBlue))) return;
  if (!TryVehicle(manager->GetJeep(Data.isBlue))) MoveToControlPoint();
}

void Bot::MoveToVehicle() {
  // Dereferenced without a test: TryVehicle has just set it to a vehicle that exists.
  Vehicle* vehicle = _vehicle.get();
  const Vector3 at = vehicle->transform().position();
  Walk(at);
  const float speed = _navMesh ? _navMesh->speed() : 0;
  const float distance = Vector3::Distance(transform().position(), at);
  // 40 units at speed 4 allow 10 + 2 = 12 s. With no agent or zero speed only the 2 s remain.
  _currentMovingToVehicleTime = (speed > 0 ? distance / speed : 0) + kExtraSecondsToVehicle;
  _animations->ShootingOff();
  _animations->Run();
  if (engine::AudioSource* audio = _audio.get()) audio->Play();
  // Leaving a vehicle blocks boarding; setting out for a newly chosen one allows it again.
  _inactiveForCar = false;
  Data.movingState = MovingState::MovingToVehicle;
}

void Bot::OnMovingToVehicle() {
  if (_currentMovingToVehicleTime > 0) _currentMovingToVehicleTime -= Dt();
  Vehicle* vehicle = _vehicle.get();
  // Late, or the vehicle is gone or destroyed: its place is handed back before the next query
  // replaces the reference.
  if (_currentMovingToVehicleTime < 0 || !vehicle || !vehicle->alive()) {
    if (vehicle) vehicle->FreePlacesCount += 1;
    _vehicle = nullptr;
    FindVehicle();
  } else if (VehicleData.vehicle) {
    Data.movingState = MovingState::MovingByVehicle;
  }
}

void Bot::OnTriggerEnter(engine::Collider& other) {
  if (!_initialized || !alive() || !other.CompareTag(Constants::VEHICLE_TAG)) return;
  // Boarding needs a chosen vehicle and is refused after a ride until MoveToVehicle runs again.
  if (_inactiveForCar || (!_vehicle && Data.movingState != MovingState::MovingToVehicle)) return;
  Vehicle* vehicle = _vehicle.get();
  // The touched collider may sit deep in the vehicle's hierarchy, so its root object is compared,
  // and only the chosen vehicle counts.
  if (!vehicle || &other.transform().root().gameObject() != &vehicle->gameObject()) return;
  vehicle->SitDown(*this);
  // Read after SitDown, which settles the seat. Only the driver picks a new point and gives the
  // vehicle its destination.
  if (VehicleData.driver) {
    FindControlPoint(false);
    if (Vehicle* seat = VehicleData.vehicle.get()) seat->MoveTo(Data.targetPoint);
    _animations->DriveAJeep();
  } else {
    _animations->RideAJeep();
  }
  if (engine::AudioSource* audio = _audio.get()) audio->Stop();
}

void Bot::OnCarStateChanged(bool isInCar) {
  if (isInCar) {
    if (Ragdoll* ragdoll = _ragdoll.get()) ragdoll->MakeTrigger();
    // Agent and body are switched off so that neither navigation nor physics moves the soldier
    // while it is seated.
    if (engine::NavMeshAgent* agent = _navMesh.get()) agent->SetEnabled(false);
    if (engine::Rigidbody* body = _rigidbody.get()) {
      body->SetConstraints(engine::kFreezeAll);
      body->SetIsKinematic(true);
    }
    if (const engine::Transform* exit = VehicleData.exitPlace.get())
      transform().SetEulerAngles(exit->eulerAngles());
    return;
  }
  if (Ragdoll* ragdoll = _ragdoll.get()) ragdoll->MakeCollider();
  // The agent must be enabled before MoveToControlPoint below, as a disabled one rejects a
  // destination.
  if (engine::NavMeshAgent* agent = _navMesh.get()) agent->SetEnabled(true);
  if (engine::Rigidbody* body = _rigidbody.get()) body->SetIsKinematic(false);
  _vehicle = nullptr;
  _inactiveForCar = true;
  // A dead bot gets no new orders. A living one takes the nearest point, since the ride may have
  // ended anywhere.
  if (alive()) {
    FindControlPoint(true);
    MoveToControlPoint();
  }
}

// --- sight

bool Bot::SightRay(const Vector3& aimPoint, float maxDistance, engine::Collider*& hit) {
  // The return value says only that the aim point lay within the view cone; the caller has to look
  // at the hit, which stays null if the ray met nothing.
  hit = nullptr;
  const Vector3 eye = transform().position() + kEye;
  const Vector3 toAim = aimPoint - eye;
  const float length = toAim.magnitude();
  // An aim point at the eye itself has no direction; zero avoids the division and skips the
  // raycast below.
  _direction = length > 0.00001f ? toAim / length : Vector3::zero();
  // Starts one unit ahead of the eye, to keep clear of the bot's own collider.
  _botPos = eye + _direction;
  _ray = engine::Ray(_botPos, _direction);
  // A larger looking angle narrows the view: 120 leaves 60 degrees to either side of forward, 90
  // leaves 90.
  if (Vector3::Angle(transform().forward(), _direction) > 180 - _lookingAngle) return false;
  // Spent only on a target within the cone; one behind the bot costs no delay.
  _raycastDelay = RAYCAST_DELAY;
  engine::PhysicsWorld* physics = world().GetSubsystem<engine::PhysicsWorld>();
  if (!physics || _direction == Vector3::zero()) return true;
  // A soldier is seen by the capsule round it; its hit zones are on a layer of their own.
  engine::RaycastHit result;
  if (physics->Raycast(_botPos, _direction, maxDistance, result, _layers)) hit = result.collider;
  return true;
}

void Bot::TryFindEnemy() {
  // Only red bots look for the player, and they do so before looking for blue bots.
  if (!Data.isBlue) Data.enemy = RaycastPlayer();
  if (!Data.enemy) Data.enemy = RaycastEnemies();
}

Character* Bot::RaycastPlayer() {
  Velmor::MatchData* match = Match();
  Character* player = match ? match->Player.get() : nullptr;
  if (!player || match->BotsAttackingPlayer >= MAX_BOT_ATTACKING_PLAYER) return nullptr;
  _enemyPos = player->transform().position();
  engine::Collider* hit = nullptr;
  if (!SightRay(_enemyPos, _weapon.MaxShootingDistance, hit) || !hit ||
      !hit->CompareTag(Constants::PLAYER_TAG))
    return nullptr;
  // The slot is taken only once the player is really seen, so failed looks do not use up the
  // limit.
  match->BotsAttackingPlayer += 1;
  return player;
}

Character* Bot::RaycastEnemies() {
  Velmor::MatchData* match = Match();
  if (!match) return nullptr;
  const auto& enemies = Data.isBlue ? match->RedBots : match->BlueBots;
  // Returns the first match in list order, not the nearest.
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    Bot* candidate = enemies[i].get();
    if (!candidate || candidate->health() == 0) continue;
    _enemyPos = candidate->transform().position() + kEye;
    engine::Collider* hit = nullptr;
    if (SightRay(_enemyPos, _weapon.MaxShootingDistance, hit) && hit &&
        hit->CompareTag(Data.enemyTag))
      return candidate;
  }
  return nullptr;
}

// Stricter than the search: the ray must meet this very enemy, not just one with the right tag. It
// reaches MAX_LOOKING_DISTANCE instead of the weapon's range.
bool Bot::IsEnemyVisible() {
  Character* enemy = Data.enemy.get();
  if (!enemy) return false;
  _enemyPos = enemy->transform().position();
  if (!enemy->CompareTag(Constants::PLAYER_TAG)) _enemyPos += kEye;
  engine::Collider* hit = nullptr;
  return SightRay(_enemyPos, MAX_LOOKING_DISTANCE, hit) && hit &&
         &hit->gameObject() == &enemy->gameObject();
}

void Bot::SetPlayerVisible(bool visible) {
  if (_playerVisible == visible) return;
  _playerVisible = visible;
  // The maps' enemy marker follows this flag once the heads-up display has markers.
}

void Bot::CheckPlayerVisibility() {
  Velmor::MatchData* match = Match();
  Character* player = match ? match->Player.get() : nullptr;
  if (!player) {
    SetPlayerVisible(false);
    return;
  }
  if (Data.isBlue) return;
  engine::PhysicsWorld* physics = world().GetSubsystem<engine::PhysicsWorld>();
  if (!physics) return;
  const Vector3 eye = transform().position() + kEye;
  const Vector3 direction = (player->transform().position() - eye).normalized();
  engine::RaycastHit hit;
  // The player is visible if it is the first thing met. A ray that meets nothing leaves the flag
  // as it was.
  if (physics->Raycast(eye + direction, direction, std::numeric_limits<float>::infinity(), hit,
                       _layers))
    SetPlayerVisible(hit.collider->CompareTag(Constants::PLAYER_TAG));
}

// --- fighting

void Bot::StartShooting() {
  if (VehicleData.vehicle) return;
  Data.movingState = MovingState::Shooting;
  _animations->Idle();
  _animations->ShootingOn();
  if (engine::AudioSource* audio = _audio.get()) audio->Pause();
  // Its own position as destination halts the walk while the agent stays enabled.
  if (const auto error = SetDestination(transform().position()))
    world().log().Error("БОТ поймал багу с навмешем при попытке стрелять: {}, {}, {}, {}", *error,
                        StateName(Data.movingState), NameOf(_vehicle.get()), health());
  if (WeaponPositionCorrector* corrector = _weaponCorrector.get())
    corrector->ChangeAnimData(WeaponPositionCorrector::AnimType::Shoot);
  Data.shootingTime = _shootingTime;
}

void Bot::CalculateLookRotation() {
  const Vector3 d = (Data.enemy->transform().position() - transform().position()).normalized();
  // Height is dropped so that the body turns about the vertical axis only and does not lean
  // towards a higher or lower enemy.
  const Quaternion r = Quaternion::LookRotation(Vector3{d.x, 0, d.z}, Vector3::up());
  _lookEulerAngles = r.eulerAngles();
  // The weapon's offset is added to the yaw: a heading of 30 with an offset of 10 turns the body
  // to 40.
  _lookRotation = Quaternion::Euler(_lookEulerAngles.x, _lookEulerAngles.y + _weapon.WeaponOffset,
                                    _lookEulerAngles.z);
}

void Bot::OnShooting() {
  Character* enemy = Data.enemy.get();
  if (!enemy) {
    MoveToControlPoint();
    return;
  }
  const float dt = Dt();
  CalculateLookRotation();
  const Quaternion current = transform().rotation();
  // Each step covers a share of the remaining angle: at speed 6 and a 0.02 s step, 12 percent. The
  // turn slows as it closes in.
  if (Quaternion::Angle(current, _lookRotation) > kAimTolerance)
    transform().SetRotation(Quaternion::Slerp(current, _lookRotation, dt * _rotationToTargetSpeed));
  if (Data.shootDelay <= 0) {
    _weapon.Shoot(enemy->transform(), this);
    Data.shootDelay = _weapon.ShootDelay;
  } else {
    Data.shootDelay -= dt;
  }
  // The order matters: while the sight delay runs, the last look still counts, and a new ray is
  // cast only once it is over. Death, lost sight or used-up time ends the fight.
  if (enemy->health() != 0 && (_raycastDelay > 0 || IsEnemyVisible()) && Data.shootingTime > 0)
    Data.shootingTime -= dt;
  else
    StopShooting();
}

void Bot::StopShooting() {
  Data.noShootingTime = _noShootingTime;
  // Read before the reference is cleared, as the enemy's tag decides whether an attack slot is
  // given back.
  Character* enemy = Data.enemy.get();
  if (enemy && enemy->CompareTag(Constants::PLAYER_TAG))
    if (Velmor::MatchData* match = Match()) match->BotsAttackingPlayer -= 1;
  Data.enemy = nullptr;
  MoveToControlPoint();
}

void Bot::OnHit(Character* shooter, int damage, Vector3 velocity) {
  // Stored before the health changes, because Die throws the ragdoll along this direction.
  _lastHitDirection = velocity;
  SetHealth(health() - damage);
  _animations->Hit();
  if (!shooter) return;
  if (shooter->characterType == BodyPart::CharacterType::Player)
    if (Velmor::MatchData* match = Match()) match->OnPlayerHitSomeone.Raise(gameObject());
  if (health() == 0) return;
  // A bot turns only on bots of the other team, never on the player this way: the player
  // carries no team tag.
  const bool shooterBlue = shooter->CompareTag(Constants::BLUE_BOT_TAG);
  const bool byPlayer = shooter->characterType == BodyPart::CharacterType::Player;
  // A red bot hit by the player stops at the first test, since no blue tag gives false on both
  // sides. A blue bot hit by the player passes it and is held back by the second.
  if (shooterBlue != Data.isBlue && (!Data.isBlue || !byPlayer) &&
      Data.movingState != MovingState::MovingByVehicle) {
    Data.enemy = shooter;
    StartShooting();
  }
}

// --- death

void Bot::Die(Character&) {
  Velmor::MatchData* match = Match();
  // A dead bot no longer reaches StopShooting through UpdateLogic, so its attack slot is given
  // back here.
  if (Character* enemy = Data.enemy.get(); enemy && enemy->CompareTag(Constants::PLAYER_TAG))
    if (match) match->BotsAttackingPlayer -= 1;
  if (Vehicle* vehicle = VehicleData.vehicle.get()) vehicle->StandUp(*this);
  // Switched off before the ragdoll takes over, so that the animation does not hold the limbs in
  // pose.
  if (engine::Animator* animator = _animator.get()) animator->SetEnabled(false);
  if (engine::NavMeshAgent* agent = _navMesh.get()) agent->SetEnabled(false);
  if (engine::AudioSource* audio = _audio.get()) audio->Stop();
  if (Ragdoll* ragdoll = _ragdoll.get()) {
    ragdoll->TurnOn();
    ragdoll->ThroughTo(_lastHitDirection, _throwPower);
  }
  if (Data.movingState == MovingState::TakingControlPoint) UnsubscribeFromPoint();
  if (match) {
    // The kill counts for the other team, and leaving the list takes the bot out of the enemies'
    // search.
    if (characterType == BodyPart::CharacterType::Red) {
      match->SetBlueTeamKills(match->BlueTeamKills() + 1);
      RemoveFrom(match->RedBots, this);
    } else if (characterType == BodyPart::CharacterType::Blue) {
      match->SetRedTeamKills(match->RedTeamKills() + 1);
      RemoveFrom(match->BlueBots, this);
    }
  }
  StartCoroutine(DestroyDelay());
}

engine::Routine Bot::DestroyDelay() {
  // Gives the body time to fall, so that the hips show where it came to rest.
  co_await engine::WaitForSeconds{2};
  engine::World& w = world();
  const engine::Transform& hips = _hips ? *_hips : transform();
  Vector3 at = hips.position();
  MatchManager* manager = MatchManager::Instance(w);
  if (const engine::Terrain* terrain = manager ? manager->Terrain.get() : nullptr)
    at.y = terrain->SampleHeight(at) + terrain->transform().position().y;
  at.y += 0.1f;
  if (_bloodPrefab) {
    // A bot without a match (one set up alone) leaves a stain of its own.
    engine::GameObject& decal =
        manager ? manager->bloodDecals().Place(w, *_bloodPrefab, at, hips.rotation())
                : w.Instantiate(*_bloodPrefab, at, hips.rotation());
    engine::Transform& t = decal.transform();
    t.SetParent(nullptr);
    engine::RaycastHit ground;
    engine::PhysicsWorld* physics = w.GetSubsystem<engine::PhysicsWorld>();
    // Starts one unit above the stain, so that the ground just below it is met and its slope can
    // be taken over.
    if (physics && physics->Raycast(t.position() + Vector3::up(), Vector3::down(),
                                    std::numeric_limits<float>::infinity(), ground,
                                    w.layers().GetMask({Constants::GROUND_LAYER})))
      t.SetRotation(Quaternion::FromToRotation(transform().up(), ground.normal));
    const Vector3 e = t.eulerAngles();
    t.SetEulerAngles({e.x - 90, e.y, e.z});
  }
  // The 2 s already waited are taken off: a delay of 6 leaves 4, and the body goes 6 s after
  // death.
  co_await engine::WaitForSeconds{_destroyDelay - 2};
  world().Destroy(gameObject());
}

void Bot::OnDestroy() {
  // Covers all points still listened to, not just the current one, so that no point calls a
  // destroyed bot.
  for (const auto& ref : _subscribedPoints)
    if (ControlPoint* point = ref.get())
      point->OnChangedFlag.Remove(this, &Bot::OnControlPointTaken);
  _subscribedPoints.clear();
  // The hit zones are hooked up in Initialize, so without it there is nothing to remove.
  if (!_initialized) return;
  for (const auto& part : _bodyParts)
    if (BodyPart* p = part.get()) p->OnHit.Remove(this, &Bot::OnHit);
}
