// The animation system's frame: 40 soldiers with 12-part rigs, a base layer cross-fading
// between idle and run and an upper-body layer at half weight. Reports the allocations made
// per evaluated frame, which should be none once the rigs are bound.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "engine/animation/AnimationModule.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/scene/World.h"

namespace {
// Counts calls to the replaced operator new from the whole process, on any thread; the benchmarks
// work with differences of it.
std::atomic<long> gAllocations{0};
}

// Replaces the global allocator, which is why it stands outside the unnamed namespace. The
// standard array form forwards here, so new[] is counted too.
void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like a failure, so an empty request asks for one
  // byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Both forms of delete must be replaced along with new, because the memory comes from malloc and
// has to go back through free.
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

using namespace engine;

namespace {

constexpr int kRigs = 40;
// Twelve rigid parts, each under its bone: path from the rig's root.
const char* const kParts[12] = {
    "Hips",
    "Hips/Spine",
    "Hips/Spine/Chest",
    "Hips/Spine/Chest/Head",
    "Hips/Spine/Chest/ArmL",
    "Hips/Spine/Chest/ArmL/ForearmL",
    "Hips/Spine/Chest/ArmR",
    "Hips/Spine/Chest/ArmR/ForearmR",
    "Hips/LegL",
    "Hips/LegL/ShinL",
    "Hips/LegR",
    "Hips/LegR/ShinR",
};

// A clip that swings every part about x by `swing` degrees over one looping second, and bobs
// the hips.
std::string Clip(float swing, bool upperOnly) {
  std::string curves;
  for (int i = 0; i < 12; ++i) {
    const std::string path = kParts[i];
    // Six of the twelve paths contain "Chest": the chest itself, the head and the four arm parts.
    // The upper-body clip gets rotation curves for those alone.
    if (upperOnly && path.find("Chest") == std::string::npos) continue;
    if (!curves.empty()) curves += ",";
    curves += R"({"path": ")" + path + R"(", "property": "localEulerAngles", "keys": [)" +
              R"({"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [)" +
              std::to_string(swing) + R"(, 0, 0]}, {"time": 1, "value": [0, 0, 0]}]})";
  }
  // The leading comma relies on at least one rotation curve standing before it, which holds for
  // both settings of upperOnly. The hips curve is added in either case.
  curves +=
      R"(, {"path": "Hips", "property": "localPosition", "keys": [{"time": 0, "value": [0, 1, 0]}, {"time": 0.5, "value": [0, 1.05, 0]}, {"time": 1, "value": [0, 1, 0]}]})";
  return R"({"length": 1, "loop": true, "curves": [)" + curves + "]}";
}

// Drive sets Running to 0 or 1, on either side of the 0.5 threshold, so each switch starts a fade.
// At 60 frames a second a fade of 0.2 s lasts 12 frames.
constexpr const char* kController = R"({
  "parameters": [{"name": "Running", "type": "float"}, {"name": "Shooting", "type": "bool"}],
  "layers": [
    {"name": "Base Layer", "states": [
        {"name": "Idle", "clip": "anim/idle.json"}, {"name": "Run", "clip": "anim/run.json"}],
     "transitions": [
        {"from": "Idle", "to": "Run", "duration": 0.2, "conditions": [{"parameter": "Running", "mode": "greater", "threshold": 0.5}]},
        {"from": "Run", "to": "Idle", "duration": 0.2, "conditions": [{"parameter": "Running", "mode": "less", "threshold": 0.5}]}]},
    {"name": "Upper", "weight": 0.5, "states": [{"name": "Aim", "clip": "anim/aim.json"}]}
  ]})";

