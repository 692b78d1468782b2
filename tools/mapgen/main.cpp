// mapgen: writes each map's heightmap and layout, deterministically, for the scene builder
// and the renderer of the map pictures.
//   mapgen --out ASSETS [--catalog FILE] [--map 1|2]
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MapWriter.h"
#include "engine/core/Image.h"
#include "engine/core/JsonFile.h"

namespace {}  // namespace

// Exit status 2 stands for a bad command line and 1 for a failure while reading or writing.
int main(int argc, char** argv) {
  std::filesystem::path out;
  // 0 selects both maps, which is also what atoi yields for text that is not a number.
  int only = 0;
  std::filesystem::path catalogFile;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that comes last without its value fails the bounds test and ends in the usage
    // branch.
    if (arg == "--out" && i + 1 < argc)
      out = argv[++i];
    else if (arg == "--map" && i + 1 < argc)
      only = std::atoi(argv[++i]);
    else if (arg == "--catalog" && i + 1 < argc)
      catalogFile = argv[++i];
    else {
      std::fprintf(stderr, "usage: mapgen --out ASSETS [--catalog FILE] [--map 1|2]\n");
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: mapgen --out ASSETS [--catalog FILE] [--map 1|2]\n");
    return 2;
  }
  try {
    // Without --catalog an empty object is passed on. A given file is read before the first map is
    // written, so an unreadable one stops the run early.
    const engine::Json catalog =
        catalogFile.empty() ? engine::Json::object() : engine::JsonFile::Read(catalogFile);
    if (only == 0 || only == 1) MapWriter::Write(MapRecipe::Map1(), out, catalog);
    if (only == 0 || only == 2) MapWriter::Write(MapRecipe::Map2(), out, catalog);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mapgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
