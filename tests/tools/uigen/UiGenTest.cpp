#include <gtest/gtest.h>

#include "BootScene.h"
#include "engine/core/JsonFile.h"

namespace {

// The committed boot scene is what the generator makes now: a change to a screen must come
// with the regenerated scene (run `uigen`, which writes into the repository's assets).
TEST(CommittedBootScene, MatchesTheGenerator) {
  const std::filesystem::path file =
      std::filesystem::path(FLAGFALL_ASSETS_DIR) / uigen::BootScene::kAsset;
  EXPECT_TRUE(engine::JsonFile::ReadText(file) == uigen::BootScene::Text())
      << file << " is stale: run uigen";
}

}  // namespace