// Sets up the scene both benchmarks share: writes clips and controller to a temporary folder,
// loads them through a real World and builds the soldiers. It owns the world; the animator
// pointers are valid only while that world lives.
class Rigs {
 public:
  // The process id in the folder name keeps benchmarks running at the same time apart.
  Rigs()
      : _dir(std::filesystem::temp_directory_path() /
             ("flagfall-bench-animation-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(_dir / "anim");
    // The files have to be on disk before the controller is loaded below.
    Write("anim/idle.json", Clip(10, false));
    Write("anim/run.json", Clip(60, false));
    Write("anim/aim.json", Clip(20, true));
    Write("anim/soldier.json", kController);
    World::Options options;
    options.assetsDir = _dir;
    options.consoleLog = false;
    world = std::make_unique<World>(options);
    InstallAnimation(*world);
    // Loaded once and shared by all the rigs.
    const AssetRef<AnimatorController> controller(
        "anim/soldier.json", world->assets().Load<AnimatorController>("anim/soldier.json"));
    for (int r = 0; r < kRigs; ++r) {
      GameObject& root = world->CreateGameObject("Soldier");
      for (const char* path : kParts) {
        const std::string p = path;
        const auto slash = p.rfind('/');
        // kParts lists each parent before its children, so Find meets a part that already exists.
        // For "Hips/Spine/Chest" the last slash is at 10: the parent is "Hips/Spine" and the new
        // object is "Chest". "Hips" has no slash and goes under the root.
        Transform* parent = slash == std::string::npos ? &root.transform()
                                                       : root.transform().Find(p.substr(0, slash));
        world->CreateGameObject(p.substr(slash + 1), parent);
      }
      auto& animator = root.AddComponent<Animator>();
      animator.SetController(controller);
      animators.push_back(&animator);
    }
  }
  ~Rigs() {
    // The world goes first, while its files still exist; as a member it would otherwise outlive
    // the folder. The error code keeps a failed removal from throwing out of the destructor.
    world.reset();
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
  }

  // Soldiers start and stop running at different frames, so cross-fades are always under way.
  void Drive(long frame) {
    // Each rig switches every 90 frames and runs 7 frames ahead of the one before: rig 0 starts
    // running at frame 90, rig 1 at 83. Over all 40 rigs some switch comes at least every 7
    // frames, well within a 12-frame fade.
    for (int r = 0; r < kRigs; ++r)
      animators[r]->SetFloat("Running", ((frame + r * 7) / 90) % 2 ? 1.0f : 0.0f);
  }

  std::unique_ptr<World> world;
  std::vector<Animator*> animators;

 private:
  void Write(const std::string& relative, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the file is complete when the
    // next step reads it.
    std::ofstream(_dir / relative) << text;
  }
  std::filesystem::path _dir;
};

// Times the animation system's update alone, without the rest of a world frame.
void BM_Evaluate40Rigs(benchmark::State& state) {
  Rigs rigs;
  AnimationSystem& system = *rigs.world->GetSubsystem<AnimationSystem>();
  long frame = 0;
  // A rig's cycle is 180 frames, so 240 take each one through both directions of the fade before
  // counting starts.
  for (; frame < 240; ++frame) {  // bound, every state and fade seen once
    rigs.Drive(frame);
    system.Update(1.0f / 60);
  }
  // Taken after the warm-up, which keeps setup and binding out of the figure.
  const long before = gAllocations.load();
  long frames = 0;
  for (auto _ : state) {
    // The frame number runs on from the warm-up, so the rigs' phases do not jump.
    rigs.Drive(frame++);
    system.Update(1.0f / 60);
    ++frames;
  }
  // The right side of an assignment is evaluated first, so what the counter entry itself allocates
  // is not included.
  state.counters["allocs/frame"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames);
  // 40 rigs of 12 parts make 480.
  state.counters["parts"] = kRigs * 12;
}
BENCHMARK(BM_Evaluate40Rigs)->Unit(benchmark::kMicrosecond);

// The same inside whole headless frames of the world.
void BM_Frame40Rigs(benchmark::State& state) {
  // Warmed up like the benchmark above, but through World::Frame, so the frame's other work warms
  // up as well.
  Rigs rigs;
  long frame = 0;
  for (; frame < 240; ++frame) {
    rigs.Drive(frame);
    rigs.world->Frame(1.0f / 60);
  }
  const long before = gAllocations.load();
  long frames = 0;
  for (auto _ : state) {
    rigs.Drive(frame++);
    rigs.world->Frame(1.0f / 60);
    ++frames;
  }
  // Covers allocations made anywhere in the frame, not just in the animation system; a difference
  // from the other benchmark points to the rest of the frame.
  state.counters["allocs/frame"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_Frame40Rigs)->Unit(benchmark::kMicrosecond);

}  // namespace
