/*
 * Loads sprites through the world's assets: a sheet's JSON names an image and a pixel rectangle,
 * which becomes texture coordinates, and a missing image or a rectangle that does not fit ends in
 * a LoadError.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/core/Image.h"
#include "engine/core/LoadError.h"
#include "engine/ui/Sprite.h"

using namespace engine;

namespace {

TEST(Sprite, MissingImagesNameTheFile) {
  UiScene s;
  EXPECT_THAT([&] { s.world->assets().Load<Sprite>("sprites/Missing.png"); },
              testing::ThrowsMessage<LoadError>(testing::HasSubstr("sprites/Missing.png")));
  // Here the JSON is found but its image is not, so the error has to name the image.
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
  // In the 8 x 4 picture, x runs from 2 to 6, giving 2/8 and 6/8, and rows 1 to 3 give 1/4 and
  // 3/4. Bad.json reaches 6 + 4 = 10, past the width.
  const auto sprite = s.world->assets().Load<Sprite>("sprites/Icon.json");
  EXPECT_FLOAT_EQ(sprite->u0(), 0.25f);
  EXPECT_FLOAT_EQ(sprite->u1(), 0.75f);
  EXPECT_FLOAT_EQ(sprite->vTop(), 0.25f);
  EXPECT_FLOAT_EQ(sprite->vBottom(), 0.75f);
  EXPECT_THROW(s.world->assets().Load<Sprite>("sprites/Bad.json"), LoadError);
}

}  // namespace
