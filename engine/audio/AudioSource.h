#pragma once

#include <AL/al.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Reflect.h"

namespace engine {

class AudioSystem;

// A sound in the world, at its object's place. spatialBlend 0 plays it flat (2D, the same in
// both ears), 1 places it in 3D with a logarithmic fall-off beyond minDistance up to
// maxDistance. Field changes take effect on the next frame.
class AudioSource : public Behaviour {
  FLAGFALL_REFLECT(AudioSource, engine::Behaviour, clip, playOnAwake, loop, mute, volume, pitch,
                   spatialBlend, minDistance, maxDistance)

 public:
  AssetRef<AudioClip> clip;
  bool playOnAwake = true;  // plays when the source is enabled
  bool loop = false;
  bool mute = false;
  float volume = 1;
  float pitch = 1;
  float spatialBlend = 0;
  float minDistance = 1;
  float maxDistance = 500;

  ~AudioSource() override;

  // A clip made in code (AudioSynth); a clip from a file comes through the field.
  void SetClip(std::shared_ptr<const AudioClip> made);

  // From the start of the clip, also when paused or already playing.
  void Play();
  void Pause();
  void UnPause();
  // Stops the clip and any one-shots.
  void Stop();
  // Plays `shot` over whatever is playing, at volume × volumeScale, to its end.
  void PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale = 1);
  // The clip or a one-shot is sounding; false while paused.
  bool isPlaying() const;
  bool isPaused() const { return _state == State::Paused; }
  // Seconds into the clip.
  float time() const { return _time; }
  void SetTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  enum class State { Stopped, Playing, Paused };

  // Advances the clip's time; false when it has played to its end.
  bool Advance(float seconds);
  void ReleaseVoice();

  State _state = State::Stopped;
  float _time = 0;
  ALuint _voice = 0;               // the OpenAL source, while there is a device and the clip is on
  AudioSystem* _system = nullptr;  // while enabled
};

}  // namespace engine
