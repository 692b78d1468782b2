/*
 * Turns hits on the player's body parts into lost health and, at 0, into a death. Initialize
 * subscribes to the hit zones and to the soldier's own health event, and OnDestroy takes both
 * back. A hit goes through OnHit to SetHealth, whose event calls OnHealthChanged; that tells the
 * match and, at 0, puts a DeadMan in the player's place.
 */
#include "Source/Scripts/Game/Characters/Player/Player.h"

#include "Source/Scripts/Game/Characters/Player/DeadMan.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/MatchData.h"

void Player::OnEnable() {
  const Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(world());
  if (bootstrap && bootstrap->GameData()->MapId == 2)
    if (engine::ParticleSystem* snow = _snow.get()) snow->Play();
}

void Player::OnDestroy() {
  if (!_initialized) return;
  onHealthChanged.Remove(this, &Player::OnHealthChanged);
  for (const auto& part : _bodyParts)
    if (BodyPart* p = part.get()) p->OnHit.Remove(this, &Player::OnHit);
}

// Call it before Initialize subscribes, not after: OnDestroy unsubscribes by walking this same
// list.
void Player::FindBodyParts() {
  std::vector<BodyPart*> parts;
  gameObject().GetComponentsInChildren(parts, true);
  _bodyParts.assign(parts.begin(), parts.end());
}

void Player::Initialize() {
  if (_bodyParts.empty()) FindBodyParts();
  if (PlayerWeapons* weapons = _weapons.get()) weapons->SetEnabled(true);
  if (engine::Camera* camera = _gunCamera.get()) camera->SetEnabled(true);
  onHealthChanged.Add(this, &Player::OnHealthChanged);
  for (const auto& part : _bodyParts)
    if (BodyPart* p = part.get()) p->OnHit.Add(this, &Player::OnHit);
  _initialized = true;
}

void Player::OnHit(Character*, int damage, engine::Vector3) {
  SetHealth(health() - damage);
  if (engine::AudioSource* audio = _hitAudio.get()) audio->Play();
  // SetHealth has already reached OnHealthChanged through the event, so after a fatal hit this
  // call stops at the _destroyed check and makes no second body.
  OnHealthChanged(health());
}

void Player::OnHealthChanged(int value) {
  engine::World& w = world();
  Velmor::Bootstrap& bootstrap = Velmor::Bootstrap::Require(w);
  Velmor::MatchData& match = *bootstrap.GameData()->MatchData;
  match.OnPlayerHealthChanged.Raise(value);
  if (value != 0 || _destroyed) return;
  if (Vehicle* vehicle = VehicleData.vehicle.get()) vehicle->StandUp(*this);

  // Read after StandUp, so that any move made by leaving the seat counts.
  const engine::Vector3 at = transform().position();
  const engine::Quaternion facing = transform().rotation();
  engine::GameObject& body =
      _deadManPrefab ? w.Instantiate(*_deadManPrefab, at, facing) : w.CreateGameObject("DeadMan");
  if (!_deadManPrefab) body.transform().SetPositionAndRotation(at, facing);
  DeadMan* deadMan = body.GetComponent<DeadMan>();
  if (!deadMan) deadMan = &body.AddComponent<DeadMan>();
  deadMan->Initialize(engine::Vector3::zero());
  // Stored before the state changes, so whatever reacts to Spawning can find the body.
  match.DeadMan = body;
  bootstrap.ChangeGameState(Velmor::GameStateID::Spawning);

  w.Destroy(gameObject());
  _destroyed = true;
}
