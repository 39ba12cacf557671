#include "engine/save/SaveStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>
#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The stored format. Values are kept as text with a type tag so that a save file stays readable
// with any sqlite shell and a value of the wrong type is recognised instead of misread.
constexpr const char* kCreateValues =
    "CREATE TABLE IF NOT EXISTS save_values("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value TEXT NOT NULL)";
constexpr const char* kCreateKeptAside =
    "CREATE TABLE IF NOT EXISTS kept_aside("
    "id INTEGER PRIMARY KEY, key TEXT NOT NULL, type TEXT, value TEXT, reason TEXT NOT NULL, "
    "time TEXT NOT NULL)";

struct ExpectedTable {
  const char* name;
  std::vector<std::string> columns;
  const char* primaryKey;
};
const ExpectedTable kTables[] = {
    {"save_values", {"key", "type", "value"}, "key"},
    {"kept_aside", {"id", "key", "type", "value", "reason", "time"}, "id"},
};

enum class ValueType { Bool, Int, Float, Double, Text, Record };

const char* TypeTag(ValueType type) {
  switch (type) {
    case ValueType::Bool: return "bool";
    case ValueType::Int: return "int";
    case ValueType::Float: return "float";
    case ValueType::Double: return "double";
    case ValueType::Text: return "text";
    case ValueType::Record: return "record";
  }
  return "?";
}

// "2026-11-01T12:34:56.789Z" when readable, "20261101T123456Z" for file names.
std::string UtcTimestamp(bool forFileName) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  if (forFileName)
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  else {
    char whole[32];
    std::strftime(whole, sizeof whole, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text, sizeof text, "%s.%03dZ", whole, static_cast<int>(millis));
  }
  return text;
}

// to_chars / from_chars: shortest text that reads back to the same bits, independent of the
// C locale (a comma decimal separator must never reach the file).
template <typename Number>
std::string NumberText(Number value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text.empty())
    return std::nullopt;
  return value;
}

// One row of save_values as it is on disk.
struct StoredValue {
  std::string type;
  std::string value;
  bool valueIsNull = false;
};

// A decode that failed says why, in words that name no part of the value.
template <typename T>
struct Decoded {
  std::optional<T> value;
  std::string reason;
};

std::string WrongType(const StoredValue& stored) { return "it was saved as " + stored.type; }

template <typename T>
Decoded<T> Unreadable(const StoredValue& stored) {
  return {std::nullopt, "the stored " + stored.type + " cannot be decoded"};
}

Decoded<bool> DecodeBool(const StoredValue& stored) {
  if (stored.type != "bool") return {std::nullopt, WrongType(stored)};
  if (!stored.valueIsNull && stored.value == "true") return {true, {}};
  if (!stored.valueIsNull && stored.value == "false") return {false, {}};
  return Unreadable<bool>(stored);
}

Decoded<int> DecodeInt(const StoredValue& stored) {
  if (stored.type != "int") return {std::nullopt, WrongType(stored)};
  if (auto value = ParseNumber<int>(stored.value); value && !stored.valueIsNull) return {value, {}};
  return Unreadable<int>(stored);
}

Decoded<float> DecodeFloat(const StoredValue& stored) {
  if (stored.valueIsNull) return Unreadable<float>(stored);
  if (stored.type == "float") {
    if (auto value = ParseNumber<float>(stored.value)) return {value, {}};
    return Unreadable<float>(stored);
  }
  if (stored.type == "int") {
    auto value = ParseNumber<int>(stored.value);
    if (!value) return Unreadable<float>(stored);
    const float widened = static_cast<float>(*value);
    // Above 2^24 a float cannot hold every int: refuse rather than return a nearby number.
    if (static_cast<double>(widened) != static_cast<double>(*value))
      return {std::nullopt, "the stored int does not fit a float exactly"};
    return {widened, {}};
  }
  return {std::nullopt, WrongType(stored)};
}

Decoded<double> DecodeDouble(const StoredValue& stored) {
  if (stored.valueIsNull) return Unreadable<double>(stored);
  if (stored.type == "double") {
    if (auto value = ParseNumber<double>(stored.value)) return {value, {}};
    return Unreadable<double>(stored);
  }
  // A float is parsed as a float first, so the double is exactly the float that was saved.
  if (stored.type == "float") {
    if (auto value = ParseNumber<float>(stored.value)) return {static_cast<double>(*value), {}};
    return Unreadable<double>(stored);
  }
  if (stored.type == "int") {
    if (auto value = ParseNumber<int>(stored.value)) return {static_cast<double>(*value), {}};
    return Unreadable<double>(stored);
  }
  return {std::nullopt, WrongType(stored)};
}

