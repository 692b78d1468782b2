// Scene and prefab files: any bytes must load or stop with a LoadError, never crash, and a
// scene that loads must run a frame.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

#include "engine/core/JsonFile.h"
#include "engine/core/LoadError.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/rendering/RenderingModule.h"
#include "engine/scene/World.h"
#include "engine/ui/UiModule.h"

namespace {

// The static world is built on the first call and reused, so the modules are installed once and
// not for each input.
engine::World& FuzzWorld() {
  static const std::unique_ptr<engine::World> world = [] {
    engine::World::Options options;
    options.assetsDir = FLAGFALL_ASSETS_DIR;
    options.dataDir = std::filesystem::temp_directory_path() / "flagfall-fuzz";
    options.consoleLog = false;
    auto w = std::make_unique<engine::World>(options);
    engine::InstallRendering(*w, {});
    engine::InstallPhysics(*w);
    engine::InstallUi(*w);
    return w;
  }();
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::World& world = FuzzWorld();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto file = std::filesystem::temp_directory_path() / "flagfall-fuzz-scene.json";
  // Only LoadError counts as an accepted refusal; any other exception leaves the function and ends
  // the run.
  try {
    // Parsing comes first, so text that is not JSON stops before the disk is touched.
    const engine::Json json = engine::JsonFile::Parse(text, "fuzz");
    // The temporary stream is closed at the end of this statement, so the loader finds the whole
    // text on disk.
    std::ofstream(file, std::ios::binary) << text;
    world.LoadSceneNow(file.string());
    world.Frame(1.0f / 60);
  } catch (const engine::LoadError&) {
  }
  return 0;
}
