/*
 * Loads a reflected struct from a JSON file by name, and checks that a bad or missing file raises
 * a LoadError.
 */
#include "engine/storage/SettingsAsset.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/TempDir.h"

namespace {

struct Audio {
  float Volume = 1;
  bool Muted = false;
  FLAGFALL_REFLECT(Audio, void, Volume, Muted)
};

TEST(SettingsAsset, LoadsByNameAndRejectsWhatIsNotARecord) {
  TempDir dir;
  engine::Assets assets(dir.path());
  // Muted is left out on purpose of the file's text: an absent field is accepted, whereas an
  // unknown one is an error below.
  dir.Write("settings/Audio.json", R"({"Volume": 0.25})");
  EXPECT_EQ(engine::SettingsAsset::Load<Audio>(assets, "Audio").Volume, 0.25f);

  const std::pair<const char*, const char*> broken[] = {
      {R"({"Volume": "loud"})", "'Volume'"},
      {R"({"Volum": 1})", "unknown field 'Volum'"},
      {R"({"Volume": 1,})", "malformed JSON"},
  };
  // Every round rewrites the same file under the same Assets, so a result kept from an earlier
  // round would show the wrong mention.
  for (const auto& [text, mention] : broken) {
    dir.Write("settings/Broken.json", text);
    try {
      engine::SettingsAsset::Load<Audio>(assets, "Broken");
      ADD_FAILURE() << text;
    } catch (const engine::LoadError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("Broken.json"), std::string::npos) << message;
      EXPECT_NE(message.find(mention), std::string::npos) << message;
    }
  }
  EXPECT_THROW(engine::SettingsAsset::Load<Audio>(assets, "Missing"), engine::LoadError);
}

}  // namespace