Decoded<std::string> DecodeText(const StoredValue& stored) {
  if (stored.type != "text") return {std::nullopt, WrongType(stored)};
  if (stored.valueIsNull) return Unreadable<std::string>(stored);
  return {stored.value, {}};
}

Decoded<nlohmann::ordered_json> DecodeRecord(const StoredValue& stored) {
  if (stored.type != "record") return {std::nullopt, WrongType(stored)};
  if (stored.valueIsNull) return Unreadable<nlohmann::ordered_json>(stored);
  // Deeper than any record of ours: refused before it is parsed (see BoundedJson).
  if (BoundedJson::NestingDepth(stored.value) > BoundedJson::kMaxDepth)
    return {std::nullopt,
            "the stored record is nested deeper than " + std::to_string(BoundedJson::kMaxDepth) + " levels"};
  // The library's message would quote bytes of the value; saying that it is not JSON is enough.
  auto record = nlohmann::ordered_json::parse(stored.value, nullptr, /*allow_exceptions=*/false);
  // A number beyond a double's range (1e309) fails the whole parse; written as text it fails
  // only its own field when the record is read, and every other field keeps its value.
  if (std::string quoted; record.is_discarded() && BoundedJson::QuoteOverflowingNumbers(stored.value, quoted))
    record = nlohmann::ordered_json::parse(quoted, nullptr, /*allow_exceptions=*/false);
  if (record.is_discarded()) return {std::nullopt, "the stored record is not valid JSON"};
  return {std::move(record), {}};
}

// Resets a cached statement whatever way the caller leaves.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    if (statement_) {
      sqlite3_reset(statement_);
      sqlite3_clear_bindings(statement_);
    }
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  sqlite3_stmt* get() const { return statement_; }
  void Bind(int index, std::string_view text) {
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }

 private:
  sqlite3_stmt* statement_;
};

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!text) return {};
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// Ready: the store is open. Damaged: the file is there but cannot be our save (not a database,
// damaged pages, our tables in another shape); it must be moved aside, never written into.
// OtherProgram: a sound database that holds tables of another program; it is refused and left
// untouched. CannotWrite: the file can be read but not written (read-only file or folder, held
// by another writer). Unavailable: the file cannot be used at all now; it is left as it is.
enum class OpenOutcome { Ready, Damaged, OtherProgram, CannotWrite, Unavailable };

// "file:" URI of a path, for open modes that only a URI can ask for.
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (const char c : path) {
    if (c == '?' || c == '#' || c == '%') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?" + query;
}

// One writer per save: a lock on "<save>.lock", taken when the store opens and held while it
// lives. The system drops it when the process ends, however it ends, so a killed copy never
// keeps the save locked. Not on the database file itself: closing any other descriptor of that
// file would drop the locks sqlite holds on it in this process.
class WriterLock {
 public:
  enum class Result { Taken, HeldByAnother, Unavailable };
  WriterLock() = default;
  ~WriterLock() {
    if (fd_ >= 0) close(fd_);
  }
  WriterLock(const WriterLock&) = delete;
  WriterLock& operator=(const WriterLock&) = delete;

  Result Take(const std::string& savePath, std::string& problem) {
    // Beside the file itself, so that two names of one save (a link) share the lock.
    std::error_code error;
    fs::path real = fs::weakly_canonical(savePath, error);
    if (error) real = savePath;
    const std::string lockPath = real.string() + ".lock";
    int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file another user made, or a folder that cannot be written: reading is enough to lock.
    if (fd < 0) fd = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      problem = "cannot open '" + lockPath + "': " + std::strerror(errno);
      return Result::Unavailable;
    }
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      const int cause = errno;
      close(fd);
      if (cause == EWOULDBLOCK) return Result::HeldByAnother;
      problem = "cannot lock '" + lockPath + "': " + std::strerror(cause);
      return Result::Unavailable;
    }
    fd_ = fd;
    return Result::Taken;
  }

 private:
  int fd_ = -1;
};

}  // namespace

