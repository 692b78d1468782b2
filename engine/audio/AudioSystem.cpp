/*
 * Owns the OpenAL device, context, voices and clip buffers, and updates the sound each frame.
 * Components register here; Render advances the active sources and one-shots, retires the finished
 * ones and places the rest around the current listener. Voices are recycled through a free list
 * and buffers are made once per clip, both kept until the destructor. Without a context, voices
 * and buffers come back as 0 while timing carries on. The listener and active lists hold plain
 * pointers, so an entry must be removed before its object dies.
 */
#include "engine/audio/AudioSystem.h"

#include <cstdlib>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// OpenAL Soft's null back end: it mixes in real time and plays nothing.
constexpr const char* kNullDevice = "No Output";

}  // namespace

AudioSystem::AudioSystem(World& world, AudioOptions options) : _world(world) {
  // Open can fail halfway, with a device but no context, so whatever it made is undone here. A
  // null _context is what makes the later calls skip OpenAL.
  if (!Open(options)) {
    if (_context) alcDestroyContext(_context);
    if (_device) alcCloseDevice(_device);
    _context = nullptr;
    _device = nullptr;
    _render = nullptr;
    _world.log().Warning("No audio device; the game runs silent");
  }
}

bool AudioSystem::Open(AudioOptions options) {
  if (options.loopback) {
    const auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    _render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !_render || !(_device = open(nullptr))) return false;
    // Key and value pairs, ended by a 0. Stereo floats are what RenderLoopback passes on, so the
    // two must change together.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 options.loopbackFrequency,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    _context = alcCreateContext(_device, attributes);
  } else {
    // OpenAL Soft offers its null device only when asked for through its driver list, read
    // once when the library starts; a silent run asks unless the caller chose drivers.
    if (options.silent) setenv("ALSOFT_DRIVERS", "null", 0);
    if (!options.silent) _device = alcOpenDevice(nullptr);
    // Reached by a silent run and also when the default device does not open.
    if (!_device) _device = alcOpenDevice(kNullDevice);
    if (!_device) return false;
    _context = alcCreateContext(_device, nullptr);
  }
  // AL calls act on the current context, so this comes before the first of them.
  if (!_context || !alcMakeContextCurrent(_context)) return false;
  // The engine works out fall-off and blend itself; OpenAL only pans.
  alDistanceModel(AL_NONE);
  alListenerf(AL_GAIN, _volume);
  return true;
}

AudioSystem::~AudioSystem() {
  if (!_context) return;
  // OpenAL does not delete a buffer that is still attached to a source, so voices are emptied and
  // deleted before the buffers. The context goes after both, and the device last.
  for (ALuint s : _allSources) {
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
  }
  if (!_allSources.empty())
    alDeleteSources(static_cast<ALsizei>(_allSources.size()), _allSources.data());
  for (auto& [clip, cached] : _buffers)
    alDeleteBuffers(1, &cached.buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(_context);
  alcCloseDevice(_device);
}

void AudioSystem::SetVolume(float volume) {
  _volume = std::clamp(volume, 0.0f, 1.0f);
  if (_context) alListenerf(AL_GAIN, _volume);
}

void AudioSystem::RenderLoopback(std::span<float> stereo) {
  if (!_render) {
    std::fill(stereo.begin(), stereo.end(), 0.0f);
    return;
  }
  // The span counts floats but the call counts frames: 1024 floats are 512 stereo frames.
  _render(_device, stereo.data(), static_cast<ALCsizei>(stereo.size() / 2));
}

void AudioSystem::AddListener(AudioListener& listener) {
  // Taking it off first moves a listener already in the list to the end and keeps it from being
  // listed twice.
  RemoveListener(listener);
  _listeners.push_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) {
  std::erase(_listeners, &listener);
}

void AudioSystem::Activate(AudioSource& source) {
  // A second Play finds the source already here; listed twice, it would advance twice a frame.
  if (std::find(_active.begin(), _active.end(), &source) == _active.end())
    _active.push_back(&source);
}

void AudioSystem::Deactivate(AudioSource& source) {
  std::erase(_active, &source);
}

ALuint AudioSystem::AcquireSource() {
  if (!_context) return 0;
  if (!_freeSources.empty()) {
    const ALuint s = _freeSources.back();
    _freeSources.pop_back();
    return s;
  }
  // Clears any older error, so that the check below sees only this call's.
  alGetError();
  ALuint s = 0;
  alGenSources(1, &s);
  // Out of voices: this sound is not heard, the game goes on.
  if (alGetError() != AL_NO_ERROR) return 0;
  _allSources.push_back(s);
  return s;
}

// Release a voice once per AcquireSource: in the free list twice, it would be handed to two
// sounds. The buffer is detached so that the voice comes back empty.
void AudioSystem::ReleaseSource(ALuint source) {
  if (!_context || source == 0) return;
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);
  _freeSources.push_back(source);
}

