#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <system_error>

#include "engine/storage/DamagedStoreError.h"
#include "engine/storage/StorageError.h"

namespace engine {

namespace {

struct CloseDatabase {
  // close_v2 waits for any statement still alive, whatever the order of destruction.
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

constexpr int kBusyTimeoutMs = 5000;

// Leaves a prepared statement ready for its next use, however the current use ends.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
  ~StatementUse() {
    // An unfinished SELECT keeps its read transaction open, so a lookup that stopped at its first
    // row needs this reset. The result code is ignored because it only repeats the failure of the
    // last step.
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* _statement;
};

}  // namespace

struct KeyValueStore::Connection {
  // Declared first so that it is destroyed last: members go in reverse order, which finalizes the
  // statements before the connection closes.
  Database db;
  Statement get;
  Statement has;
  Statement set;
  Statement remove;
  Statement removeAll;
  Statement keys;
};

namespace {

bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

[[noreturn]] void Fail(const std::filesystem::path& path, sqlite3* db, std::string_view what) {
  const std::string message = std::string(what) + ": " + sqlite3_errmsg(db);
  if (IsDamage(sqlite3_extended_errcode(db))) throw DamagedStoreError(path, message);
  throw StorageError(path, message);
}

Statement Prepare(const std::filesystem::path& path, sqlite3* db, std::string_view sql) {
  sqlite3_stmt* raw = nullptr;
  // The persistent flag tells SQLite that the statement will be kept and reused for a long time.
  if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                         &raw, nullptr) != SQLITE_OK)
    Fail(path, db, "cannot prepare a statement");
  return Statement(raw);
}

void Execute(const std::filesystem::path& path, sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(path, db, "cannot open");
}

void BindText(const std::filesystem::path& path, sqlite3* db, sqlite3_stmt* statement, int index,
              std::string_view text) {
  // A null pointer would bind SQL NULL, so an empty view binds "".
  const char* data = text.data() ? text.data() : "";
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive this call.
  // Parameter indices start at 1, unlike the column indices in ColumnText, which start at 0.
  if (sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) !=
      SQLITE_OK)
    Fail(path, db, "cannot bind a value");
}

