/*
 * Keeps a clip's play state and time on the engine's side and mirrors them to an OpenAL voice when
 * one can be had. Play joins the system's active list and borrows a voice; AudioSystem::Render
 * then calls Advance each frame and Stop at the end, which gives the voice back. AL calls are
 * skipped while _voice is 0, so timing goes on unheard.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/World.h"

namespace engine {

AudioSource::~AudioSource() {
  if (_system) {
    _system->Deactivate(*this);
    ReleaseVoice();
  }
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> made) {
  clip = AssetRef<AudioClip>({}, std::move(made));
}

void AudioSource::Play() {
  if (!_system || !clip) return;
  _time = 0;
  _state = State::Playing;
  _system->Activate(*this);
  // A voice still held from an earlier Play is used again.
  if (!_voice) _voice = _system->AcquireSource();
  if (!_voice) return;
  // OpenAL refuses a new buffer on a playing or paused source, so it is stopped first.
  alSourceStop(_voice);
  alSourcei(_voice, AL_BUFFER, static_cast<ALint>(_system->Buffer(clip.shared())));
  alSourcei(_voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  _system->Place(_voice, *this, 1);
  alSourcePlay(_voice);
}

void AudioSource::Pause() {
  if (_state != State::Playing) return;
  _state = State::Paused;
  if (_voice) alSourcePause(_voice);
}

void AudioSource::UnPause() {
  if (_state != State::Paused) return;
  _state = State::Playing;
  if (_voice) alSourcePlay(_voice);
}

void AudioSource::Stop() {
  if (!_system) return;
  _system->StopOneShots(*this);
  _state = State::Stopped;
  _time = 0;
  _system->Deactivate(*this);
  ReleaseVoice();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale) {
  if (_system && shot) _system->PlayOneShot(*this, std::move(shot), volumeScale);
}

bool AudioSource::isPlaying() const {
  return _state == State::Playing || (_system && _system->HasOneShots(*this));
}

void AudioSource::SetTime(float seconds) {
  _time = clip ? std::clamp(seconds, 0.0f, clip->length()) : 0.0f;
  if (_voice) alSourcef(_voice, AL_SEC_OFFSET, _time);
}

bool AudioSource::Advance(float seconds) {
  if (_state != State::Playing) return true;
  const float length = clip ? clip->length() : 0.0f;
  _time += seconds;
  if (_time < length) return true;
  if (!loop || length <= 0) return false;
  // Keeps the overshoot: in a 2 s clip, 1.9 + 0.3 wraps to 0.2.
  _time = std::fmod(_time, length);
  return true;
}

void AudioSource::ReleaseVoice() {
  if (_system && _voice) _system->ReleaseSource(_voice);
  _voice = 0;
}

void AudioSource::OnEnable() {
  _system = world().GetSubsystem<AudioSystem>();
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  // Stop needs _system to give the voice back, so the pointer is cleared after it.
  Stop();
  _system = nullptr;
}

}  // namespace engine
