/*
 * Renders a patch to 16-bit mono by adding its layers into one float buffer. Each layer runs
 * sample by sample through oscillator, low-pass, high-pass, envelope and wobble, with its own
 * phase, filter and noise state, so layers do not disturb each other. The sum is scaled and
 * clamped once, at the end. The patch functions only fill in layers; nothing is synthesised until
 * Render.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// The level while the note is held: attack, then decay to the sustain level.
float Held(const SynthLayer& l, float t) {
  // Neither division can be by zero: t and d are not negative here, so a zero attack or decay
  // fails its test and is skipped.
  if (t < l.attack) return t / l.attack;
  const float d = t - l.attack;
  return d < l.decay ? 1 + (l.sustain - 1) * (d / l.decay) : l.sustain;
}

float Envelope(const SynthLayer& l, float t) {
  if (t < 0) return 0;
  if (t < l.duration) return Held(l, t);
  // The release starts from wherever the note had got to.
  const float r = t - l.duration;
  // In Shot's noise the note ends 0.019 s into a 0.05 s decay, so the release falls from 1 - 0.7 *
  // 0.38 = 0.734, not from the sustain level of 0.3.
  return r < l.release ? Held(l, l.duration) * (1 - r / l.release) : 0;
}

// One pole: cheap, smooth, enough for thumps and hiss.
float Coefficient(float cutoff, float rate) {
  // The share of the gap to the input that is closed at each sample: 600 Hz at a rate of 44100
  // gives about 0.082.
  return 1 - std::exp(-kTwoPi * cutoff / rate);
}

// Phase counts cycles, from 0 up to 1. Noise ignores it and steps the caller's generator state
// instead.
float Oscillator(Waveform wave, float phase, std::uint32_t& noise) {
  switch (wave) {
    case Waveform::Sine:
      return std::sin(kTwoPi * phase);
    case Waveform::Square:
      return phase < 0.5f ? 1.0f : -1.0f;
    case Waveform::Triangle:
      // Phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
      return 4 * std::abs(phase - 0.5f) - 1;
    case Waveform::Saw:
      return 2 * phase - 1;
    case Waveform::Noise:
      // A xorshift step; a state of zero would stay zero and give a constant level.
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      return static_cast<float>(noise) / 2147483648.0f - 1;
  }
  return 0;
}

}  // namespace

AudioClip AudioSynth::Render(const std::string& name, const SynthPatch& patch) const {
  float seconds = 0;
  for (const SynthLayer& l : patch.layers)
    seconds = std::max(seconds, l.start + l.duration + l.release);
  // Without layers, seconds is 0 and the rounding up of -0.001 gives zero frames, so the clip is
  // empty.
  const auto frames =
      static_cast<std::size_t>(std::ceil(seconds * static_cast<float>(_frequency) - 1e-3f));
  std::vector<float> mix(frames, 0.0f);
  const float rate = static_cast<float>(_frequency);

  for (std::size_t index = 0; index < patch.layers.size(); ++index) {
    const SynthLayer& l = patch.layers[index];
    // The index sets the noise layers of one patch apart, so they do not repeat the same signal.
    // The + 1 keeps seed 0 from starting the first layer at zero.
    std::uint32_t noise = patch.seed * 2654435761u + static_cast<std::uint32_t>(index) * 40503u + 1;
    // A low-pass share of 1 follows the input at once and a high-pass share of 0 leaves slow at 0,
    // so an unset filter lets the sample through.
    const float lowA = l.lowPass > 0 ? Coefficient(l.lowPass, rate) : 1;
    const float highA = l.highPass > 0 ? Coefficient(l.highPass, rate) : 0;
    const float length = l.duration + l.release;
    // Without an end frequency the ratio is 1 and the pitch stays put. From 160 to 50 Hz, the
    // pitch halfway is 160 * sqrt(50 / 160), about 89 Hz, not 105.
    const float sweepTo = l.endFrequency > 0 ? l.endFrequency : l.frequency;
    float phase = 0, low = 0, slow = 0;
    const auto first = static_cast<std::size_t>(l.start * rate);
    for (std::size_t i = first; i < frames; ++i) {
      const float t = static_cast<float>(i - first) / rate;
      if (t > length) break;
      // Exponential sweep: a pitch drop sounds even to the ear.
      const float f = l.frequency * std::pow(sweepTo / l.frequency, std::min(1.0f, t / length));
      // Adding up the phase, rather than working it out from t, keeps the wave unbroken while f
      // changes.
      phase += f / rate;
      phase -= std::floor(phase);
      float s = Oscillator(l.wave, phase, noise);
      low += lowA * (s - low);
      s = low;
      // The high-pass is the sample minus its own slow average.
      slow += highA * (s - slow);
      s -= slow;
      float amplitude = Envelope(l, t) * l.gain;
      // The factor swings between 1 and 1 - wobbleDepth: a depth of 0.5 moves between full and
      // half level.
      if (l.wobbleRate > 0)
        amplitude *= 1 - l.wobbleDepth * 0.5f * (1 + std::sin(kTwoPi * l.wobbleRate * t));
      mix[i] += s * amplitude;
    }
  }

  std::vector<std::int16_t> data(frames);
  // Layers can add up to more than 1, which would not fit 16 bits; a mix of 1.5 becomes 32767.
  for (std::size_t i = 0; i < frames; ++i)
    data[i] = static_cast<std::int16_t>(std::clamp(mix[i] * patch.volume, -1.0f, 1.0f) * 32767);
  return AudioClip(name, 1, _frequency, std::move(data));
}

SynthPatch AudioSynth::Shot() {
  SynthPatch p;
  // A crack of bright noise over a falling thump.
  p.layers.push_back({.wave = Waveform::Noise,
                      .gain = 0.8f,
                      .duration = 0.02f,
                      .attack = 0.001f,
                      .decay = 0.05f,
                      .sustain = 0.3f,
                      .release = 0.15f,
                      .lowPass = 6000,
                      .highPass = 400});
  p.layers.push_back({.wave = Waveform::Sine,
                      .frequency = 160,
                      .endFrequency = 50,
                      .gain = 0.7f,
                      .duration = 0.05f,
                      .attack = 0.001f,
                      .decay = 0.05f,
                      .sustain = 0.4f,
                      .release = 0.12f});
  return p;
}

// The noise runs 0.3 + 1.2 = 1.5 s and sets the clip's length; the thump is over after 1.2 s.
SynthPatch AudioSynth::Explosion() {
  SynthPatch p;
  p.layers.push_back({.wave = Waveform::Noise,
                      .gain = 1,
                      .duration = 0.3f,
                      .attack = 0.005f,
                      .decay = 0.3f,
                      .sustain = 0.5f,
                      .release = 1.2f,
                      .lowPass = 900});
  p.layers.push_back({.wave = Waveform::Sine,
                      .frequency = 70,
                      .endFrequency = 25,
                      .gain = 0.8f,
                      .duration = 0.4f,
                      .attack = 0.005f,
                      .decay = 0.2f,
                      .sustain = 0.6f,
                      .release = 0.8f});
  return p;
}

// With sustain 1 and no attack, decay or release, the level holds for the whole second, so a loop
// does not fade at the join. At 55 Hz the wobble runs at 13.75 Hz.
SynthPatch AudioSynth::Engine(float hertz) {
  SynthPatch p;
  p.volume = 0.6f;
  p.layers.push_back({.wave = Waveform::Saw,
                      .frequency = hertz,
                      .gain = 0.6f,
                      .duration = 1,
                      .attack = 0,
                      .decay = 0,
                      .sustain = 1,
                      .release = 0,
                      .lowPass = 600,
                      .wobbleRate = hertz / 4,
                      .wobbleDepth = 0.5f});
  p.layers.push_back({.wave = Waveform::Noise,
                      .gain = 0.2f,
                      .duration = 1,
                      .attack = 0,
                      .decay = 0,
                      .sustain = 1,
                      .release = 0,
                      .lowPass = 300});
  return p;
}

// Six wobbles fit the one second exactly, so the level ends where it began; a depth of 0.9 takes
// it down to a tenth.
SynthPatch AudioSynth::Rotor() {
  SynthPatch p;
  p.layers.push_back({.wave = Waveform::Noise,
                      .gain = 0.9f,
                      .duration = 1,
                      .attack = 0,
                      .decay = 0,
                      .sustain = 1,
                      .release = 0,
                      .lowPass = 500,
                      .wobbleRate = 6,
                      .wobbleDepth = 0.9f});
  return p;
}

SynthPatch AudioSynth::Footstep() {
  SynthPatch p;
  p.layers.push_back({.wave = Waveform::Noise,
                      .gain = 0.7f,
                      .duration = 0.02f,
                      .attack = 0.002f,
                      .decay = 0.03f,
                      .sustain = 0.2f,
                      .release = 0.06f,
                      .lowPass = 1500,
                      .highPass = 100});
  return p;
}

// The note ends 0.0045 s into a 0.005 s decay, so despite a sustain of 0 the release still has a
// level of 0.1 to fade from.
SynthPatch AudioSynth::Click() {
  SynthPatch p;
  p.layers.push_back({.wave = Waveform::Square,
                      .frequency = 2000,
                      .gain = 0.4f,
                      .duration = 0.005f,
                      .attack = 0.0005f,
                      .decay = 0.005f,
                      .sustain = 0,
                      .release = 0.01f,
                      .lowPass = 8000});
  return p;
}

}  // namespace engine
