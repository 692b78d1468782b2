#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Writes every generated asset (meshes, materials, prefabs, animator controllers and clips,
// sounds, icons and the gallery scene) under `assetsDir` and returns their asset paths.
// The same bytes on every run: nothing depends on the clock, the machine or a random seed.
std::vector<std::string> GenerateArt(const std::filesystem::path& assetsDir);

}  // namespace engine
