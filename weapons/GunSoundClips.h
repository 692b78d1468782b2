#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Reflect.h"

// The sounds of a magazine-fed gun: its shot (and the silenced one), taking it out and putting
// it away, the two reloads and raising it to aim.
struct GunSoundClips {
  FLAGFALL_REFLECT(GunSoundClips, void, shootSound, silencerShootSound, takeOutSound, holsterSound,
                   reloadSoundOutOfAmmo, reloadSoundAmmoLeft, aimSound)

  engine::AssetRef<engine::AudioClip> shootSound;
  engine::AssetRef<engine::AudioClip> silencerShootSound;
  engine::AssetRef<engine::AudioClip> takeOutSound;
  engine::AssetRef<engine::AudioClip> holsterSound;
  engine::AssetRef<engine::AudioClip> reloadSoundOutOfAmmo;
  engine::AssetRef<engine::AudioClip> reloadSoundAmmoLeft;
  engine::AssetRef<engine::AudioClip> aimSound;
};