struct SaveStore::Impl {
  sqlite3* db = nullptr;
  std::string path;  // empty when the store is in memory
  bool persistent = false;
  WriterLock writerLock;  // held while a file store is open, released after the database closes

  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* exists = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* keepAside = nullptr;
  sqlite3_stmt* listKeptAside = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;

  int batchDepth = 0;
  bool batchOpen = false;     // the batch's transaction has really started (at its first write)
  bool batchStarted = false;  // the batch tried to start it (once: a failure is logged once)
  long commits = 0;
  long killAfterCommit = 0;
  // Named in the log when a batch fails; a handful is enough to recognise the batch.
  std::vector<std::string> batchKeys;
  size_t batchKeyCount = 0;
  static constexpr size_t kBatchKeysNamed = 8;

  ~Impl() { Close(); }

  void Close() {
    for (sqlite3_stmt** statement :
         {&upsert, &select, &exists, &remove, &keepAside, &listKeptAside, &begin, &commit, &rollback}) {
      sqlite3_finalize(*statement);
      *statement = nullptr;
    }
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  std::string Error() const { return db ? sqlite3_errmsg(db) : "the store is not open"; }

  // Opens the database at location (a file path or ":memory:") for writing and makes our
  // tables. See OpenOutcome for what else can come of it.
  OpenOutcome Open(const std::string& location, const SaveStoreOptions& options, std::string& reason) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(location.c_str(), &db, flags, nullptr) != SQLITE_OK) {
      reason = Error();
      Close();
      return OpenOutcome::Unavailable;
    }
    sqlite3_extended_result_codes(db, 1);
    // Until the file is known to be ours, closing must not fold the journal into it or delete
    // the journal: with a damaged file, the journal may hold the latest saves.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Another copy of the game may hold the file for a moment; wait rather than fail at once.
    sqlite3_busy_timeout(db, options.busyTimeoutMilliseconds);
    // sqlite opens a file it may not write read-only, without an error.
    if (sqlite3_db_readonly(db, "main") == 1) {
      reason = "the file can only be read";
      Close();
      return OpenOutcome::CannotWrite;
    }
    OpenOutcome shape = CheckShape(reason);
    if (shape == OpenOutcome::Ready && !CanWrite(reason)) shape = OpenOutcome::CannotWrite;
    if (shape != OpenOutcome::Ready) {
      Close();
      return shape;
    }
    if (location != ":memory:") {
      const std::string mode = QueryText("PRAGMA journal_mode=WAL");
      if (mode != "wal")
        Log::Warning("save store: save file '" + location + "' could not use a write-ahead journal (mode is '" +
                     mode + "'); saving is slower but still safe");
    }
    return MakeTables(reason);
  }

  // Opens the file at path read-only and copies it into a store in memory: the game goes on
  // from the saved progress, and nothing it saves reaches the file.
  OpenOutcome OpenCopy(const std::string& path, const SaveStoreOptions& options, std::string& reason) {
    // Reading a file in a folder that cannot be written may need sqlite to leave the journal
    // alone altogether (immutable); the plain read-only mode is tried first, as it still sees
    // saves a killed run left in the journal.
    for (const char* query : {"mode=ro", "immutable=1"}) {
      const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
      if (sqlite3_open_v2(FileUri(path, query).c_str(), &db, flags, nullptr) != SQLITE_OK) {
        reason = Error();
        Close();
        continue;
      }
      sqlite3_extended_result_codes(db, 1);
      sqlite3_busy_timeout(db, options.busyTimeoutMilliseconds);
      const OpenOutcome shape = CheckShape(reason);
      if (shape == OpenOutcome::Unavailable) {
        Close();
        continue;
      }
      if (shape != OpenOutcome::Ready) {
        Close();
        return shape;
      }
      sqlite3* file = db;
      db = nullptr;
      sqlite3* copy = nullptr;
      bool copied = sqlite3_open_v2(":memory:", &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK;
      if (copied) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", file, "main");
        copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        if (sqlite3_backup_finish(backup) != SQLITE_OK) copied = false;
      }
      if (!copied) reason = std::string("cannot copy it: ") + sqlite3_errmsg(copy ? copy : file);
      sqlite3_close_v2(file);
      db = copy;
      if (!copied) {
        Close();
        return OpenOutcome::Unavailable;
      }
      sqlite3_extended_result_codes(db, 1);
      return MakeTables(reason);
    }
    return OpenOutcome::Unavailable;
  }

  OpenOutcome MakeTables(std::string& reason) {
    if (!Execute("PRAGMA synchronous=FULL") || !Execute(kCreateValues) || !Execute(kCreateKeptAside) ||
        !PrepareStatements()) {
      reason = Error();
      const bool damaged = IsForeignError(sqlite3_errcode(db));
      Close();
      return damaged ? OpenOutcome::Damaged : OpenOutcome::Unavailable;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenOutcome::Ready;
  }

  OpenOutcome CheckShape(std::string& reason) {
    OpenOutcome shape = CheckOtherProgram(reason);
    if (shape == OpenOutcome::Ready) shape = CheckTables(reason);
    if (shape == OpenOutcome::Ready) shape = CheckIntact(reason);
    return shape;
  }

  // A write that is taken back: whether saves will reach the file (a folder that cannot be
  // written lets sqlite open the file, but not write its journal).
  bool CanWrite(std::string& reason) {
    if (!Execute("BEGIN IMMEDIATE")) {
      reason = "it cannot be locked for writing: " + Error();
      return false;
    }
    const std::string version = QueryText("PRAGMA user_version");
    const bool wrote = Execute(("PRAGMA user_version = " + (version.empty() ? std::string("0") : version)).c_str());
    if (!wrote) reason = "it cannot be written: " + Error();
    Execute("ROLLBACK");
    return wrote;
  }

  // Anything in the database besides our two tables (and sqlite's own) belongs to another
  // program: the file is not a save, and writing our tables into it would change that program's
  // data.
  OpenOutcome CheckOtherProgram(std::string& reason) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db,
                                "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                                "AND lower(name) NOT IN ('save_values', 'kept_aside') ORDER BY rowid LIMIT 1",
                                -1, &statement, nullptr);
    std::string kind, name;
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(statement);
      if (rc == SQLITE_ROW) {
        kind = ColumnText(statement, 0);
        name = ColumnText(statement, 1);
      }
    }
    sqlite3_finalize(statement);
    if (rc == SQLITE_DONE) return OpenOutcome::Ready;
    if (rc == SQLITE_ROW) {
      reason = "it holds the " + kind + " '" + BoundedJson::Shorten(name) + "', which is not the game's";
      return OpenOutcome::OtherProgram;
    }
    reason = Error();
    return IsForeignError(sqlite3_errcode(db)) ? OpenOutcome::Damaged : OpenOutcome::Unavailable;
  }

  static bool IsForeignError(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
  }

  // Our tables may be missing (a fresh file) but when one exists it must have exactly our shape;
  // otherwise the file is not a save of ours.
  OpenOutcome CheckTables(std::string& reason) {
    for (const ExpectedTable& table : kTables) {
      sqlite3_stmt* statement = nullptr;
      int rc = sqlite3_prepare_v2(db, "SELECT type FROM sqlite_master WHERE name = ?1 COLLATE NOCASE", -1, &statement, nullptr);
      std::string kind;
      if (rc == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, table.name, -1, SQLITE_STATIC);
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) kind = ColumnText(statement, 0);
      }
      sqlite3_finalize(statement);
      if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        reason = Error();
        return IsForeignError(sqlite3_errcode(db)) ? OpenOutcome::Damaged : OpenOutcome::Unavailable;
      }
      if (rc == SQLITE_DONE) continue;
      if (kind != "table") {
        reason = std::string("it has a ") + kind + " named " + table.name;
        return OpenOutcome::Damaged;
      }

      std::vector<std::string> columns;
      std::string primaryKey;
      int primaryKeyColumns = 0;
      rc = sqlite3_prepare_v2(db, (std::string("PRAGMA table_info(") + table.name + ")").c_str(), -1,
                              &statement, nullptr);
      if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
          columns.push_back(ColumnText(statement, 1));
          if (sqlite3_column_int(statement, 5) != 0) {
            ++primaryKeyColumns;
            primaryKey = columns.back();
          }
        }
      }
      sqlite3_finalize(statement);
      if (rc != SQLITE_DONE) {
        reason = Error();
        return IsForeignError(sqlite3_errcode(db)) ? OpenOutcome::Damaged : OpenOutcome::Unavailable;
      }
      if (columns != table.columns || primaryKeyColumns != 1 || primaryKey != table.primaryKey) {
        std::string found;
        for (const auto& column : columns) found += (found.empty() ? "" : ", ") + column;
        std::string expected;
        for (const auto& column : table.columns) expected += (expected.empty() ? "" : ", ") + column;
        reason = std::string("its table ") + table.name + " has columns (" + found + "), not (" + expected + ")";
        return OpenOutcome::Damaged;
      }
    }
    return OpenOutcome::Ready;
  }

  // A damaged page would otherwise surface as errors on every later load and save; a save file
  // is small, so checking it once at start costs little.
  OpenOutcome CheckIntact(std::string& reason) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &statement, nullptr);
    std::string verdict;
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(statement);
      if (rc == SQLITE_ROW) verdict = ColumnText(statement, 0);
    }
    sqlite3_finalize(statement);
    if (rc == SQLITE_ROW && verdict == "ok") return OpenOutcome::Ready;
    if (rc == SQLITE_ROW) {
      reason = "it is damaged: " + verdict;
      return OpenOutcome::Damaged;
    }
    reason = Error();
    return IsForeignError(sqlite3_errcode(db)) ? OpenOutcome::Damaged : OpenOutcome::Unavailable;
  }

  bool Execute(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  std::string QueryText(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    std::string text;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
      text = ColumnText(statement, 0);
    sqlite3_finalize(statement);
    return text;
  }

  bool Prepare(const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
  }

  bool PrepareStatements() {
    return Prepare("INSERT INTO save_values(key, type, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                   &upsert) &&
           Prepare("SELECT type, value FROM save_values WHERE key = ?1", &select) &&
           Prepare("SELECT 1 FROM save_values WHERE key = ?1", &exists) &&
           Prepare("DELETE FROM save_values WHERE key = ?1", &remove) &&
           // A value that is read again and again is kept aside once, not once per read.
           Prepare("INSERT INTO kept_aside(key, type, value, reason, time) "
                   "SELECT key, type, value, ?2, ?3 FROM save_values AS v WHERE v.key = ?1 "
                   "AND NOT EXISTS (SELECT 1 FROM kept_aside AS k "
                   "WHERE k.key = v.key AND k.type IS v.type AND k.value IS v.value)",
                   &keepAside) &&
           Prepare("SELECT key, type, value, reason, time FROM kept_aside ORDER BY id", &listKeptAside) &&
           // Immediate: take the write lock at the start, so a batch never fails half-way for a lock.
           Prepare("BEGIN IMMEDIATE", &begin) && Prepare("COMMIT", &commit) && Prepare("ROLLBACK", &rollback);
  }

  void LogFailure(const std::string& what, const std::string& key) {
    Log::Error("save store: could not " + what + " key '" + key + "': " + Error());
  }

  void Write(const std::string& key, ValueType type, std::string_view text) {
    if (!upsert) return LogFailure("save", key);
    StartTransactionForWrite();
    StatementUse use(upsert);
    use.Bind(1, key);
    use.Bind(2, TypeTag(type));
    use.Bind(3, text);
    if (sqlite3_step(use.get()) != SQLITE_DONE) return LogFailure("save", key);
    if (batchDepth > 0) {
      if (batchKeys.size() < kBatchKeysNamed) batchKeys.push_back(key);
      ++batchKeyCount;
    }
    Committed();
  }

  // A write inside a batch opens the batch's transaction, the first time.
  void StartTransactionForWrite() {
    if (batchDepth == 0 || batchStarted) return;
    batchStarted = true;
    if (begin) {
      StatementUse use(begin);
      batchOpen = sqlite3_step(use.get()) == SQLITE_DONE;
    }
    if (!batchOpen) Log::Error("save store: could not start a batch: " + Error() + "; its saves are written one by one");
  }

  // Called after every statement that changed the file: outside a transaction, that statement
  // was a commit of its own.
  void Committed() {
    if (!db || !sqlite3_get_autocommit(db)) return;
    ++commits;
    if (killAfterCommit > 0 && commits == killAfterCommit && persistent) {
      static const char note[] = "save store: killed after the commit asked for (crash test)\n";
      (void)!::write(2, note, sizeof note - 1);
      ::raise(SIGKILL);
    }
  }

  // nullopt when nothing is stored or the store could not be read (logged).
  std::optional<StoredValue> Read(const std::string& key) {
    if (!select) {
      LogFailure("load", key);
      return std::nullopt;
    }
    StatementUse use(select);
    use.Bind(1, key);
    const int rc = sqlite3_step(use.get());
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
      LogFailure("load", key);
      return std::nullopt;
    }
    StoredValue stored;
    stored.type = ColumnText(use.get(), 0);
    stored.valueIsNull = sqlite3_column_type(use.get(), 1) == SQLITE_NULL;
    stored.value = ColumnText(use.get(), 1);
    return stored;
  }

  // Copies the row aside (the row itself stays) and logs. Returns false when nothing is stored.
  bool CopyAside(const std::string& key, const std::string& reason) {
    if (!keepAside) {
      LogFailure("keep aside", key);
      return false;
    }
    StartTransactionForWrite();
    StatementUse use(keepAside);
    const std::string time = UtcTimestamp(false);
    use.Bind(1, key);
    use.Bind(2, reason);
    use.Bind(3, time);
    if (sqlite3_step(use.get()) != SQLITE_DONE) {
      LogFailure("keep aside", key);
      return false;
    }
    Committed();
    return true;
  }

  template <typename T>
  T LoadAs(const std::string& key, T fallback, const char* asked, Decoded<T> (*decode)(const StoredValue&)) {
    auto stored = Read(key);
    if (!stored) return fallback;
    Decoded<T> decoded = decode(*stored);
    if (decoded.value) return std::move(*decoded.value);
    CopyAside(key, decoded.reason);
    Log::Warning("save store: key '" + key + "' cannot be read as " + asked + " (" + decoded.reason +
                 "); its value is kept aside and the default is used");
    return fallback;
  }

  void Begin() {
    if (batchDepth++ > 0) return;
    batchKeys.clear();
    batchKeyCount = 0;
    batchOpen = false;
    batchStarted = false;
  }

  std::string BatchKeysText() const {
    std::string text;
    for (const auto& key : batchKeys) text += (text.empty() ? "'" : ", '") + key + "'";
    if (batchKeyCount > batchKeys.size()) text += " and " + std::to_string(batchKeyCount - batchKeys.size()) + " more";
    return text.empty() ? "no keys" : text;
  }

  void Commit() {
    if (batchDepth == 0) {
      Log::Warning("save store: CommitBatch without BeginBatch ignored");
      return;
    }
    if (--batchDepth > 0) return;
    batchStarted = false;
    if (!batchOpen) return;
    batchOpen = false;
    // Some errors (disk full, I/O) make sqlite roll the transaction back by itself.
    if (sqlite3_get_autocommit(db)) {
      Log::Error("save store: a batch of " + BatchKeysText() +
                 " was rolled back by an earlier error; those saves were not written");
      return;
    }
    StatementUse use(commit);
    if (sqlite3_step(use.get()) == SQLITE_DONE) {
      Committed();
      return;
    }
    Log::Error("save store: could not commit a batch of " + BatchKeysText() + ": " + Error() +
               "; the previous values are kept");
    if (!sqlite3_get_autocommit(db)) {
      StatementUse undo(rollback);
      sqlite3_step(undo.get());
    }
  }
};

