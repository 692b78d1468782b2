#pragma once

#include <string_view>

#include "engine/scene/Reflect.h"

namespace engine {
class World;
}

namespace OrvessaStudio {

// The toolkit's settings asset, "Settings": whether the components' set-up checks report what
// their scene left out.
struct Settings {
  FLAGFALL_REFLECT(Settings, void, ShowWarnings)

  static constexpr const char* SETTINGS = "Settings";

  bool ShowWarnings = false;

  // Loaded once per world (a missing or broken asset is a LoadError naming it).
  static const Settings& Get(engine::World& world);
  // A set-up check's finding: an error line while ShowWarnings is set, else nothing. The
  // check never stops set-up.
  static void Warn(engine::World& world, std::string_view message);
};

}  // namespace OrvessaStudio
