#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Json.h"

namespace engine {
class Log;
class Renderer;
}  // namespace engine

// What drawing costs, frame by frame: the frame's time split into simulation, render submission
// and the wait for the GPU, its draw calls and triangles, and the CPU time all the process's
// threads spent on it (with a software rasteriser, the GPU's work too: on a busy machine it
// tells the frame's cost apart from the time other programs took). Logged every second of game
// time and at exit when asked, and summed up (medians, 95th percentiles, frames per second)
// for the run's summary.
class RenderStats {
 public:
  explicit RenderStats(bool logEverySecond) : _logEverySecond(logEverySecond) {}

  // After each frame: its length on the wall clock and the renderer's figures for it.
  void Observe(const engine::Renderer& renderer, double frameSeconds, double gameTime,
               engine::Log& log);
  // Forgets the frames so far (a benchmark's warm-up).
  void Reset();
  // The whole run's figures on one log line.
  void LogTotal(engine::Log& log) const;
  // {"frames", "fps", then median and 95th percentile of each figure}.
  // Headless runs have none.
  engine::Json Summary() const;

 private:
  struct Sample {
    float frameMs, simulationMs, submitMs, gpuMs, cpuMs;
    std::int32_t drawCalls;
    std::int64_t triangles;
  };
  struct Figures;
  static Figures Work(const Sample* begin, const Sample* end);
  static void Write(engine::Log& log, const char* what, const Figures& f);

  bool _logEverySecond;
  double _cpuSeconds = 0;  // the process's CPU time (all its threads) at the last frame
  std::vector<Sample> _samples;
  std::size_t _secondStart = 0;  // the first sample of the second being gathered
  double _nextLog = 1;
};
