// The flagfall executable: reads the command line, creates the platform and runs the boot
// scene (or the scene it was given) until it quits or a limit is reached.
// On Android SDL_main.h renames main to SDL_main, which SDL's activity calls; elsewhere it
// changes nothing.
#include <SDL2/SDL_main.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>

#include "Source/Scripts/AdsSettings.h"
#include "Source/Scripts/BattlefieldTypes.h"
#include "Source/Scripts/MatchTypes.h"
#include "app/Autoplay.h"
#include "app/CameraPath.h"
#include "app/CommandLine.h"
#include "app/InputRecorder.h"
#include "app/Platform.h"
#include "app/PointerBridge.h"
#include "app/RenderStats.h"
#include "app/RunSummary.h"
#include "app/SoakRun.h"
#include "app/UiClicker.h"
#include "engine/ads/AdsModule.h"
#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/LoadError.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputSystem.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/network/NetworkModule.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/World.h"
#include "engine/terrain/TerrainModule.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiModule.h"
#include "framework/FrameworkTypes.h"

namespace {

// Finds the assets folder in order of preference: the option as given, without a check, then
// "assets" beside the running executable, then the path compiled in.
std::filesystem::path FindAssets(const CommandLine& c, const char* argv0) {
  if (!c.assetsDir.empty()) return c.assetsDir;
  // Next to the executable when installed, else the source tree it was built from; in the
  // phone build that is the empty root, under which SDL's streams read the APK's assets.
  std::error_code ec;
  // The overload with an error code does not throw, so a system without /proc falls through to the
  // compiled-in path.
  const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
  if (!ec && std::filesystem::is_directory(exe.parent_path() / "assets"))
    return exe.parent_path() / "assets";
  (void)argv0;
  return FLAGFALL_ASSETS_DIR;
}

int Run(const CommandLine& c, const char* argv0) {
  engine::World::Options options;
  options.assetsDir = FindAssets(c, argv0);
  options.dataDir = c.dataDir;
  options.seed = c.seedGiven ? c.seed : 1;
  engine::World world(options);
  if (!c.logFile.empty()) world.log().SetFile(c.logFile);
  for (const std::string& warning : c.warnings)
    world.log().Warning("{}", warning);
  const bool window = !c.headless && !c.offscreen;
  // Input first: in a window it owns SDL's event pump, which the renderer's window needs.
  engine::InputSystem& input =
      engine::InstallInput(world, {.devices = window, .mouseAsTouch = c.touch});
  if (!c.inputScript.empty()) input.LoadScript(c.inputScript);
  Platform platform(world, c);
  engine::InstallTerrain(world);
  engine::InstallNavigation(world);
  engine::InstallUi(world);
  engine::InstallAudio(world, {.silent = !window});
  engine::InstallAnimation(world);
  engine::InstallNetwork(world);
  // Headless, an advertisement plays out by itself unless asked; elsewhere a placeholder is
  // watched.
  engine::InstallAds(world, {.drawn = window || c.offscreen || c.adsWatched,
                             .closeEarly = c.adsCloseEarly,
                             .seed = options.seed});
  if (!c.adsSite.empty())
    world.assets().OverrideSetting(AdsSettings::kAsset, "GLOBAL_SITE_LINK", c.adsSite);
  if (!c.adsCa.empty())
    world.assets().OverrideSetting(AdsSettings::kAsset, "CertificateAuthority",
                                   std::filesystem::absolute(c.adsCa).string());
  engine::EventSystem& events = *world.GetSubsystem<engine::EventSystem>();
  const PointerBridge pointers(input, events);
  UiClicker clicker(world, events);
  // On a touch screen a person taps the screens' buttons too.
  if (c.touch) clicker.UseFingers(input);
  // A script's click on an element that is not there stops the run, naming the element.
  const engine::EventToken clicks =
      input.scriptClick.Add([&clicker](const std::string& name) { clicker.Click(name); });
  std::optional<InputRecorder> recorder;
  if (!c.recordInput.empty()) recorder.emplace(world, input, events, clicker, c.recordInput);
  Velmor::RegisterFrameworkTypes(world);
  RegisterBattlefieldTypes(world);
  RegisterMatchTypes(world);
  std::optional<Autoplay> autoplay;
  if (c.autoplay) autoplay.emplace(world, c, clicker);
  std::optional<RunSummary> summary;
  if (c.summary) summary.emplace(world);
  std::optional<SoakRun> soak;
  if (c.soak) soak.emplace(c.victoryScore);
  std::optional<RenderStats> renderStats;
  if (platform.renderer().drawing() && (c.stats || c.summary)) renderStats.emplace(c.stats);
  std::optional<CameraPath> cameraPath;
  if (!c.cameraPath.empty()) cameraPath = CameraPath::Load(c.cameraPath);

  if (c.scene.empty())
    world.LoadSceneNow(0);
  else
    world.LoadSceneNow(c.scene);

  long frames = 0;
  while (!world.quitRequested()) {
    if (c.frames && frames >= *c.frames) break;
    if (c.maxGameSeconds && world.time().time >= *c.maxGameSeconds) break;
    float frameTime = platform.NextFrameTime();
    // A recorded session steps the game as it was played.
    if (const auto recorded = input.ScriptFrameTime(world.time().frameCount + 1))
      frameTime = *recorded;
    if (cameraPath) {
      cameraPath->Place(world);
      // The path's warm-up (loading, the first uploads) is left out of the figures.
      if (renderStats && world.time().time < cameraPath->start()) renderStats->Reset();
    }
    const auto frameStart = std::chrono::steady_clock::now();
    world.Frame(frameTime);
    ++frames;
    if (renderStats)
      renderStats->Observe(
          platform.renderer(),
          std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count(),
          world.time().time, world.log());
    if (summary) summary->Observe(world);
    if (soak) soak->Observe(world, std::cout);
    if (autoplay) {
      autoplay->Tick();
      if (autoplay->finished()) break;
    }
    if (platform.AfterFrame()) break;
  }
  world.log().Info("Stopped after {} frames, {:.2f} s of game time", frames, world.time().time);
  if (renderStats && c.stats) renderStats->LogTotal(world.log());
  if (summary)
    summary->Print(world, frames, options.seed, renderStats ? &*renderStats : nullptr, std::cout);
  if (recorder) recorder->Write();
  input.scriptClick.Remove(clicks);
  return 0;
}

}  // namespace

// Exit codes: 0 after a normal run, help or version, 1 when the run fails and 2 for a bad command
// line.
int main(int argc, char** argv) {
  CommandLine c;
  try {
    c = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& e) {
    // Usage goes to stderr here, but to stdout when it was asked for.
    std::fprintf(stderr, "flagfall: %s\n%s", e.what(), CommandLine::Usage());
    return 2;
  }
  if (c.help) {
    std::fputs(CommandLine::Usage(), stdout);
    return 0;
  }
  if (c.version) {
    std::printf("flagfall %s\n", FLAGFALL_VERSION);
    return 0;
  }
  try {
    // Exceptions leaving Run have already destroyed the world and its modules when the handlers
    // print.
    return Run(c, argv[0]);
  } catch (const engine::LoadError& e) {
    std::fprintf(stderr, "flagfall: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "flagfall: %s\n", e.what());
    return 1;
  }
}
