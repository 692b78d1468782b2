#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Json.h"

namespace uigen {

// The toolkit's gallery: its currency with a counter, two items bought level by level with it,
// their item-icon progress bars, a progress bar with a label, its save store and its start-up
// component, on a framework root of their own. Nothing of the match uses these pieces; here
// they can be seen and tried.
struct ToolkitGallery {
  static constexpr const char* kAsset = "scenes/toolkit.scene.json";

  static engine::Json Build();
  static std::string Text();
  static void Write(const std::filesystem::path& assets);
};

}  // namespace uigen
