// uigen: writes the boot scene (the framework root, the states and every screen) under an
// assets folder, the repository's by default.
//   uigen [ASSETS]
#include <cstdio>
#include <exception>
#include <filesystem>

#include "BootScene.h"

int main(int argc, char** argv) {
  try {
    const std::filesystem::path out = argc > 1 ? argv[1] : FLAGFALL_ASSETS_DIR;
    uigen::BootScene::Write(out);
    std::printf("uigen: wrote %s under %s\n", uigen::BootScene::kAsset, out.string().c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "uigen: %s\n", e.what());
    return 1;
  }
}
