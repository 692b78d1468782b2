#include <gtest/gtest.h>

#include "BootScene.h"
#include "ToolkitGallery.h"
#include "engine/core/JsonFile.h"

namespace {

// The committed boot scene is what the generator makes now: a change to a screen must come
// with the regenerated scene (run `uigen`, which writes into the repository's assets).
TEST(CommittedScenes, MatchTheGenerator) {
  const std::filesystem::path file =
      std::filesystem::path(FLAGFALL_ASSETS_DIR) / uigen::BootScene::kAsset;
  EXPECT_TRUE(engine::JsonFile::ReadText(file) == uigen::BootScene::Text())
      << file << " is stale: run uigen";
  const std::filesystem::path gallery =
      std::filesystem::path(FLAGFALL_ASSETS_DIR) / uigen::ToolkitGallery::kAsset;
  EXPECT_TRUE(engine::JsonFile::ReadText(gallery) == uigen::ToolkitGallery::Text())
      << gallery << " is stale: run uigen";
}

}  // namespace
