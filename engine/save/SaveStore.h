#pragma once
// Key-value save store over SQLite (WAL journal). Values are plain types or JSON records whose
// field order is kept. Unreadable data is never silently replaced: a file that is not a
// database, or a value that cannot be decoded as the asked type, is kept aside and logged with
// its key, and the caller's default is returned. A file that is another program's database is
// never written.
//
// Loads decode only the type that was saved, with one allowance: a load may widen where no
// information can be lost (an int read as a double, a float read as a double, an int read as a
// float when the float holds it exactly). Anything else (a float read as an int, a double read
// as a float, a bool read as an int) counts as unreadable.
//
// Every call returns normally: sqlite errors are logged with the key (never the value) and the
// call does nothing (Save, Remove) or returns the default (Load). Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct SaveStoreOptions {
  // How long a save waits for another copy of the game that holds the file, before it fails.
  int busyTimeoutMilliseconds = 2000;
  // Crash tests: the process is killed (SIGKILL, nothing flushed) right after the store's N-th
  // commit to the file, counting every transaction that reaches it (a batch, or a save made
  // outside one). 0: never.
  long killAfterCommit = 0;
};

class SaveStore {
 public:
  // Opens (or creates) the store at path.
  // - A file that is not a usable save (not a database, damaged, our tables in another shape)
  //   is moved aside (path + ".unreadable-<time>") and logged, and a fresh store is created in
  //   its place.
  // - A database of another program (it holds tables that are not ours) is refused: nullptr,
  //   with the reason in *refusal (logged when refusal is null); the file is left untouched.
  // - A save that can be read but not written (read-only file or folder, an immutable file,
  //   another writer holding it) is copied into memory and logged: the game goes on from it,
  //   and nothing saved in this run reaches the file. One store writes a file at a time: the
  //   one that opens it holds a lock on path + ".lock" while it lives (dropped by the system
  //   when the process ends, however it ends), and another store opened on it meanwhile, in
  //   this process or another, is such a copy.
  // - When the file cannot be used at all (a folder, no permission to read, no folder for it),
  //   the store lives in memory for this run and the log says that progress will not survive.
  static std::unique_ptr<SaveStore> OpenFile(const std::string& path, const SaveStoreOptions& options = {},
                                             std::string* refusal = nullptr);
  // A store that lives in memory only (tests).
  static std::unique_ptr<SaveStore> InMemory();
  ~SaveStore();

  void Save(const std::string& key, bool value);
  void Save(const std::string& key, int value);
  void Save(const std::string& key, float value);
  void Save(const std::string& key, double value);
  void Save(const std::string& key, const std::string& value);
  void Save(const std::string& key, const char* value) { Save(key, std::string(value)); }
  void Save(const std::string& key, const nlohmann::ordered_json& record);

  bool Load(const std::string& key, bool fallback);
  int Load(const std::string& key, int fallback);
  float Load(const std::string& key, float fallback);
  double Load(const std::string& key, double fallback);
  std::string Load(const std::string& key, const std::string& fallback);
  std::string Load(const std::string& key, const char* fallback) { return Load(key, std::string(fallback)); }
  // A JSON record, or nullopt when nothing (readable) is stored under the key.
  std::optional<nlohmann::ordered_json> LoadRecord(const std::string& key);

  bool Has(const std::string& key);
  void Remove(const std::string& key);
  // Marks the value under key as unreadable: it is copied aside (never lost) and logged.
  void KeepAside(const std::string& key, const std::string& reason);
  // Copies the value under key aside without a message, for a caller that says in its own
  // message what it does about the value. False when nothing is stored (or the copy failed,
  // which is logged).
  bool CopyAside(const std::string& key, const std::string& reason);

  // Everything saved between BeginBatch and CommitBatch lands in one transaction. Nested
  // batches join the outermost one; nothing is written before the outermost CommitBatch. The
  // transaction starts with the batch's first write, so a batch that saves nothing costs
  // nothing (the game opens one for every frame).
  void BeginBatch();
  void CommitBatch();

  // Transactions that reached the file so far (a batch counts once).
  long CommitCount() const;

  // The file the store writes to; empty when it lives in memory.
  const std::string& Path() const;
  // False for a store in memory, including the fallbacks of OpenFile: saves will not survive.
  bool IsPersistent() const;

  // A value that was found unreadable, as it was stored (for the debug console and tests).
  struct KeptAsideValue {
    std::string key;
    std::string type;
    std::string value;
    std::string reason;
    std::string time;  // UTC, ISO 8601
  };
  // Everything kept aside so far, oldest first.
  std::vector<KeptAsideValue> KeptAside();

  struct Impl;

 private:
  explicit SaveStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Commits a batch when it goes out of scope.
class SaveBatch {
 public:
  explicit SaveBatch(SaveStore& store) : store_(store) { store_.BeginBatch(); }
  ~SaveBatch() { store_.CommitBatch(); }
  SaveBatch(const SaveBatch&) = delete;
  SaveBatch& operator=(const SaveBatch&) = delete;

 private:
  SaveStore& store_;
};

}  // namespace engine
