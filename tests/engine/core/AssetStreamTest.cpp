/*
 * Checks asset reading against files on disk: the shipped assets folder for the first two tests, a
 * temporary folder for the last. Bytes from AssetStream are compared with a plain ifstream read,
 * and assets found through an empty root are compared with the same ones found through
 * FLAGFALL_ASSETS_DIR. The last test drives reads that must fail and looks for the file's path and
 * the reason in the LoadError text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/AssetStream.h"
#include "engine/core/Image.h"
#include "engine/core/LoadError.h"
#include "engine/scene/Assets.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using engine::AssetStream;

namespace {

// Stream-buffer iterators copy the raw bytes without skipping whitespace, and binary mode keeps
// line endings as stored. A file that fails to open gives an empty vector, not an error.
std::vector<std::uint8_t> ReadWithStdio(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The current folder for one scope.
class InFolder {
 public:
  // The old folder is saved before the change. The current folder belongs to the whole process, so
  // relative paths on every thread are affected until the destructor restores it.
  explicit InFolder(const fs::path& folder) : _before(fs::current_path()) {
    fs::current_path(folder);
  }
  ~InFolder() { fs::current_path(_before); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  fs::path _before;
};

}  // namespace

TEST(AssetStream, ReadsEveryShippedAssetWhole) {
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(FLAGFALL_ASSETS_DIR)) {
    if (!entry.is_regular_file()) continue;
    SCOPED_TRACE(entry.path().string());
    ASSERT_TRUE(AssetStream::Exists(entry.path()));
    EXPECT_EQ(AssetStream::ReadBytes(entry.path()), ReadWithStdio(entry.path()));
    ++files;
  }
  // Guards against a wrong or nearly empty folder, where the loop would pass with little or
  // nothing compared.
  EXPECT_GT(files, 100);
}

// A phone reads its assets by paths relative to the APK's assets folder: an assets root that
// is a relative path (here the empty one, from inside the folder) must load as an absolute one.
TEST(AssetStream, AssetsUnderARelativeRootLoadAsUnderAnAbsoluteOne) {
  // The expected values are read before the current folder changes.
  const engine::Assets absolute(FLAGFALL_ASSETS_DIR);
  const engine::Json build = absolute.ReadJson("build.json");
  const int iconWidth = engine::Image::LoadRgba(absolute.Resolve("icons/reticle_dot.png")).width();

  const InFolder inAssets(FLAGFALL_ASSETS_DIR);
  const engine::Assets relative("");
  EXPECT_TRUE(relative.Exists("build.json"));
  EXPECT_FALSE(relative.Exists("scenes")) << "a folder is not an asset";
  EXPECT_FALSE(relative.Exists("no/such.json"));
  EXPECT_EQ(relative.ReadJson("build.json"), build);
  EXPECT_EQ(engine::Image::LoadRgba(relative.Resolve("icons/reticle_dot.png")).width(), iconWidth);
}

TEST(AssetStream, AFileThatCannotBeReadWholeNamesItselfAndWhy) {
  TempDir dir;
  const fs::path file = dir.Write("sounds/short.wav", "RIFF1234");
  fs::create_directories(dir.path() / "folder.json");
  struct Case {
    const char* name;
    fs::path file;
    void (*read)(const fs::path&);
    const char* why;
  };
  const Case cases[] = {
      {"missing", dir.path() / "missing.json", [](const fs::path& f) { AssetStream::ReadText(f); },
       "missing asset"},
      {"a folder", dir.path() / "folder.json", [](const fs::path& f) { AssetStream::ReadBytes(f); },
       "a folder, not a file"},
      {"shorter than asked", file,
       [](const fs::path& f) {
         AssetStream stream(f);
         // The file holds 8 bytes, so this asks for 8 + 4 = 12 and the read runs out after 8.
         std::vector<char> bytes(stream.size() + 4);
         stream.Read(bytes.data(), bytes.size());
       },
       "cut short: read 8 of 12 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.read(c.file);
      ADD_FAILURE() << "read without an error";
    } catch (const engine::LoadError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(c.file.string()), std::string::npos) << what;
      EXPECT_NE(what.find(c.why), std::string::npos) << what;
    }
  }
  EXPECT_EQ(AssetStream::ReadText(file), "RIFF1234");
}
