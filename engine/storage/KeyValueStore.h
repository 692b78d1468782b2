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
  // Opens or creates the file and any missing folders on the way to it.
  explicit KeyValueStore(const std::filesystem::path& file);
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
