/*
 * Checks how the data folder is chosen and created: an explicit folder comes first, then
 * XDG_DATA_HOME, then HOME. ScopedEnv sets both variables for each case and puts the old values
 * back, so the cases do not depend on the machine or on one another.
 */
#include "engine/storage/PersistentDataPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/storage/StorageError.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
 public:
  // Keeps only the pointer to the name, which must outlive the object; the callers pass string
  // literals. The old value is copied before the change, since setenv and unsetenv may invalidate
  // what getenv returned.
  ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (_old)
      ::setenv(_name, _old->c_str(), 1);
    else
      ::unsetenv(_name);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* _name;
  // Holds nothing if the variable was unset before, in which case the destructor unsets it again.
  std::optional<std::string> _old;
};

TEST(PersistentDataPath, ChoosesAndCreatesTheFolder) {
  TempDir temp;
  const std::string root = temp.path().string();
  struct Case {
    const char* name;
    std::filesystem::path explicitFolder;
    std::optional<std::string> xdg, home;
    std::filesystem::path expected;
  };
  // An explicit folder is used as it is, while the other sources get "flagfall" appended.
  const Case cases[] = {
      {"explicit wins", temp.path() / "given" / "dir", root + "/xdg", root,
       temp.path() / "given" / "dir"},
      {"XDG_DATA_HOME", {}, root + "/xdg", root, temp.path() / "xdg" / "flagfall"},
      {"relative XDG is ignored",
       {},
       "relative/xdg",
       root + "/home",
       temp.path() / "home" / ".local" / "share" / "flagfall"},
      {"empty XDG is ignored",
       {},
       "",
       root + "/home2",
       temp.path() / "home2" / ".local" / "share" / "flagfall"},
      {"HOME",
       {},
       std::nullopt,
       root + "/home3",
       temp.path() / "home3" / ".local" / "share" / "flagfall"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    const ScopedEnv home("HOME", c.home);
    EXPECT_EQ(PersistentDataPath(c.explicitFolder), c.expected);
    // Every case expects a different folder, so one left by an earlier case cannot satisfy this.
    EXPECT_TRUE(std::filesystem::is_directory(c.expected));
  }
}

TEST(PersistentDataPath, FailsWithoutAUsableFolder) {
  TempDir temp;
  // Cleared for the whole test, so that unsetting HOME leaves no source at all.
  const ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
  {
    const ScopedEnv home("HOME", std::nullopt);
    EXPECT_THROW(PersistentDataPath(), StorageError);
  }
  const auto file = temp.path() / "file";
  std::ofstream(file) << "x";
  EXPECT_THROW(PersistentDataPath(file), StorageError);
  EXPECT_THROW(PersistentDataPath(file / "below"), StorageError);
}

}  // namespace
}  // namespace engine
