/*
 * Saves images as PNG in a temporary folder and reads them back, and checks that files of the
 * wrong kind are refused with an error naming the file.
 */
#include <gtest/gtest.h>

#include "engine/core/Image.h"
#include "engine/core/LoadError.h"
#include "support/TempDir.h"

using engine::Image;

TEST(Image, Gray16PngRoundTripsEverySample) {
  TempDir dir;
  std::vector<std::uint16_t> samples;
  // The last value is 770 * 85 = 65450, so the samples cover nearly the whole range without
  // repeating, and losing either byte would show.
  for (int i = 0; i < 257 * 3; ++i)
    samples.push_back(static_cast<std::uint16_t>(i * 85 % 65536));
  const auto file = dir.path() / "h.png";
  Image::FromGray16(257, 3, samples).SaveGray16Png(file);
  const Image back = Image::LoadGray16(file);
  EXPECT_EQ(back.width(), 257);
  EXPECT_EQ(back.height(), 3);
  EXPECT_EQ(back.gray16(), samples);
}

TEST(Image, WrongFilesNameThemselves) {
  TempDir dir;
  const auto rgba = dir.path() / "rgba.png";
  Image(4, 4).SavePng(rgba);
  const auto text = dir.Write("text.png", "not an image");
  // The first file is a valid PNG that isn't 16-bit grey, the second no image, the third absent.
  for (const auto& file : {rgba, text, dir.path() / "missing.png"}) {
    try {
      Image::LoadGray16(file);
      ADD_FAILURE() << file;
    } catch (const engine::LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(file.filename().string()), std::string::npos)
          << e.what();
    }
  }
  EXPECT_THROW(Image::LoadRgba(text), engine::LoadError);
  EXPECT_EQ(Image::LoadRgba(rgba).width(), 4);
}
