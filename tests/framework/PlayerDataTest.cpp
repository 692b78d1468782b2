/*
 * Checks how the player record is written to the key-value store and read back. Loading starts
 * from a default record and lays the stored text over it, so the tests store a text, load it and
 * compare fields, warnings and store entries. Text that cannot be used in full is also copied to a
 * second entry, and the original entry stays until the next save. The last test takes the whole
 * path through start-up and SaveGame over two worlds that share a data folder.
 */
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/PlayerData.h"
#include "framework/SaveExtension.h"

using Velmor::PlayerData;
using Velmor::SaveExtension;

namespace {

// The exact text of a default record, compared character by character. Changing a default, adding
// a field or reordering fields changes it, and so does the number format: floats keep a decimal
// part (2.0) while integers have none (30).
constexpr const char* kFreshText =
    R"({"ResourcesCounts":[],"UnlockableItemsData":[],"UpgradableItemsData":[],)"
    R"("LoadLevelSettings":{"assaultMode":false,"noVehicles":false,"victoryScore":50,)"
    R"("botsCount":20,"botTeamBalance":0.5,"spawnTime":5},)"
    R"("GameSettings":{"Sensitivity":2.0,"InversionY":true,"HitsIndication":true,)"
    R"("AutoReload":true,"FieldOfView":40.0,"Volume":1.0,"GraphicQuality":0.6,)"
    R"("RenderDistance":30,"HDR":false,"SmallBuildings":false,"HitEffects":false,)"
    R"("TouchControls":0,"TouchLookHorizontal":1.0,"TouchLookVertical":1.0,"GyroAiming":0,)"
    R"("TouchLeftHanded":false,"TouchLayout":[]},)"
    R"("Weapons":[0,0,0,0],"WeaponsMaxAmmo":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]})";

class SavedRecord : public ::testing::Test {
 protected:
  engine::KeyValueStore& store() { return w->prefs(); }
  // Goes through the store, not just the parser, so a load may also leave a copy under
  // saveKey.unreadable and warnings in the world's log.
  PlayerData LoadStored(const std::string& text) {
    store().SetString("saveKey", text);
    return SaveExtension::Load(store(), "saveKey", PlayerData{}, w->log());
  }
  TestWorld w;
};

TEST_F(SavedRecord, AFreshRecordIsStoredAsTheGoldenText) {
  SaveExtension::Save(store(), PlayerData{}, "saveKey");
  EXPECT_EQ(store().GetString("saveKey").value_or(""), kFreshText);
}

// A missing key or a value of the wrong type leaves the default of that field alone, and its
// neighbours are still read. Nested records are merged field by field, but a list is replaced
// whole: two stored capacities give a list of two, not seventeen with two changed.
TEST_F(SavedRecord, StoredTextsOverwriteOnlyWhatTheyHoldAndRight) {
  struct Case {
    const char* what;
    const char* text;
    void (*check)(const PlayerData&);
  };
  const Case cases[] = {
      {"no GameSettings", R"({"Weapons":[1,2,0,1],"LoadLevelSettings":{"botsCount":8}})",
       [](const PlayerData& p) {
         EXPECT_EQ(p.GameSettings.Sensitivity, 2);
         EXPECT_TRUE(p.GameSettings.InversionY);
         EXPECT_EQ(p.GameSettings.GraphicQuality, 0.6f);
         EXPECT_EQ(p.Weapons, (std::vector<int>{1, 2, 0, 1}));
         EXPECT_EQ(p.LoadLevelSettings.botsCount, 8);
         EXPECT_EQ(p.LoadLevelSettings.victoryScore, 50) << "a nested record field by field";
       }},
      {"unknown keys", R"({"Coins":12,"GameSettings":{"Volume":0.25,"Brightness":3}})",
       [](const PlayerData& p) {
         EXPECT_EQ(p.GameSettings.Volume, 0.25f);
         EXPECT_EQ(p.WeaponsMaxAmmo.size(), 17u);
       }},
      {"wrong types",
       R"({"LoadLevelSettings":{"victoryScore":"many","spawnTime":9},"Weapons":"none",)"
       R"("GameSettings":{"HDR":true}})",
       [](const PlayerData& p) {
         EXPECT_EQ(p.LoadLevelSettings.victoryScore, 50);
         EXPECT_EQ(p.LoadLevelSettings.spawnTime, 9);
         EXPECT_EQ(p.Weapons, (std::vector<int>{0, 0, 0, 0}));
         EXPECT_TRUE(p.GameSettings.HDR);
       }},
      {"another capacity length", R"({"WeaponsMaxAmmo":[30,60],"ResourcesCounts":[4,5]})",
       [](const PlayerData& p) {
         EXPECT_EQ(p.WeaponsMaxAmmo, (std::vector<int>{30, 60}));
         EXPECT_EQ(p.ResourcesCounts, (std::vector<int>{4, 5}));
       }},
      {"item lists",
       R"({"UnlockableItemsData":[{"Id":13,"RewardsCount":2,"IsUnlocked":true}],)"
       R"("UpgradableItemsData":[{"Id":3,"UpgradeLevel":4}]})",
       [](const PlayerData& p) {
         ASSERT_EQ(p.UnlockableItemsData.size(), 1u);
         EXPECT_EQ(p.UnlockableItemsData[0].Id, 13);
         EXPECT_TRUE(p.UnlockableItemsData[0].IsUnlocked);
         ASSERT_EQ(p.UpgradableItemsData.size(), 1u);
         EXPECT_EQ(p.UpgradableItemsData[0].UpgradeLevel, 4);
       }},
  };
  // The cases can share one store because each overwrites the entry and each load begins with a
  // new default record.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.check(LoadStored(c.text));
  }
}