SaveStore::SaveStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SaveStore::~SaveStore() {
  if (impl_->batchDepth > 0) {
    // A batch still open at shutdown holds the latest state the game wanted kept.
    Log::Warning("save store: closed inside a batch; committing it");
    impl_->batchDepth = 1;
    impl_->Commit();
  }
}

std::unique_ptr<SaveStore> SaveStore::InMemory() {
  auto impl = std::make_unique<Impl>();
  std::string reason;
  if (impl->Open(":memory:", SaveStoreOptions(), reason) != OpenOutcome::Ready)
    Log::Error("save store: could not create a store in memory: " + reason);
  return std::unique_ptr<SaveStore>(new SaveStore(std::move(impl)));
}

namespace {

// Renames an unreadable file (with its journal files) to a name no other file has.
bool MoveAside(const std::string& path, std::string& aside, std::string& reason) {
  const std::string base = path + ".unreadable-" + UtcTimestamp(true);
  aside = base;
  std::error_code error;
  for (int attempt = 2; fs::exists(aside, error) || fs::exists(aside + "-wal", error); ++attempt)
    aside = base + "-" + std::to_string(attempt);
  fs::rename(path, aside, error);
  if (error) {
    reason = error.message();
    return false;
  }
  // A journal left beside the old file would be replayed into the fresh one.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    if (!fs::exists(path + suffix, error)) continue;
    fs::rename(path + suffix, aside + suffix, error);
    if (error)
      Log::Warning("save store: could not move '" + path + suffix + "' aside: " + error.message());
  }
  return true;
}

}  // namespace