ALuint AudioSystem::Buffer(const std::shared_ptr<const AudioClip>& clip) {
  if (!_context || !clip) return 0;
  // Clips are told apart by address. The cache holds on to the clip, so a new one can't turn up at
  // the same address and get the old sound.
  const auto found = _buffers.find(clip.get());
  if (found != _buffers.end()) return found->second.buffer;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const auto data = clip->data();
  alBufferData(buffer, clip->channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, data.data(),
               static_cast<ALsizei>(data.size_bytes()), clip->frequency());
  _buffers.emplace(clip.get(), CachedBuffer{clip, buffer});
  return buffer;
}

void AudioSystem::Place(ALuint source, const AudioSource& owner, float volumeScale) const {
  if (!_context || source == 0) return;
  Vector3 local = owner.transform().position();
  // Without a listener, the world position is used as if the ear stood unturned at the origin.
  if (const AudioListener* listening = listener()) {
    const Transform& ear = listening->transform();
    local = ear.InverseTransformDirection(local - ear.position());
  }
  const float distance = local.magnitude();
  const float blend = std::clamp(owner.spatialBlend, 0.0f, 1.0f);
  float falloff = 1;
  // With distances 2 and 10, a source 4 away gets 0.5, and one 50 away stays at 0.2 rather than
  // fading out. The inner max covers a maxDistance below minDistance.
  if (owner.minDistance > 0 && distance > owner.minDistance)
    falloff =
        owner.minDistance / std::min(distance, std::max(owner.maxDistance, owner.minDistance));
  // Blend weakens the fall-off: a fall-off of 0.5 at blend 0.5 gives a factor of 0.75.
  const float gain =
      owner.mute ? 0.0f : std::max(0.0f, owner.volume) * volumeScale * (1 + (falloff - 1) * blend);
  // A flat source sits straight ahead; a 3D one in its direction; between them, between.
  const Vector3 direction = distance > 1e-4f ? local / distance : Vector3::forward();
  const Vector3 pan = Vector3::Lerp(Vector3::forward(), direction, blend);
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, pan.x, pan.y, -pan.z);  // OpenAL is right-handed, facing -z
  alSourcef(source, AL_GAIN, gain);
  alSourcef(source, AL_PITCH, std::clamp(owner.pitch, 0.01f, 4.0f));
}

void AudioSystem::PlayOneShot(AudioSource& owner, std::shared_ptr<const AudioClip> clip,
                              float volumeScale) {
  // Each shot takes a voice of its own, so it can overlap the owner's clip and other shots.
  const ALuint source = AcquireSource();
  if (source) {
    alSourcei(source, AL_BUFFER, static_cast<ALint>(Buffer(clip)));
    alSourcei(source, AL_LOOPING, AL_FALSE);
    Place(source, owner, volumeScale);
    alSourcePlay(source);
  }
  // Recorded even when no voice was free, so isPlaying stays true for the clip's length either
  // way.
  _oneShots.push_back({Ref<AudioSource>(owner), source, volumeScale, clip->length()});
}

void AudioSystem::StopOneShots(const AudioSource& owner) {
  std::erase_if(_oneShots, [&](const OneShot& shot) {
    if (shot.owner.get() != &owner) return false;
    ReleaseSource(shot.source);
    return true;
  });
}

bool AudioSystem::HasOneShots(const AudioSource& owner) const {
  return std::any_of(_oneShots.begin(), _oneShots.end(),
                     [&](const OneShot& shot) { return shot.owner.get() == &owner; });
}

void AudioSystem::Render() {
  // Sound goes on at the pace of the frame, not of the game's time scale.
  const float step = _world.time().unscaledDeltaTime;
  // Stop erases the current entry, and walking backwards means that only entries already visited
  // move.
  for (std::size_t i = _active.size(); i-- > 0;) {
    AudioSource& source = *_active[i];
    // Clip time runs at the source's pitch: at pitch 2, a step of 0.016 s moves it by 0.032 s.
    if (!source.Advance(step * std::max(0.0f, source.pitch))) {
      source.Stop();  // leaves _active
      continue;
    }
    if (source._voice) {
      alSourcei(source._voice, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
      Place(source._voice, source, 1);
    }
  }
  // A shot ends when its time runs out or its owner is gone, and its voice is released before the
  // entry is erased.
  std::erase_if(_oneShots, [&](OneShot& shot) {
    const AudioSource* owner = shot.owner.get();
    if (owner) shot.remaining -= step * std::max(0.0f, owner->pitch);
    if (!owner || shot.remaining <= 0) {
      ReleaseSource(shot.source);
      return true;
    }
    Place(shot.source, *owner, shot.volumeScale);
    return false;
  });
}

}  // namespace engine