// A cut-off object is unreadable, and so is valid JSON whose top level is a list. The load then
// gives a plain default record.
TEST_F(SavedRecord, UnreadableTextIsKeptAsideAndTheEntryLeftUntilTheNextSave) {
  for (const char* text : {R"({"Weapons":[1,2)", "[1,2,3]", ""}) {
    SCOPED_TRACE(text);
    engine::LogCapture log(w->log());
    const PlayerData loaded = LoadStored(text);
    EXPECT_EQ(engine::JsonRecord::Write(loaded), engine::JsonRecord::Write(PlayerData{}));
    // The fallback "?" is none of the stored texts, so a missing entry fails the comparison.
    EXPECT_EQ(store().GetString("saveKey.unreadable").value_or("?"), text);
    EXPECT_EQ(store().GetString("saveKey").value_or("?"), text);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  }
  SaveExtension::Save(store(), PlayerData{}, "saveKey");
  EXPECT_EQ(store().GetString("saveKey").value_or(""), kFreshText) << "the next save replaces it";
}

// An integer outside its range is moved to the nearest bound: 1000 seconds becomes 30, a score of
// -5 becomes 10. A number too large for a float (about 3.4e38), like 1e39, has no useful nearest
// value, so the field keeps its default, as it does for text in place of a number.
TEST_F(SavedRecord, OutOfRangeAndNonFiniteValuesAreBadFieldsAndTheStoredTextIsKept) {
  const std::string text =
      R"({"LoadLevelSettings":{"botsCount":2147483647,"victoryScore":-5,"spawnTime":1000,)"
      R"("botTeamBalance":1e39},"GameSettings":{"Volume":1e300,"Sensitivity":-1e39,)"
      R"("FieldOfView":"wide"},"Weapons":[1,2,0,1]})";
  engine::LogCapture log(w->log());
  const PlayerData loaded = LoadStored(text);
  const Velmor::LoadLevelSettings& match = loaded.LoadLevelSettings;
  EXPECT_EQ(match.botsCount, Velmor::LoadLevelSettings::kMaxBotsCount);
  EXPECT_EQ(match.victoryScore, Velmor::LoadLevelSettings::kMinVictoryScore);
  EXPECT_EQ(match.spawnTime, Velmor::LoadLevelSettings::kMaxSpawnTime);
  EXPECT_EQ(match.botTeamBalance, 0.5f);
  EXPECT_EQ(loaded.GameSettings.Volume, 1);
  EXPECT_EQ(loaded.GameSettings.Sensitivity, 2);
  EXPECT_EQ(loaded.GameSettings.FieldOfView, 40);
  EXPECT_EQ(loaded.Weapons, (std::vector<int>{1, 2, 0, 1})) << "good fields are read";

  // Three integers out of range, three floats too large and one text where a number belongs make
  // seven; setting the text aside adds no warning of its own.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 7) << "one a bad field";
  for (const char* said :
       {"botsCount': 2147483647 is outside 0..40; 40 is used",
        "victoryScore': -5 is outside 10..300; 10 is used",
        "spawnTime': 1000 is outside 1..30; 30 is used", "1e+39", "1e+300", "-1e+39", "\"wide\""})
    EXPECT_TRUE(log.Contains(said)) << said;

  // The next save writes the corrected values over the entry, so the player's original text would
  // be lost without this copy.
  EXPECT_EQ(store().GetString("saveKey.unreadable").value_or("?"), text) << "kept before a save";
  const std::string mended = SaveExtension::ToText(loaded);
  PlayerData again;
  const auto reread = SaveExtension::FromText(mended, again);
  // Corrected values lie within their ranges, so a second reading finds nothing to correct.
  // Otherwise every later start would warn again.
  EXPECT_TRUE(reread.ok && reread.problems.empty());
  EXPECT_EQ(SaveExtension::ToText(again), mended) << "the record reads back as itself";
  SaveExtension::Save(store(), loaded, "saveKey");
  EXPECT_EQ(store().GetString("saveKey").value_or(""), mended);
  EXPECT_EQ(store().GetString("saveKey.unreadable").value_or("?"), text);
}