std::unique_ptr<SaveStore> SaveStore::OpenFile(const std::string& path, const SaveStoreOptions& options,
                                               std::string* refusal) {
  auto inMemory = [&path](const std::string& reason) {
    Log::Error("save store: cannot use save file '" + path + "' (" + reason +
               "); saving to memory only, so progress will not survive this run");
    return InMemory();
  };
  if (path.empty()) return inMemory("no file name given");

  std::error_code error;
  const fs::path file(path);
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), error);
    if (error) return inMemory("cannot create its folder: " + error.message());
  }
  if (fs::is_directory(file, error)) return inMemory("it is a folder");

  auto impl = std::make_unique<Impl>();
  std::string reason, lockProblem;
  const WriterLock::Result lock = impl->writerLock.Take(path, lockProblem);
  const bool otherWriter = lock == WriterLock::Result::HeldByAnother;
  OpenOutcome outcome = OpenOutcome::CannotWrite;
  if (otherWriter)
    reason = "another copy of the game is writing it";
  else
    outcome = impl->Open(path, options, reason);
  // A journal that cannot be made beside the file (its folder cannot be written) keeps sqlite
  // from even reading it for writing: that file, too, may still be read.
  if (outcome == OpenOutcome::Unavailable && fs::is_regular_file(file, error)) outcome = OpenOutcome::CannotWrite;
  if (outcome == OpenOutcome::CannotWrite) {
    // Never a fresh game over saved progress: play on from a copy.
    std::string readReason;
    outcome = impl->OpenCopy(path, options, readReason);
    if (outcome == OpenOutcome::Ready) {
      Log::Warning("save store: save file '" + path + "' cannot be written (" + reason +
                   "); the game goes on from the saved progress, but nothing of this run will be saved");
      return std::unique_ptr<SaveStore>(new SaveStore(std::move(impl)));
    }
    if (outcome == OpenOutcome::Unavailable)
      reason += "; it cannot be read either: " + readReason;
    else
      reason = readReason;
    // The file is the other copy's to judge: never moved aside or started afresh under it.
    if (otherWriter) return inMemory(reason);
  }
  if (outcome == OpenOutcome::OtherProgram) {
    const std::string message =
        "save file '" + path + "' is not a save of this game (" + reason + "); it is left untouched";
    if (refusal)
      *refusal = message;
    else
      Log::Error("save store: " + message);
    return nullptr;
  }
  if (outcome == OpenOutcome::Damaged) {
    std::string aside, moveError;
    if (!MoveAside(path, aside, moveError))
      return inMemory("it is not a usable save (" + reason + ") and cannot be moved aside: " + moveError);
    Log::Error("save store: save file '" + path + "' is not a usable save (" + reason + "); moved it to '" +
               aside + "' and started a fresh save");
    outcome = impl->Open(path, options, reason);
  }
  if (outcome != OpenOutcome::Ready) return inMemory(reason);
  if (lock == WriterLock::Result::Unavailable)
    Log::Warning("save store: save file '" + path + "' is written without the lock that keeps a second copy of " +
                 "the game from writing it too (" + lockProblem + ")");
  impl->path = path;
  impl->persistent = true;
  impl->killAfterCommit = options.killAfterCommit;
  return std::unique_ptr<SaveStore>(new SaveStore(std::move(impl)));
}

