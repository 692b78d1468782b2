#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Json.h"

namespace uigen {

// The boot scene: the framework root with its installers, one object per game state with the
// systems of that state, and the screen manager with every screen of the game.
struct BootScene {
  static constexpr const char* kAsset = "scenes/boot.scene.json";

  static engine::Json Build();
  // The file's text, byte for byte as committed.
  static std::string Text();
  // Writes it under an assets folder.
  static void Write(const std::filesystem::path& assets);
};

}  // namespace uigen
