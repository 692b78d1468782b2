#pragma once

#include <vector>

#include "Source/Scripts/Game/Characters/BodyPart.h"
#include "Source/Scripts/Game/Characters/Character.h"
#include "Source/Scripts/Game/Characters/Player/PlayerWeapons.h"
#include "engine/audio/AudioSource.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"

// The player's soldier: hurt through its hit zones; at health 0 it leaves its vehicle, is
// replaced by a fallen body and sends the game back to the spawning screen.
class Player : public Character {
  FLAGFALL_REFLECT(Player, Character, _gunCamera, _deadManPrefab, _bodyParts, _snow, _hitAudio,
                   _weapons, _destroyed)

 public:
  void OnEnable() override;
  void OnDestroy() override;

  // Called by the match manager right after creating the player.
  void Initialize();
  void OnHit(Character* shooter, int damage, engine::Vector3 direction);
  void OnHealthChanged(int health);
  // Fills the hit zones with every BodyPart under the player.
  void FindBodyParts();

  bool destroyed() const { return _destroyed; }
  PlayerWeapons* weapons() const { return _weapons.get(); }

 private:
  engine::Ref<engine::Camera> _gunCamera;
  engine::AssetRef<engine::Prefab> _deadManPrefab;
  std::vector<engine::Ref<BodyPart>> _bodyParts;
  engine::Ref<engine::ParticleSystem> _snow;
  engine::Ref<engine::AudioSource> _hitAudio;
  engine::Ref<PlayerWeapons> _weapons;  // off until Initialize
  bool _destroyed = false;
  bool _initialized = false;
};