void SaveStore::Save(const std::string& key, bool value) {
  impl_->Write(key, ValueType::Bool, value ? "true" : "false");
}

void SaveStore::Save(const std::string& key, int value) { impl_->Write(key, ValueType::Int, NumberText(value)); }

void SaveStore::Save(const std::string& key, float value) {
  impl_->Write(key, ValueType::Float, NumberText(value));
}

void SaveStore::Save(const std::string& key, double value) {
  impl_->Write(key, ValueType::Double, NumberText(value));
}

void SaveStore::Save(const std::string& key, const std::string& value) {
  impl_->Write(key, ValueType::Text, value);
}

void SaveStore::Save(const std::string& key, const nlohmann::ordered_json& record) {
  std::string text;
  try {
    text = record.dump();
  } catch (const nlohmann::json::exception&) {
    // The library's message quotes bytes of the value; say only what is wrong.
    Log::Error("save store: could not save key '" + key +
               "': the record holds text that is not valid UTF-8; the previous value is kept");
    return;
  }
  impl_->Write(key, ValueType::Record, text);
}

bool SaveStore::Load(const std::string& key, bool fallback) {
  return impl_->LoadAs<bool>(key, fallback, "bool", DecodeBool);
}

int SaveStore::Load(const std::string& key, int fallback) {
  return impl_->LoadAs<int>(key, fallback, "int", DecodeInt);
}