// The value is 10 MiB long. The first text is well formed with a wrong type, the second breaks off
// inside the string, so both the warning for a field and the one for a whole text are held to a
// short quotation.
TEST_F(SavedRecord, WarningsQuoteLittleOfAHugeValue) {
  const std::string huge(10 << 20, 'x');
  for (const std::string& text : {R"({"GameSettings":{"Volume":")" + huge + R"("}})",
                                  R"({"GameSettings":{"Volume":")" + huge}) {
    // The trace is cut as well, or a failure would print the whole text.
    SCOPED_TRACE(text.substr(0, 30));
    engine::LogCapture log(w->log());
    LoadStored(text);
    // Without at least one line the loop below would pass while checking nothing.
    ASSERT_GE(log.lines().size(), 1u);
    for (const auto& line : log.lines())
      EXPECT_LT(line.text.size(), 600u) << line.text.substr(0, 600);
    EXPECT_TRUE(log.Contains("xxxxxxxxxx"));
    EXPECT_EQ(store().GetString("saveKey.unreadable").value_or("?"), text) << "kept whole";
  }
}

// The whole path: start-up loads, the game changes the record, SaveGame writes it, and a
// new process over the same data folder reads it back.
TEST(SavingAcrossRuns, ASavedRecordReadsBackAfterARestart) {
  // Declared outside run, so the folder outlives both worlds and is all that the second run shares
  // with the first.
  TempDir data;
  auto run = [&](auto&& body) {
    TestWorld w;
    engine::World::Options options;
    options.assetsDir = w.assets.path();
    options.dataDir = data.path();
    options.consoleLog = false;
    // Replaces the world that TestWorld made with one over the shared data folder. This must come
    // before types are registered and objects created, which would otherwise go to the discarded
    // world.
    w.world = std::make_unique<engine::World>(options);
    Velmor::RegisterFrameworkTypes(*w);
    engine::GameObject& root = w->CreateGameObject("Game");
    auto& bootstrap = root.AddComponent<Velmor::Bootstrap>();
    auto& states = root.AddComponent<Velmor::GameStateInstaller>();
    states.firstGameState = Velmor::GameStateID::Menu;
    root.AddComponent<Velmor::PlayerDataInstaller>();
    w->CreateGameObject("Menu", &root.transform()).AddComponent<Velmor::GameStateComponent>().id =
        Velmor::GameStateID::Menu;
    // Start-up loads the record in this frame, so the body may use PlayerData() only afterwards.
    w.Frames(1);
    body(*w, bootstrap);
  };
  run([](engine::World& world, Velmor::Bootstrap& bootstrap) {
    EXPECT_FALSE(world.prefs().HasKey("saveKey")) << "nothing is stored before a save";
    PlayerData& p = *bootstrap.PlayerData();
    p.GameSettings.Sensitivity = 3.5f;
    p.GameSettings.InversionY = false;
    p.LoadLevelSettings.botTeamBalance = 0.3f;
    p.Weapons = {1, 0, 2, 0};
    p.WeaponsMaxAmmo[4] = 120;
    bootstrap.SaveGame();
  });
  run([](engine::World& world, Velmor::Bootstrap& bootstrap) {
    const PlayerData& p = *bootstrap.PlayerData();
    EXPECT_EQ(p.GameSettings.Sensitivity, 3.5f);
    EXPECT_FALSE(p.GameSettings.InversionY);
    EXPECT_EQ(p.LoadLevelSettings.botTeamBalance, 0.3f);
    EXPECT_EQ(p.Weapons, (std::vector<int>{1, 0, 2, 0}));
    EXPECT_EQ(p.WeaponsMaxAmmo[4], 120);
    EXPECT_TRUE(p.ResourcesCounts.empty());
    // The float 0.3 is written in its short form, not as 0.30000001192..., and still reads back as
    // the same float.
    EXPECT_NE(world.prefs().GetString("saveKey").value_or("").find(R"("botTeamBalance":0.3,)"),
              std::string::npos);
  });
}

}  // namespace
