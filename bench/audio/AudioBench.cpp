/*
 * Times two parts of the audio engine: rendering a frame with many playing sources, and
 * synthesising one explosion clip. The clip, sources and patch are prepared before the loops, so
 * the timed part is the Render call, plus the listener's move in the first benchmark.
 */
#include <benchmark/benchmark.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "support/TestWorld.h"

namespace {

// The audio system's frame with N looping 3D sources around a moving listener (null device).
void BM_AudioUpdate(benchmark::State& state) {
  TestWorld w;
  auto& audio = engine::InstallAudio(*w, {.silent = true});
  const auto clip = std::make_shared<engine::AudioClip>(
      engine::AudioSynth().Render("engine", engine::AudioSynth::Engine()));
  auto& ear = w->CreateGameObject("Ear").AddComponent<engine::AudioListener>();
  for (int i = 0; i < state.range(0); ++i) {
    auto& s = w->CreateGameObject("S").AddComponent<engine::AudioSource>();
    // Ten sources to a row, 5 units apart in x and z: source 63 stands at (15, 0, 30).
    s.transform().SetPosition({static_cast<float>(i % 10) * 5, 0, static_cast<float>(i / 10) * 5});
    s.loop = true;
    s.spatialBlend = 1;
    s.SetClip(clip);
    s.Play();
  }
  float x = 0;
  for (auto _ : state) {
    ear.transform().SetPosition({x += 0.01f, 0, 0});
    audio.Render();
  }
  // One item per source and frame, so the runs with 8 and 64 sources can be compared by rate.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AudioUpdate)->Arg(8)->Arg(64);

void BM_SynthExplosion(benchmark::State& state) {
  const engine::AudioSynth synth;
  const auto patch = engine::AudioSynth::Explosion();
  for (auto _ : state)
    benchmark::DoNotOptimize(synth.Render("boom", patch));
}
BENCHMARK(BM_SynthExplosion)->Unit(benchmark::kMillisecond);

}  // namespace