float SaveStore::Load(const std::string& key, float fallback) {
  return impl_->LoadAs<float>(key, fallback, "float", DecodeFloat);
}

double SaveStore::Load(const std::string& key, double fallback) {
  return impl_->LoadAs<double>(key, fallback, "double", DecodeDouble);
}

std::string SaveStore::Load(const std::string& key, const std::string& fallback) {
  return impl_->LoadAs<std::string>(key, fallback, "text", DecodeText);
}

std::optional<nlohmann::ordered_json> SaveStore::LoadRecord(const std::string& key) {
  auto decodeRecord = [](const StoredValue& stored) -> Decoded<std::optional<nlohmann::ordered_json>> {
    auto decoded = DecodeRecord(stored);
    if (!decoded.value) return {std::nullopt, std::move(decoded.reason)};
    return {std::optional<nlohmann::ordered_json>(std::move(*decoded.value)), {}};
  };
  return impl_->LoadAs<std::optional<nlohmann::ordered_json>>(key, std::nullopt, "record", decodeRecord);
}

bool SaveStore::Has(const std::string& key) {
  if (!impl_->exists) {
    impl_->LogFailure("look up", key);
    return false;
  }
  StatementUse use(impl_->exists);
  use.Bind(1, key);
  const int rc = sqlite3_step(use.get());
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) impl_->LogFailure("look up", key);
  return rc == SQLITE_ROW;
}

