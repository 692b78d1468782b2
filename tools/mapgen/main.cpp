// mapgen: writes each map's heightmap and layout, deterministically, for the scene builder
// and the renderer of the map pictures.
//   mapgen --out DIR [--map 1|2]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MapGenerator.h"
#include "MapPicture.h"
#include "engine/core/Image.h"

namespace {

void Write(const MapSpec& spec, const std::filesystem::path& out) {
  const auto result = MapGenerator::Generate(spec);
  const auto dir = out / spec.name;
  std::filesystem::create_directories(dir);
  const Heightfield& h = result.terrain;
  std::vector<std::uint16_t> samples(std::size_t(h.samples()) * h.samples());
  for (int z = 0; z < h.samples(); ++z)
    for (int x = 0; x < h.samples(); ++x) {
      const float v = std::clamp(h.at(x, z) / spec.heightScale, 0.0f, 1.0f);
      samples[std::size_t(z) * h.samples() + x] = static_cast<std::uint16_t>(v * 65535.0f + 0.5f);
    }
  engine::Image::FromGray16(h.samples(), h.samples(), std::move(samples))
      .SaveGray16Png(dir / "heightmap.png");
  MapPicture::Render(h, result.layout, 1024).SavePng(dir / "picture.png");
  std::ofstream(dir / "layout.json") << result.layout.ToJson().dump(1) << "\n";
  std::printf(
      "mapgen: %s: %zu buildings, %zu small buildings, %zu props, %zu trees, highest %.1f m\n",
      spec.name.c_str(), result.layout.buildings.size(), result.layout.smallBuildings.size(),
      result.layout.props.size(), result.layout.trees.size(), h.MaxHeight());
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out;
  int only = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc)
      out = argv[++i];
    else if (arg == "--map" && i + 1 < argc)
      only = std::atoi(argv[++i]);
    else {
      std::fprintf(stderr, "usage: mapgen --out DIR [--map 1|2]\n");
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: mapgen --out DIR [--map 1|2]\n");
    return 2;
  }
  try {
    if (only == 0 || only == 1) Write(MapSpec::Map1(), out);
    if (only == 0 || only == 2) Write(MapSpec::Map2(), out);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mapgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
