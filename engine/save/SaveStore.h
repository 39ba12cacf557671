#pragma once
// Key-value save store over SQLite (WAL journal). Values are plain types or JSON records whose
// field order is kept. Unreadable data is never silently replaced: a file that is not a
// database, or a value that cannot be decoded as the asked type, is kept aside and logged with
// its key, and the caller's default is returned.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class SaveStore {
 public:
  // Opens (or creates) the store at path. A file that is not a usable database is moved aside
  // (path + ".unreadable-<time>") and logged, and a fresh store is created in its place.
  static std::unique_ptr<SaveStore> OpenFile(const std::string& path);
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

  // Everything saved between BeginBatch and CommitBatch lands in one transaction.
  void BeginBatch();
  void CommitBatch();

  const std::string& Path() const;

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
