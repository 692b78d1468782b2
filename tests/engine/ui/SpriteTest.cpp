#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/core/Image.h"
#include "engine/core/LoadError.h"
#include "engine/scene/Assets.h"
#include "engine/ui/Sprite.h"

using namespace engine;

namespace {

TEST(Sprite, MissingImagesNameTheFile) {
  UiScene s;
  EXPECT_THAT([&] { s.world->assets().Load<Sprite>("sprites/Missing.png"); },
              testing::ThrowsMessage<LoadError>(testing::HasSubstr("sprites/Missing.png")));
  s.world.assets.Write("sprites/Sheet.json",
                       R"({"image": "sprites/Gone.png", "rect": [0, 0, 4, 4]})");
  EXPECT_THAT([&] { s.world->assets().Load<Sprite>("sprites/Sheet.json"); },
              testing::ThrowsMessage<LoadError>(testing::HasSubstr("sprites/Gone.png")));
}

TEST(Sprite, SheetRectBecomesTextureCoordinates) {
  UiScene s;
  Image picture(8, 4);
  std::filesystem::create_directories(s.world.assets.path() / "sprites");
  picture.SavePng(s.world.assets.path() / "sprites/sheet.png");
  s.world.assets.Write("sprites/Icon.json",
                       R"({"image": "sprites/sheet.png", "rect": [2, 1, 4, 2]})");
  s.world.assets.Write("sprites/Bad.json",
                       R"({"image": "sprites/sheet.png", "rect": [6, 0, 4, 2]})");
  const auto sprite = s.world->assets().Load<Sprite>("sprites/Icon.json");
  EXPECT_FLOAT_EQ(sprite->u0(), 0.25f);
  EXPECT_FLOAT_EQ(sprite->u1(), 0.75f);
  EXPECT_FLOAT_EQ(sprite->vTop(), 0.25f);
  EXPECT_FLOAT_EQ(sprite->vBottom(), 0.75f);
  EXPECT_THROW(s.world->assets().Load<Sprite>("sprites/Bad.json"), LoadError);
}

// Entries of one sheet draw from one texture, so a screen built from a sheet batches.
TEST(Sprite, EntriesOfOneSheetShareTheirTexture) {
  UiScene s;
  std::filesystem::create_directories(s.world.assets.path() / "sprites");
  Image(8, 4).SavePng(s.world.assets.path() / "sprites/sheet.png");
  s.world.assets.Write("sprites/Left.json",
                       R"({"image": "sprites/sheet.png", "rect": [0, 0, 4, 4]})");
  s.world.assets.Write("sprites/Right.json",
                       R"({"image": "sprites/sheet.png", "rect": [4, 0, 4, 4]})");
  s.world.assets.Write("sprites/Loop.json", R"({"image": "sprites/Left.json"})");
  Assets& assets = s.world->assets();
  EXPECT_EQ(&assets.Load<Sprite>("sprites/Left.json")->texture(),
            &assets.Load<Sprite>("sprites/Right.json")->texture());
  EXPECT_EQ(&assets.Load<Sprite>("sprites/Left.json")->texture(),
            &assets.Load<Sprite>("sprites/sheet.png")->texture());
  EXPECT_THAT([&] { assets.Load<Sprite>("sprites/Loop.json"); },
              testing::ThrowsMessage<LoadError>(testing::HasSubstr("sprites/Loop.json")));
}

}  // namespace