// Runs a statement that returns no rows.
void Run(const std::filesystem::path& path, sqlite3* db, sqlite3_stmt* statement,
         std::string_view what) {
  if (sqlite3_step(statement) != SQLITE_DONE) Fail(path, db, what);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  // The text must be fetched before its size: this call may convert the value to UTF-8, and the
  // byte count then refers to that form. The pointer is valid only until the next step or reset,
  // hence the copy.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  const int size = sqlite3_column_bytes(statement, column);
  return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// A database cut short or with broken pages can open and even read its first page; the
// quick check walks every page of this small file once, so the damage shows at start-up
// rather than at some later read or write. It looks through a read-only connection: a
// writer that closes on a damaged file checkpoints the log into it and deletes the log,
// changing the very bytes that are to be set aside.
void CheckSound(const std::filesystem::path& path) {
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(path.string().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  const Database db(raw);
  if (opened != SQLITE_OK) {
    if (!db) throw StorageError(path, sqlite3_errstr(opened));
    Fail(path, db.get(), "cannot open");
  }
  sqlite3_extended_result_codes(db.get(), 1);
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  const Statement check = Prepare(path, db.get(), "PRAGMA quick_check(1)");
  if (sqlite3_step(check.get()) != SQLITE_ROW) Fail(path, db.get(), "cannot open");
  const std::string verdict = ColumnText(check.get(), 0);
  if (verdict != "ok") throw DamagedStoreError(path, "damaged: " + verdict);
}

std::string TimeStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

}  // namespace

KeyValueStore::KeyValueStore(const std::filesystem::path& file)
    : _path(file), _connection(std::make_unique<Connection>()) {
  if (file.has_parent_path()) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) throw StorageError(file, "cannot create its folder: " + error.message());
  }

  std::error_code error;
  if (std::filesystem::is_regular_file(file, error)) CheckSound(file);

  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(file.string().c_str(), &raw,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Connection& c = *_connection;
  c.db.reset(raw);
  sqlite3* db = c.db.get();
  if (opened != SQLITE_OK) {
    if (!db) throw StorageError(file, sqlite3_errstr(opened));
    Fail(file, db, "cannot open");
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // The first statement reads the header, so a file that is not a database fails here.
  Execute(file, db, "PRAGMA journal_mode=WAL");
  Execute(file, db, "PRAGMA synchronous=FULL");
  Execute(file, db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)");

  c.get = Prepare(file, db, "SELECT value FROM kv WHERE key = ?1");
  c.has = Prepare(file, db, "SELECT 1 FROM kv WHERE key = ?1");
  c.set = Prepare(file, db,
                  "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                  "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  c.remove = Prepare(file, db, "DELETE FROM kv WHERE key = ?1");
  c.removeAll = Prepare(file, db, "DELETE FROM kv");
  c.keys = Prepare(file, db, "SELECT key FROM kv ORDER BY key");
}

std::filesystem::path KeyValueStore::SetAside(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  const std::string stamp = file.string() + ".damaged-" + TimeStamp();
  fs::path aside = stamp;
  std::error_code error;
  for (int n = 2; fs::exists(aside, error); ++n)
    aside = stamp + "-" + std::to_string(n);
  fs::rename(file, aside, error);
  if (error) throw StorageError(file, "cannot be set aside: " + error.message());
  // The log belongs to the old file: left here it would be replayed into the fresh one.
  const fs::path log = file.string() + "-wal";
  if (fs::exists(log, error)) fs::rename(log, aside.string() + "-wal", error);
  if (error) throw StorageError(log, "cannot be set aside: " + error.message());
  fs::remove(file.string() + "-shm", error);  // an index SQLite rebuilds from the log
  return aside;
}

// Defaulted here rather than in the header because destroying the unique_ptr needs the complete
// Connection type.
KeyValueStore::~KeyValueStore() = default;
KeyValueStore::KeyValueStore(KeyValueStore&&) noexcept = default;
KeyValueStore& KeyValueStore::operator=(KeyValueStore&&) noexcept = default;

std::optional<std::string> KeyValueStore::GetString(std::string_view key) const {
  sqlite3* db = _connection->db.get();
  sqlite3_stmt* statement = _connection->get.get();
  const StatementUse use(statement);
  BindText(_path, db, statement, 1, key);
  const int step = sqlite3_step(statement);
  // The returned string is built before the guard's destructor resets the statement, so the column
  // is still readable.
  if (step == SQLITE_ROW) return ColumnText(statement, 0);
  if (step != SQLITE_DONE) Fail(_path, db, "cannot read");
  return std::nullopt;
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  sqlite3* db = _connection->db.get();
  sqlite3_stmt* statement = _connection->set.get();
  const StatementUse use(statement);
  BindText(_path, db, statement, 1, key);
  BindText(_path, db, statement, 2, value);
  // A single statement in autocommit mode is one transaction.
  Run(_path, db, statement, "cannot write");
}

bool KeyValueStore::HasKey(std::string_view key) const {
  sqlite3* db = _connection->db.get();
  sqlite3_stmt* statement = _connection->has.get();
  const StatementUse use(statement);
  BindText(_path, db, statement, 1, key);
  const int step = sqlite3_step(statement);
  if (step != SQLITE_ROW && step != SQLITE_DONE) Fail(_path, db, "cannot read");
  return step == SQLITE_ROW;
}

void KeyValueStore::DeleteKey(std::string_view key) {
  sqlite3* db = _connection->db.get();
  sqlite3_stmt* statement = _connection->remove.get();
  const StatementUse use(statement);
  BindText(_path, db, statement, 1, key);
  Run(_path, db, statement, "cannot delete");
}

void KeyValueStore::DeleteAll() {
  sqlite3_stmt* statement = _connection->removeAll.get();
  const StatementUse use(statement);
  Run(_path, _connection->db.get(), statement, "cannot delete");
}

std::vector<std::string> KeyValueStore::Keys() const {
  sqlite3* db = _connection->db.get();
  sqlite3_stmt* statement = _connection->keys.get();
  const StatementUse use(statement);
  std::vector<std::string> keys;
  int step = 0;
  while ((step = sqlite3_step(statement)) == SQLITE_ROW)
    keys.push_back(ColumnText(statement, 0));
  // The loop ends on any code other than a row, so this tells the normal end from an error midway;
  // a partial list is never returned.
  if (step != SQLITE_DONE) Fail(_path, db, "cannot read");
  return keys;
}

}  // namespace engine
