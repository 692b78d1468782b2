#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Presses one of SpawnCharacters' editor buttons on a scene file: loads the scene into a
// headless World with the game's types, runs the button on the component of one object, and
// writes exactly what the button changed back into the file.
class SpawnCharactersTool {
 public:
  enum class Button { Spawn, DestroyAll, SetHeights };

  struct Options {
    std::filesystem::path scene;
    std::string object;
    Button button = Button::Spawn;
    std::filesystem::path assetsDir = FLAGFALL_ASSETS_DIR;
  };

  // "spawn", "destroy-all", "set-heights".
  static std::optional<Button> ParseButton(std::string_view name);

  // Returns a line that says what changed. Throws std::runtime_error (engine::LoadError for a
  // scene that does not load, std::logic_error for a component that lacks what the button
  // needs) and then leaves the file as it was.
  static std::string Run(const Options& options);
};
