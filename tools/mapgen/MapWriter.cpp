/*
 * Turns one recipe into files. The generator runs once, and the heightmap, picture, layout and
 * scene all come from that single result, so they describe the same terrain and objects.
 */
#include "MapWriter.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <vector>

#include "MapGenerator.h"
#include "MapPicture.h"
#include "MapScene.h"
#include "engine/core/Image.h"

// Writes the map's heightmap, picture and layout under out/maps/<name>/ and its scene under
// out/scenes/<name>.scene.json: `out` is the assets folder.
void MapWriter::Write(const MapRecipe& recipe, const std::filesystem::path& out,
                      const engine::Json& catalog) {
  const auto result = MapGenerator::Generate(recipe);
  const std::string assetDir = "maps/" + recipe.name;
  const auto dir = out / assetDir;
  std::filesystem::create_directories(dir);
  const Heightfield& h = result.terrain;
  std::vector<std::uint16_t> samples(std::size_t(h.samples()) * h.samples());
  for (int z = 0; z < h.samples(); ++z)
    for (int x = 0; x < h.samples(); ++x) {
      // Heights are stored as a share of heightScale, so a reader needs the same scale to get them
      // back; values outside 0 to heightScale flatten to the ends.
      const float v = std::clamp(h.at(x, z) / recipe.heightScale, 0.0f, 1.0f);
      // Adding a half rounds to the nearest step: v = 0.5 gives 32768, and v = 1 gives 65535.5,
      // which truncates to 65535 and still fits 16 bits.
      samples[std::size_t(z) * h.samples() + x] = static_cast<std::uint16_t>(v * 65535.0f + 0.5f);
    }
  engine::Image::FromGray16(h.samples(), h.samples(), std::move(samples))
      .SaveGray16Png(dir / "heightmap.png");
  MapPicture::Render(h, result.layout, 1024).SavePng(dir / "picture.png");
  std::ofstream(dir / "layout.json") << result.layout.ToJson().dump(1) << "\n";
  std::filesystem::create_directories(out / "scenes");
  std::string sceneName = recipe.name;
  // The scene file alone is in lower case; the maps folder keeps the name as written.
  for (auto& c : sceneName)
    c = char(std::tolower(c));
  std::ofstream(out / "scenes" / (sceneName + ".scene.json"))
      << MapScene::Write(MapScene::Build(result.layout, catalog, assetDir));
  std::printf(
      "mapgen: %s: %zu buildings, %zu small buildings, %zu props, %zu trees, highest %.1f m\n",
      recipe.name.c_str(), result.layout.buildings.size(), result.layout.smallBuildings.size(),
      result.layout.props.size(), result.layout.trees.size(), h.MaxHeight());
}