void SaveStore::Remove(const std::string& key) {
  if (!impl_->remove) return impl_->LogFailure("remove", key);
  impl_->StartTransactionForWrite();
  StatementUse use(impl_->remove);
  use.Bind(1, key);
  if (sqlite3_step(use.get()) != SQLITE_DONE) return impl_->LogFailure("remove", key);
  impl_->Committed();
}

void SaveStore::KeepAside(const std::string& key, const std::string& reason) {
  if (!Has(key)) {
    Log::Warning("save store: key '" + key + "' was reported unreadable (" + reason + ") but holds nothing");
    return;
  }
  if (impl_->CopyAside(key, reason))
    Log::Warning("save store: key '" + key + "' is unreadable (" + reason + "); its value is kept aside");
}

bool SaveStore::CopyAside(const std::string& key, const std::string& reason) {
  return Has(key) && impl_->CopyAside(key, reason);
}

void SaveStore::BeginBatch() { impl_->Begin(); }

void SaveStore::CommitBatch() { impl_->Commit(); }

long SaveStore::CommitCount() const { return impl_->commits; }

const std::string& SaveStore::Path() const { return impl_->path; }

bool SaveStore::IsPersistent() const { return impl_->persistent; }

std::vector<SaveStore::KeptAsideValue> SaveStore::KeptAside() {
  std::vector<KeptAsideValue> values;
  if (!impl_->listKeptAside) return values;
  StatementUse use(impl_->listKeptAside);
  int rc;
  while ((rc = sqlite3_step(use.get())) == SQLITE_ROW)
    values.push_back({ColumnText(use.get(), 0), ColumnText(use.get(), 1), ColumnText(use.get(), 2),
                      ColumnText(use.get(), 3), ColumnText(use.get(), 4)});
  if (rc != SQLITE_DONE) Log::Error("save store: could not list the values kept aside: " + impl_->Error());
  return values;
}

}  // namespace engine
