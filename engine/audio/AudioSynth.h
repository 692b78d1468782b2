#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// One voice of a synthesised sound: an oscillator (or noise) whose pitch sweeps from
// `frequency` to `endFrequency`, shaped by an attack-decay-sustain-release envelope, an
// amplitude wobble and two one-pole filters.
struct SynthLayer {
  Waveform wave = Waveform::Sine;
  float frequency = 440;   // Hz
  float endFrequency = 0;  // Hz at the end of the note; 0: no sweep
  float gain = 1;
  float start = 0;        // seconds into the clip
  float duration = 0.2f;  // seconds from the start of the note to its release
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 1;  // level after the decay, 0..1
  float release = 0.05f;
  float lowPass = 0;      // cut-off in Hz; 0: none
  float highPass = 0;     // cut-off in Hz; 0: none
  float wobbleRate = 0;   // Hz of amplitude modulation (engines, rotors)
  float wobbleDepth = 0;  // 0..1
};

struct SynthPatch {
  std::vector<SynthLayer> layers;
  float volume = 1;
  std::uint32_t seed = 1;  // the noise is the same every time for the same seed
};

// Makes clips from patches, in memory, the same bytes every run; and a few ready patches for
// the sounds a shooter needs.
class AudioSynth {
 public:
  explicit AudioSynth(int frequency = 44100) : _frequency(frequency) {}

  AudioClip Render(const std::string& name, const SynthPatch& patch) const;

  static SynthPatch Shot();
  static SynthPatch Explosion();
  // A steady loop: a saw hum at `hertz` with a firing wobble.
  static SynthPatch Engine(float hertz = 55);
  static SynthPatch Rotor();
  static SynthPatch Footstep();
  static SynthPatch Click();

 private:
  int _frequency;
};

}  // namespace engine
