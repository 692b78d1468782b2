#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subsystem.h"

namespace engine {

class AudioListener;
class AudioSource;
class World;

struct AudioOptions {
  // No sound wanted (headless): OpenAL's null device, which mixes but plays nothing.
  bool silent = false;
  // Renders into memory through ALC_SOFT_loopback instead of a device (tests); see RenderLoopback.
  bool loopback = false;
  int loopbackFrequency = 44100;
};

// The sound of a run, over OpenAL Soft. It opens the default device (or the null device when
// there is no sound card or when asked), and if no device opens at all the game runs silent:
// sources keep their state and timing, nothing is heard. Playing state and time are kept by
// the engine's clock, so a headless run behaves the same at any speed.
class AudioSystem : public Subsystem {
 public:
  AudioSystem(World& world, AudioOptions options);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Advances the sources' play time and places them around the listener; after LateUpdate, so
  // a camera moved there is heard from where it is drawn.
  void Render() override;

  bool hasDevice() const { return _context != nullptr; }
  // The listener's master volume (AudioListener's volume).
  float volume() const { return _volume; }
  void SetVolume(float volume);

  // Loopback only: mixes the next frames into `stereo` (interleaved left, right, -1..1).
  void RenderLoopback(std::span<float> stereo);

  // --- for the components
  // The most recently enabled listener hears; when it goes, the one before it.
  void AddListener(AudioListener& listener);
  void RemoveListener(AudioListener& listener);
  AudioListener* listener() const { return _listeners.empty() ? nullptr : _listeners.back(); }
  void Activate(AudioSource& source);    // playing or paused: updated each frame
  void Deactivate(AudioSource& source);  // stopped
  ALuint AcquireSource();
  void ReleaseSource(ALuint source);
  ALuint Buffer(const std::shared_ptr<const AudioClip>& clip);
  // Places one AL source as `owner` would be heard (position, gain, pitch).
  void Place(ALuint source, const AudioSource& owner, float volumeScale) const;
  void PlayOneShot(AudioSource& owner, std::shared_ptr<const AudioClip> clip, float volumeScale);
  void StopOneShots(const AudioSource& owner);
  bool HasOneShots(const AudioSource& owner) const;

 private:
  struct OneShot {
    Ref<AudioSource> owner;
    ALuint source;
    float volumeScale;
    float remaining;  // seconds of the clip left to play
  };
  struct CachedBuffer {
    std::shared_ptr<const AudioClip> clip;  // keeps the key alive
    ALuint buffer;
  };

  bool Open(AudioOptions options);

  World& _world;
  ALCdevice* _device = nullptr;
  ALCcontext* _context = nullptr;
  LPALCRENDERSAMPLESSOFT _render = nullptr;  // loopback only
  float _volume = 1;
  std::vector<AudioListener*> _listeners;  // enabled ones, in the order they were enabled
  std::vector<AudioSource*> _active;       // each leaves when it stops or is disabled
  std::vector<OneShot> _oneShots;
  std::vector<ALuint> _freeSources;
  std::vector<ALuint> _allSources;
  std::map<const AudioClip*, CachedBuffer> _buffers;
};

}  // namespace engine
