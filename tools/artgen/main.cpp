// artgen: writes the game's generated art under an assets folder (the repository's by default).
#include <cstdio>
#include <exception>

#include "ArtGenerator.h"

int main(int argc, char** argv) {
  try {
    const std::filesystem::path out = argc > 1 ? argv[1] : FLAGFALL_ASSETS_DIR;
    const auto files = engine::GenerateArt(out);
    std::printf("artgen: wrote %zu files under %s\n", files.size(), out.string().c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "artgen: %s\n", e.what());
    return 1;
  }
}
