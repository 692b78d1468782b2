/*
 * Keeps one sample per drawn frame and turns runs of samples into medians, 95th percentiles and
 * frames per second. Observe appends a sample and, when asked, logs those gathered since the last
 * log; LogTotal and Summary work over everything held, as a log line or as JSON. All three share
 * Work, which takes a half-open range of samples. Reset drops the samples, so later totals cover
 * only what follows.
 */
#include "app/RenderStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/rendering/Renderer.h"

namespace {

// The value below which `fraction` of the values lie (nearest rank); 0 for none.
template <typename T>
double Percentile(std::vector<T> values, double fraction) {
  if (values.empty()) return 0;
  // Ten values at 0.95 give rank 10, index 9; four at 0.5 give rank 2, index 1, the lower of the
  // middle two. The clamp keeps a fraction of 0 on the first value.
  const auto rank = static_cast<std::size_t>(std::ceil(fraction * double(values.size())));
  const std::size_t i = std::clamp<std::size_t>(rank, 1, values.size()) - 1;
  // Reorders the values in place, which is why the function takes a copy.
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(i), values.end());
  return double(values[i]);
}

// To `decimals` places, so the summary prints 14.25 rather than 14.250000381.
double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Round(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

}  // namespace

struct RenderStats::Figures {
  std::size_t frames = 0;
  double fps = 0;
  struct Spread {
    double median = 0, p95 = 0;
  };
  Spread frameMs, simulationMs, submitMs, gpuMs, cpuMs, drawCalls, triangles;
};

void RenderStats::Observe(const engine::Renderer& renderer, double frameSeconds, double gameTime,
                          engine::Log& log) {
  if (!renderer.drawing()) return;
  const double cpu = ProcessCpuSeconds();
  // The first drawn frame has no earlier reading to subtract, so its CPU time is 0.
  const double cpuMs = _cpuSeconds > 0 ? (cpu - _cpuSeconds) * 1000 : 0;
  _cpuSeconds = cpu;
  const auto& s = renderer.stats();
  const double frameMs = frameSeconds * 1000;
  const double submitMs = s.submitSeconds * 1000, gpuMs = s.gpuSeconds * 1000;
  // Simulation is what is left of the frame: 16 ms with 3 of submission and 5 of GPU leaves 8. It
  // stops at 0 when the two parts exceed the frame.
  _samples.push_back({float(frameMs), float(std::max(0.0, frameMs - submitMs - gpuMs)),
                      float(submitMs), float(gpuMs), float(cpuMs), s.drawCalls, s.triangles});
  // The tiny allowance lets a time just short of a whole second count as that second. The floor
  // below needs the same allowance, or the next frame would log again.
  if (!_logEverySecond || gameTime + 1e-9 < _nextLog) return;
  Write(log, "the last second",
        Work(_samples.data() + _secondStart, _samples.data() + _samples.size()));
  _secondStart = _samples.size();
  // A log at 3.4 s sets the next one for 4, so a long frame skips seconds instead of logging them
  // in a burst.
  _nextLog = std::floor(gameTime + 1e-9) + 1;
}

// The CPU reading stays, so the next sample still measures from the last drawn frame.
void RenderStats::Reset() {
  _samples.clear();
  _secondStart = 0;
}

void RenderStats::LogTotal(engine::Log& log) const {
  Write(log, "the run", Work(_samples.data(), _samples.data() + _samples.size()));
}

RenderStats::Figures RenderStats::Work(const Sample* begin, const Sample* end) {
  Figures f;
  f.frames = static_cast<std::size_t>(end - begin);
  if (f.frames == 0) return f;
  std::vector<float> frame, simulation, submit, gpu, cpu;
  std::vector<std::int64_t> draws, triangles;
  double seconds = 0;
  for (const Sample* s = begin; s != end; ++s) {
    frame.push_back(s->frameMs);
    simulation.push_back(s->simulationMs);
    submit.push_back(s->submitMs);
    gpu.push_back(s->gpuMs);
    cpu.push_back(s->cpuMs);
    draws.push_back(s->drawCalls);
    triangles.push_back(s->triangles);
    seconds += s->frameMs / 1000.0;
  }
  // Frames over their summed length, not an average of per-frame rates: 10 ms and 30 ms give 2 /
  // 0.04 = 50.
  f.fps = seconds > 0 ? double(f.frames) / seconds : 0;
  const auto spread = [](const auto& values) {
    return Figures::Spread{Percentile(values, 0.5), Percentile(values, 0.95)};
  };
  f.frameMs = spread(frame);
  f.simulationMs = spread(simulation);
  f.submitMs = spread(submit);
  f.gpuMs = spread(gpu);
  f.cpuMs = spread(cpu);
  f.drawCalls = spread(draws);
  f.triangles = spread(triangles);
  return f;
}

void RenderStats::Write(engine::Log& log, const char* what, const Figures& f) {
  log.Info(
      "Frames of {}: {}, {:.1f} per second; median {:.2f} ms (simulation {:.2f}, submission "
      "{:.2f}, GPU {:.2f}), 95th percentile {:.2f} ms, {:.2f} ms of CPU time; {:.0f} draw "
      "calls, {:.0f} triangles",
      what, f.frames, f.fps, f.frameMs.median, f.simulationMs.median, f.submitMs.median,
      f.gpuMs.median, f.frameMs.p95, f.cpuMs.median, f.drawCalls.median, f.triangles.median);
}

engine::Json RenderStats::Summary() const {
  const Figures f = Work(_samples.data(), _samples.data() + _samples.size());
  const auto ms = [](const Figures::Spread& s) {
    return engine::Json{{"median", Round(s.median, 3)}, {"p95", Round(s.p95, 3)}};
  };
  const auto count = [](const Figures::Spread& s) {
    return engine::Json{{"median", std::llround(s.median)}, {"p95", std::llround(s.p95)}};
  };
  return {{"frames", f.frames},
          {"fps", Round(f.fps, 2)},
          {"frameMs", ms(f.frameMs)},
          {"simulationMs", ms(f.simulationMs)},
          {"submitMs", ms(f.submitMs)},
          {"gpuMs", ms(f.gpuMs)},
          {"cpuMs", ms(f.cpuMs)},
          {"drawCalls", count(f.drawCalls)},
          {"triangles", count(f.triangles)}};
}
