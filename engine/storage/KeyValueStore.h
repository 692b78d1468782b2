#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Persistent string settings and progress (prefs.db): one SQLite file, table
// kv(key TEXT PRIMARY KEY, value TEXT NOT NULL). Every write is its own committed transaction
// in WAL mode with synchronous=FULL, so a crash at any moment leaves either the old or the new
// value. Errors throw StorageError naming the file. Main thread only; a moved-from store may
// only be destroyed or assigned to.
class KeyValueStore {
 public:
  // Opens or creates the file and any missing folders on the way to it. A file that is not a
  // database or fails SQLite's quick check throws DamagedStoreError.
  explicit KeyValueStore(const std::filesystem::path& file);

  // Moves a damaged store file out of the way, with its write-ahead log, to a name beside it
  // that says when ("prefs.db.damaged-20260101-120000"), so that a fresh store can be made and
  // nothing of the old one is lost. Returns the new name; throws StorageError if it cannot.
  static std::filesystem::path SetAside(const std::filesystem::path& file);
  ~KeyValueStore();
  KeyValueStore(KeyValueStore&&) noexcept;
  KeyValueStore& operator=(KeyValueStore&&) noexcept;
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  std::optional<std::string> GetString(std::string_view key) const;
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  // Nothing happens for a missing key.
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // In byte order.
  std::vector<std::string> Keys() const;

  const std::filesystem::path& path() const { return _path; }

 private:
  struct Connection;
  std::filesystem::path _path;
  std::unique_ptr<Connection> _connection;
};

}  // namespace engine
