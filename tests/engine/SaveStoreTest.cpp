/*
 * Exercises SaveStore through its public calls and checks the outcome from outside, by reading the
 * file with plain sqlite, comparing bytes on disk and searching the log. Values travel as a
 * variant: SaveValue picks the Save overload from the type held, LoadValue asks for the same type
 * back, and SameValue compares exactly. The fixture gives each test its own folder and an empty
 * log, so log checks see just what that test caused. Tests that reopen a file close the earlier
 * store first, by scope or reset, because a second store on a file already open for writing works
 * on a copy in memory. Crash tests fork, let the child die without cleaning up, and inspect the
 * file from the parent.
 */
#include "engine/save/SaveStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <csignal>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <variant>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/UnwritablePaths.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using Value = std::variant<bool, int, float, double, std::string, Json>;

void SaveValue(SaveStore& store, const std::string& key, const Value& value) {
  std::visit([&](const auto& v) { store.Save(key, v); }, value);
}

// Loads under the type of `asked`, with `asked` as the fallback.
Value LoadValue(SaveStore& store, const std::string& key, const Value& asked) {
  // The variant's held type decides which type is asked for, so passing an int fallback for a key
  // stored as bool is how the tests ask for the wrong type.
  return std::visit(
      [&](const auto& fallback) -> Value {
        using T = std::decay_t<decltype(fallback)>;
        // Records have a loader of their own that returns an optional and takes no fallback, so
        // the fallback is applied here.
        if constexpr (std::is_same_v<T, Json>) {
          auto record = store.LoadRecord(key);
          return record ? *record : fallback;
        } else {
          return store.Load(key, fallback);
        }
      },
      asked);
}

// Exact comparison: floats by bits (0.1f must not come back as a neighbour, -0 stays -0),
// records by their text so that field order counts.
bool SameValue(const Value& a, const Value& b) {
  // Must come first: the std::get calls below throw when b holds another type than a. It also
  // makes int 1 and double 1.0 unequal.
  if (a.index() != b.index()) return false;
  if (auto* f = std::get_if<float>(&a)) return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
  if (auto* d = std::get_if<double>(&a))
    return std::bit_cast<uint64_t>(*d) == std::bit_cast<uint64_t>(std::get<double>(b));
  if (auto* j = std::get_if<Json>(&a)) return j->dump() == std::get<Json>(b).dump();
  // Left for bool, int and text. Text compares by length and content, so a string cut at an
  // embedded NUL does not pass.
  return a == b;
}

// Text for failure messages. Each type prints in a form that shows how a loaded value differs from
// the saved one.
std::string Describe(const Value& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        // The order of the branches matters: bool must be caught before the last branch, where it
        // would convert to a number and print as 1 or 0.
        if constexpr (std::is_same_v<T, Json>)
          return v.dump();
        else if constexpr (std::is_same_v<T, std::string>)
          return "\"" + v + "\"";
        else if constexpr (std::is_same_v<T, bool>)
          return v ? "true" : "false";
        else {
          char text[64];
          // 17 significant digits tell any two doubles apart: 0.1f prints as 0.10000000149011612
          // and 0.1 as 0.10000000000000001, where the default six digits would show 0.1 for both.
          std::snprintf(text, sizeof text, "%.17g", static_cast<double>(v));
          return text;
        }
      },
      value);
}

// A record with int, float and double fields whose names are not in alphabetical order, so a store
// that sorted the fields would be noticed. The order of the assignments is part of what the tests
// expect; RecordKeepsFieldOrderAndFloatFields repeats the list of names.
Json PlayerRecord() {
  Json record;
  // Json holds floating-point numbers as double. Widening 0.1f is exact, so get<float>() on an
  // undamaged field gives the same float back.
  record["exp"] = 0.1f;
  record["expLevel"] = 12;
  record["money"] = 123456789.25;
  record["autoExpLevel"] = 3;
  record["autoMoneyLevel"] = 0;
  record["doubleExpLevel"] = 1;
  record["doubleMoneyLevel"] = 2;
  record["sceneAddIncome"] = 1.02f;
  record["currentPlot"] = 20;
  record["currentPlotStep"] = 4;
  return record;
}

// One value and the key it is saved under. The key also names the case in failure messages.
struct RoundTripCase {
  std::string key;
  Value value;
};

// Builds the same list in the same order on each call, so one loop can save and a later one can
// compare. Keys must differ: the cases share one store, and a repeated key would replace the
// earlier value.
std::vector<RoundTripCase> RoundTripCases() {
  Json nested;
  nested["zeta"] = "最后";
  nested["alpha"] = Json::array({1, 2.5, "三"});
  // A braced list whose elements are all pairs starting with a string becomes an object, here with
  // "b" before "a". The array above needs Json::array to be one explicitly.
  nested["middle"] = {{"b", true}, {"a", nullptr}};
  // The numbers sit at the edges of their types, where a text form with too few digits or a lost
  // sign would show. The text with a NUL passes its length, 6 + 1 + 5 = 12, because the
  // constructor without a length stops at the NUL.
  return {
      {"bool true", true},
      {"bool false", false},
      {"int zero", 0},
      {"int negative", -123456},
      {"int max", std::numeric_limits<int>::max()},
      {"int min", std::numeric_limits<int>::min()},
      {"float 0.1", 0.1f},
      {"float 1.02", 1.02f},
      {"float negative small", -3.5e-8f},
      {"float max", std::numeric_limits<float>::max()},
      {"float denormal", std::numeric_limits<float>::denorm_min()},
      {"float negative zero", -0.0f},
      {"float infinity", std::numeric_limits<float>::infinity()},
      {"double 0.1", 0.1},
      {"double large negative", -1e300},
      {"double max", std::numeric_limits<double>::max()},
      {"double money", 123456789012345.678},
      {"double negative infinity", -std::numeric_limits<double>::infinity()},
      {"text empty", std::string()},
      {"text chinese", std::string("金币：一千万 🎉 第三章")},
      {"text quotes and lines", std::string("it's \"quoted\"\nsecond line\t; DROP TABLE save_values;")},
      {"text with nul", std::string("before\0after", 12)},
      {"record player", PlayerRecord()},
      {"record nested, fields not sorted", nested},
      {"record empty", Json::object()},
      {"钥匙 chinese key", 7},
  };
}

// Gives a fallback of the same type that differs from the value, so a load that quietly returned
// its fallback cannot pass for a successful one. A number gives 42, and 42 itself gives 43. Text
// and records get a constant, so a case must not use "fallback" or {"fallback":1} as its own
// value.
Value OtherValueOfSameType(const Value& value) {
  return std::visit(
      [](const auto& v) -> Value {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, Json>)
          return Json{{"fallback", 1}};
        else if constexpr (std::is_same_v<T, std::string>)
          return std::string("fallback");
        else if constexpr (std::is_same_v<T, bool>)
          return !v;
        else
          return static_cast<T>(v == T(42) ? 43 : 42);
      },
      value);
}

// A fresh folder under the system temp folder, removed afterwards.
class SaveStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Together with the process id this keeps folders apart, both between tests of one run and
    // between test programs running at the same time.
    static std::atomic<int> counter{0};
    folder_ = fs::temp_directory_path() /
              ("save-store-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(folder_);
    Log::SetPlatformSinkEnabled(false);
    // Log entries are shared by the whole process. Without clearing them, LogHas could match a
    // line that an earlier test produced.
    Log::ClearRecent();
  }
  void TearDown() override {
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail a test whose checks have passed.
    std::error_code error;
    fs::remove_all(folder_, error);
    Log::SetPlatformSinkEnabled(true);
  }

  // Builds the path without creating anything; the file appears when a store or a helper opens it.
  std::string FilePath(const std::string& name = "save.db") const { return (folder_ / name).string(); }

  // Matches one level exactly, so a search for warnings does not find errors. An empty text is
  // found in any string, which turns the call into "is there any entry of this level".
  static bool LogHas(LogLevel level, const std::string& text) {
    for (const auto& entry : Log::Recent())
      if (entry.level == level && entry.text.find(text) != std::string::npos) return true;
    return false;
  }

  // Files next to path whose names start with path + ".unreadable-".
  std::vector<fs::path> AsideFiles(const std::string& path) const {
    std::vector<fs::path> found;
    // For "save.db" the prefix is "save.db.unreadable-"; whatever follows it is left open, so the
    // tests do not depend on how the rest of the name is made.
    const std::string prefix = fs::path(path).filename().string() + ".unreadable-";
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
      const std::string name = entry.path().filename().string();
      // rfind with position 0 tests for a prefix. The -wal and -shm companions are left out so
      // that one file moved aside counts as one, even when its journal went with it.
      if (name.rfind(prefix, 0) == 0 && name.find("-wal") == std::string::npos &&
          name.find("-shm") == std::string::npos)
        found.push_back(entry.path());
    }
    return found;
  }

  // A missing file reads as an empty string, so a caller that depends on the file being there has
  // to check for that separately.
  static std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Replaces the whole content: opening for output truncates an existing file. The parent folder
  // must already exist.
  static void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  // Direct sqlite access to the file, to plant damaged rows and to look at rows as they are.
  static void RunSql(const std::string& path, const std::string& sql) {
    // The ASSERT macros return from this helper alone, so after a failure here the calling test
    // still runs on with the failure recorded.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    // The message belongs to sqlite and has to be copied before it is freed. The check of rc waits
    // until the database is closed, since a failed ASSERT returns at once and would leave the
    // handle open.
    const std::string error = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << error;
  }
  // type and value of the row, or nullopt when there is none.
  static std::optional<std::pair<std::string, std::string>> RawRow(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    // Read-only, so looking at a row neither creates a missing file nor changes one. Being a
    // separate connection, it sees committed data only, which is what the batch tests rely on.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      // sqlite normally hands out a handle even when opening fails, and that handle must be closed
      // too.
      sqlite3_close(db);
      return std::nullopt;
    }
    sqlite3_stmt* statement = nullptr;
    std::optional<std::pair<std::string, std::string>> row;
    if (sqlite3_prepare_v2(db, "SELECT type, value FROM save_values WHERE key = ?1", -1, &statement, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      // The column pointers are valid only until the statement is finalized; emplace copies the
      // text into strings before that.
      if (sqlite3_step(statement) == SQLITE_ROW)
        row.emplace(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
    }
    // Must precede the close, because sqlite3_close refuses while a statement is open. Finalizing
    // null, after a failed prepare, does nothing.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return row;
  }

  fs::path folder_;
};

TEST_F(SaveStoreTest, EveryTypeRoundTripsExactlyInMemory) {
  auto store = SaveStore::InMemory();
  // All values are saved before the first is loaded, so a save that disturbed another key's row
  // shows up in the second loop.
  for (const auto& c : RoundTripCases()) SaveValue(*store, c.key, c.value);
  for (const auto& c : RoundTripCases()) {
    const Value loaded = LoadValue(*store, c.key, OtherValueOfSameType(c.value));
    EXPECT_TRUE(SameValue(loaded, c.value)) << c.key << ": saved " << Describe(c.value) << ", loaded "
                                            << Describe(loaded);
  }
  // A type the store failed to recognize as its own would end up here, even if the comparison
  // above had passed.
  EXPECT_TRUE(store->KeptAside().empty());
  EXPECT_FALSE(store->IsPersistent());
}

TEST_F(SaveStoreTest, EveryTypeSurvivesReopeningTheFile) {
  // The inner scope closes the first store, so the loads below read from the file and not from
  // anything the first store still held.
  const std::string path = FilePath();
  {
    auto store = SaveStore::OpenFile(path);
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->Path(), path);
    for (const auto& c : RoundTripCases()) SaveValue(*store, c.key, c.value);
  }
  auto store = SaveStore::OpenFile(path);
  ASSERT_TRUE(store->IsPersistent());
  for (const auto& c : RoundTripCases()) {
    const Value loaded = LoadValue(*store, c.key, OtherValueOfSameType(c.value));
    EXPECT_TRUE(SameValue(loaded, c.value)) << c.key << ": saved " << Describe(c.value) << ", loaded "
                                            << Describe(loaded);
  }
  // The log was last cleared in SetUp, so this covers creating the file, saving, closing and
  // reopening.
  EXPECT_FALSE(LogHas(LogLevel::Warning, "")) << "a clean save logged a warning";
  EXPECT_FALSE(LogHas(LogLevel::Error, ""));
}

TEST_F(SaveStoreTest, RecordKeepsFieldOrderAndFloatFields) {
  auto store = SaveStore::InMemory();
  store->Save("PlayerInfo", PlayerRecord());
  const auto loaded = store->LoadRecord("PlayerInfo");
  ASSERT_TRUE(loaded.has_value());
  std::vector<std::string> names;
  // Json is ordered_json, which iterates in the order fields were inserted or parsed, so the names
  // show the order kept in the stored text.
  for (const auto& item : loaded->items()) names.push_back(item.key());
  EXPECT_EQ(names, (std::vector<std::string>{"exp", "expLevel", "money", "autoExpLevel", "autoMoneyLevel",
                                             "doubleExpLevel", "doubleMoneyLevel", "sceneAddIncome", "currentPlot",
                                             "currentPlotStep"}));
  EXPECT_EQ((*loaded)["exp"].get<float>(), 0.1f);
  EXPECT_EQ((*loaded)["sceneAddIncome"].get<float>(), 1.02f);
}

TEST_F(SaveStoreTest, MissingKeysGiveTheFallbackQuietly) {
  auto store = SaveStore::InMemory();
  // Covers each type the variant can hold, with both values of bool, so a built-in default such as
  // false or 0 could not pass for the fallback.
  const std::vector<Value> fallbacks = {true, false, -5, 0.25f, 2.5e10, std::string("默认"), Json{{"a", 1}}};
  for (const auto& fallback : fallbacks) {
    const Value loaded = LoadValue(*store, "nothing here", fallback);
    EXPECT_TRUE(SameValue(loaded, fallback)) << Describe(fallback);
  }
  EXPECT_FALSE(store->LoadRecord("nothing here").has_value());
  EXPECT_FALSE(store->Has("nothing here"));
  EXPECT_TRUE(store->KeptAside().empty());
  // Checks all levels: a missing key is normal on a first run and must not leave even an
  // informational line.
  EXPECT_TRUE(Log::Recent().empty());
}

TEST_F(SaveStoreTest, SaveReplacesAndRemoveForgets) {
  auto store = SaveStore::InMemory();
  store->Save("coins", 5);
  store->Save("coins", 9);
  EXPECT_EQ(store->Load("coins", 0), 9);
  // A key may change type by being saved again: the new value wins, nothing is kept aside.
  store->Save("coins", std::string("九"));
  EXPECT_EQ(store->Load("coins", std::string()), "九");
  EXPECT_TRUE(store->Has("coins"));
  store->Remove("coins");
  EXPECT_FALSE(store->Has("coins"));
  EXPECT_EQ(store->Load("coins", std::string("none")), "none");
  EXPECT_TRUE(store->KeptAside().empty());
}

// A value saved as one type and asked for as another. The two types must be ones the store will
// not convert between.
struct WrongTypeCase {
  const char* name;
  Value stored;
  Value asked;  // also the fallback
  // The type name expected in the entry kept aside: the type that was saved, not the one asked
  // for.
  const char* storedTag;
};

TEST_F(SaveStoreTest, ValueOfAnotherTypeIsKeptAsideAndTheRowStays) {
  // A refusal depends on the types more than on the value: 4.0 is not given as an int, nor the
  // text "7781" as a number. The int 16777217 is 2^24 + 1, which a float cannot hold; it would
  // round to a neighbour, so it is refused while 16777216 is accepted in
  // LoadsWidenOnlyWhereNothingIsLost.
  const std::vector<WrongTypeCase> cases = {
      {"bool asked as int", true, 17, "bool"},
      {"int asked as bool", 1, false, "int"},
      {"float asked as int", 2.5f, 3, "float"},
      {"double asked as float", 0.1, 9.0f, "double"},
      {"double asked as int", 4.0, 8, "double"},
      {"text asked as double", std::string("7781"), 1.5, "text"},
      {"record asked as text", PlayerRecord(), std::string("fallback"), "record"},
      {"text asked as record", std::string("{\"secret\":7781}"), Json{{"fallback", true}}, "text"},
      {"int too big for a float", 16777217, 0.5f, "int"},
      {"bool asked as text", false, std::string("fallback"), "bool"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Log::ClearRecent();
    // A new store for each case, so the entry count below belongs to this case alone.
    auto store = SaveStore::InMemory();
    const std::string key = std::string("key of ") + c.name;
    SaveValue(*store, key, c.stored);

    EXPECT_TRUE(SameValue(LoadValue(*store, key, c.asked), c.asked));
    // Asked again: the same fallback, but the value is not kept aside a second time.
    EXPECT_TRUE(SameValue(LoadValue(*store, key, c.asked), c.asked));

    EXPECT_TRUE(store->Has(key));
    // Asking for the saved type must still work after two refusals. The fallback differs from the
    // saved value, so a match proves the row itself was read.
    EXPECT_TRUE(SameValue(LoadValue(*store, key, OtherValueOfSameType(c.stored)), c.stored))
        << "the original value must still be readable as what it is";
    const auto kept = store->KeptAside();
    // Two refused loads and one good one must leave exactly one entry. ASSERT rather than EXPECT,
    // because the lines below index the first element.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].key, key);
    EXPECT_EQ(kept[0].type, c.storedTag);
    EXPECT_FALSE(kept[0].value.empty());
    EXPECT_FALSE(kept[0].reason.empty());
    EXPECT_FALSE(kept[0].time.empty());
    EXPECT_TRUE(LogHas(LogLevel::Warning, "'" + key + "'"));
    // Short values ("4", "true") would match ordinary words; the longer ones are distinctive.
    if (kept[0].value.size() >= 4) {
      for (const auto& entry : Log::Recent())
        EXPECT_EQ(entry.text.find(kept[0].value), std::string::npos) << "a value reached the log: " << entry.text;
    }
  }
}

TEST_F(SaveStoreTest, LoadsWidenOnlyWhereNothingIsLost) {
  auto store = SaveStore::InMemory();
  // 2^24 is the end of the range in which a float holds each whole number, so this int converts to
  // float without loss.
  store->Save("int", 16777216);
  store->Save("float", 0.1f);
  store->Save("negative int", -3);
  EXPECT_EQ(store->Load("int", 0.0), 16777216.0);
  EXPECT_EQ(store->Load("int", 0.0f), 16777216.0f);
  EXPECT_EQ(store->Load("negative int", 0.0f), -3.0f);
  // The double is exactly the float that was saved, not the nearest double to the text "0.1".
  EXPECT_EQ(store->Load("float", 0.0), static_cast<double>(0.1f));
  EXPECT_TRUE(store->KeptAside().empty());
}

TEST_F(SaveStoreTest, DamagedTextUnderTheRightTypeIsKeptAside) {
  const std::string path = FilePath();
  // The temporary store is destroyed at the end of this statement, so the file is closed before
  // RunSql writes to it.
  SaveStore::OpenFile(path);  // creates the tables
  struct Damaged {
    const char* key;
    const char* type;
    std::string text;
    Value asked;
  };
  // Printing a value recurses once per level: this one would overflow the stack.
  const std::string deep = std::string(70000, '[') + std::string(70000, ']');
  // Each tag but the last is a known type whose text does not parse completely: "12abc" starts
  // with a number, " 12" has a leading space, and 99999999999 is beyond the int maximum of
  // 2147483647. The last has a readable text under a tag the store does not know.
  const std::vector<Damaged> cases = {
      {"int with letters", "int", "12abc", 5},
      {"int out of range", "int", "99999999999", 5},
      {"int with space", "int", " 12", 5},
      {"float with comma", "float", "1,5", 2.0f},
      {"double empty", "double", "", 3.0},
      {"bool as yes", "bool", "yes", true},
      {"record broken", "record", "{\"money\": 12", Json{{"fallback", 1}}},
      {"record nested too deeply", "record", deep, Json{{"fallback", 1}}},
      {"unknown type tag", "blob", "abc", std::string("fallback")},
  };
  // The statement is put together from plain text, so no key, type or text in the table may
  // contain a single quote. The values go in by column order: key, type, value.
  for (const auto& c : cases)
    RunSql(path, std::string("INSERT INTO save_values VALUES('") + c.key + "', '" + c.type + "', '" + c.text + "')");

  auto store = SaveStore::OpenFile(path);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(SameValue(LoadValue(*store, c.key, c.asked), c.asked));
    EXPECT_TRUE(LogHas(LogLevel::Warning, std::string("'") + c.key + "'"));
  }
  // Each warning says why in a few words; none quotes the value.
  for (const auto& entry : Log::Recent()) EXPECT_LT(entry.text.size(), 300u) << entry.text.substr(0, 300);
  EXPECT_TRUE(LogHas(LogLevel::Warning, "nested deeper than 100 levels"));
  EXPECT_EQ(store->KeptAside().size(), cases.size());
  // Closes the store so that the rows are checked as it left them in the file. Reading a damaged
  // value must neither repair nor delete it.
  store.reset();
  for (const auto& c : cases) {
    const auto row = RawRow(path, c.key);
    ASSERT_TRUE(row.has_value()) << c.key;
    EXPECT_EQ(row->first, c.type);
    EXPECT_EQ(row->second, c.text);
  }
}

TEST_F(SaveStoreTest, KeepAsideCopiesTheValueAndLeavesIt) {
  auto store = SaveStore::InMemory();
  store->Save("PlayerInfo", PlayerRecord());
  store->KeepAside("PlayerInfo", "field money is not a number");
  // Nothing is stored under this key, so there is no value to keep. The call still logs a warning,
  // as checked below, but adds no entry: two calls, one entry.
  store->KeepAside("never saved", "no reason");
  const auto kept = store->KeptAside();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].key, "PlayerInfo");
  EXPECT_EQ(kept[0].reason, "field money is not a number");
  // Parsed and printed again, so spacing in the kept text does not matter while field order and
  // numbers do.
  EXPECT_EQ(Json::parse(kept[0].value).dump(), PlayerRecord().dump());
  EXPECT_TRUE(store->LoadRecord("PlayerInfo").has_value());
  EXPECT_TRUE(LogHas(LogLevel::Warning, "'PlayerInfo'"));
  EXPECT_TRUE(LogHas(LogLevel::Warning, "'never saved'"));
}

// Makes a valid sqlite file whose save_values table has the store's name but not its columns: data
// in place of type and value. Such a file counts as an unusable save and is moved aside, unlike a
// file with objects of other names, which is refused.
std::string ForeignDatabase(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE save_values(key TEXT PRIMARY KEY, data BLOB); INSERT INTO save_values VALUES('a', x'01')",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return path;
}

TEST_F(SaveStoreTest, UnusableFileIsMovedAsideWithItsBytesAndAFreshStoreWorks) {
  // A fixed seed gives the same bytes in each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string noise(8192, '\0');
  for (auto& byte : noise) byte = static_cast<char>(random());
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  };
  // The header case gives its length of 16 because the sqlite header ends in a NUL that belongs to
  // it. In the last case the 400 values of 100 characters fill at least 40000 bytes, so the
  // overwritten range from 12288 to 16383 lies inside the file and its header stays intact.
  const std::vector<Case> cases = {
      {"random bytes", [&](const std::string& p) { WriteBytes(p, noise); }},
      {"short text", [&](const std::string& p) { WriteBytes(p, "not a database\n"); }},
      {"sqlite header then garbage",
       [&](const std::string& p) { WriteBytes(p, std::string("SQLite format 3\0", 16) + noise); }},
      {"database with another table of our name", [&](const std::string& p) { ForeignDatabase(p); }},
      {"our store with a damaged page",
       [&](const std::string& p) {
         {
           auto store = SaveStore::OpenFile(p);
           // Declared after the store and so destroyed before it: the batch commits while the
           // store is still open, and the file is closed before it is damaged below.
           SaveBatch batch(*store);
           for (int i = 0; i < 400; ++i) store->Save("key " + std::to_string(i), std::string(100, 'v'));
         }
         // Opening for both input and output keeps the existing content; output alone would
         // truncate the file.
         std::fstream file(p, std::ios::binary | std::ios::in | std::ios::out);
         file.seekp(3 * 4096);
         file.write(noise.data(), 4096);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Log::ClearRecent();
    const std::string path = FilePath(std::string(c.name) + ".db");
    c.make(path);
    // Taken before the store sees the file, to compare with the file moved aside.
    const std::string original = ReadBytes(path);

    {
      auto store = SaveStore::OpenFile(path);
      EXPECT_TRUE(store->IsPersistent());
      EXPECT_TRUE(LogHas(LogLevel::Error, path));
      store->Save("coins", 12);
      EXPECT_EQ(store->Load("coins", 0), 12);
    }
    const auto aside = AsideFiles(path);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), original);
    EXPECT_TRUE(LogHas(LogLevel::Error, aside[0].string()));

    Log::ClearRecent();
    // The replacement must be an ordinary store: it keeps its value, logs no error, and opening it
    // does not move a second file aside.
    auto reopened = SaveStore::OpenFile(path);
    EXPECT_EQ(reopened->Load("coins", 0), 12);
    EXPECT_FALSE(LogHas(LogLevel::Error, ""));
    EXPECT_EQ(AsideFiles(path).size(), 1u);
  }
}

TEST_F(SaveStoreTest, AnotherProgramsDatabaseIsRefusedAndLeftUntouched) {
  // The objects that sql creates make the file another program's, and named is the one the refusal
  // must mention.
  struct Case {
    const char* name;
    const char* sql;
    const char* named;
  };
  const Case cases[] = {
      {"notes.db", "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('keep me')", "table 'notes'"},
      // Tables of ours beside another program's are no excuse to write into it.
      {"mixed.db",
       "CREATE TABLE save_values(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value TEXT NOT NULL);"
       "CREATE VIEW recent AS SELECT 1",
       "view 'recent'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = FilePath(c.name);
    RunSql(path, c.sql);
    const std::string before = ReadBytes(path);
    std::string refusal;
    // A refusal gives a null store and a reason. The file is not moved aside and no store in
    // memory takes its place, unlike with a damaged file.
    EXPECT_EQ(SaveStore::OpenFile(path, {}, &refusal), nullptr);
    EXPECT_NE(refusal.find("'" + path + "'"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find(c.named), std::string::npos) << refusal;
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_TRUE(AsideFiles(path).empty());
    // A leftover journal would show that the store had begun to use the file in write-ahead mode
    // before refusing it.
    EXPECT_FALSE(fs::exists(path + "-wal"));
  }
}

TEST_F(SaveStoreTest, ASaveThatCannotBeWrittenIsPlayedFromACopyInMemory) {
  struct Case {
    const char* name;
    // Returns whether the save could really be made unwritable; false skips the case.
    std::function<bool(const std::string& path, testsupport::UnwritablePaths& locks)> lock;
  };
  // Lives outside the loop because the third case opens it through a reference and it must hold
  // its lock until the checks are done.
  sqlite3* other = nullptr;
  const Case cases[] = {
      {"read-only file", [](const std::string& path, auto& locks) { return locks.Make(path); }},
      {"read-only folder", [](const std::string& path, auto& locks) { return locks.Make(fs::path(path).parent_path()); }},
      {"held by another writer",
       [&other](const std::string& path, auto&) {
         // BEGIN IMMEDIATE takes the write lock at once without changing anything, so the file's
         // bytes stay comparable.
         return sqlite3_open(path.c_str(), &other) == SQLITE_OK &&
                sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a folder of its own, so making one folder read-only does not affect the other
    // cases.
    const std::string path = (folder_ / c.name / "save.db").string();
    {
      auto store = SaveStore::OpenFile(path);
      store->Save("coins", 7);
      store->Save("PlayerInfo", PlayerRecord());
    }
    const std::string before = ReadBytes(path);
    testsupport::UnwritablePaths locks;
    if (!c.lock(path, locks)) {
      // A file system without immutable files, with the test run as root.
      std::cerr << "note: " << c.name << ": cannot make the save unwritable here; case not run\n";
      continue;
    }
    Log::ClearRecent();
    {
      auto store = SaveStore::OpenFile(path, SaveStoreOptions{.busyTimeoutMilliseconds = 0});
      ASSERT_NE(store, nullptr);
      EXPECT_FALSE(store->IsPersistent());
      EXPECT_EQ(store->Load("coins", 0), 7) << "the saved progress, not a fresh game";
      // A missing record becomes a null Json that prints as "null", so the comparison fails with a
      // message and an empty optional is not dereferenced.
      EXPECT_EQ(store->LoadRecord("PlayerInfo").value_or(Json()).dump(), PlayerRecord().dump());
      EXPECT_TRUE(LogHas(LogLevel::Warning, "'" + path + "' cannot be written"));
      EXPECT_TRUE(LogHas(LogLevel::Warning, "nothing of this run will be saved"));
      // The run saves into its copy, as it would into the file.
      store->Save("coins", 8);
      EXPECT_EQ(store->Load("coins", 0), 8);
    }
    if (other) {
      sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(other);
      // Cleared so that a later round would not roll back and close the same handle again.
      other = nullptr;
    }
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_TRUE(AsideFiles(path).empty());
  }
}

TEST_F(SaveStoreTest, CreatesMissingParentFolders) {
  const std::string path = (folder_ / "a" / "b" / "save.db").string();
  // The temporary store closes at the end of the statement, so the next line opens the file alone
  // and reads what was written to disk.
  SaveStore::OpenFile(path)->Save("coins", 4);
  EXPECT_EQ(SaveStore::OpenFile(path)->Load("coins", 0), 4);
}

TEST_F(SaveStoreTest, FileThatCannotBeOpenedFallsBackToMemoryAndSaysSo) {
  WriteBytes(folder_ / "plain file", "x");
  fs::create_directories(folder_ / "a folder");
  // Two ways to fail: the path is itself a folder, and the path has a plain file where a folder is
  // needed, so the parent cannot be created.
  const std::vector<std::string> paths = {
      (folder_ / "a folder").string(),
      (folder_ / "plain file" / "save.db").string(),
  };
  for (const auto& path : paths) {
    SCOPED_TRACE(path);
    Log::ClearRecent();
    auto store = SaveStore::OpenFile(path);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(store->Path().empty());
    EXPECT_TRUE(LogHas(LogLevel::Error, "'" + path + "'"));
    EXPECT_TRUE(LogHas(LogLevel::Error, "will not survive"));
    store->Save("coins", 5);
    EXPECT_EQ(store->Load("coins", 0), 5);
  }
  // What stood in the way must be left as it was, neither replaced nor moved aside.
  EXPECT_TRUE(fs::is_directory(folder_ / "a folder"));
  EXPECT_TRUE(fs::is_empty(folder_ / "a folder"));
  EXPECT_EQ(ReadBytes(folder_ / "plain file"), "x");
}

TEST_F(SaveStoreTest, BatchIsSeenByOthersOnlyAfterTheOutermostCommit) {
  const std::string path = FilePath();
  auto store = SaveStore::OpenFile(path);
  store->Save("a", 1);
  {
    SaveBatch outer(*store);
    store->Save("a", 2);
    {
      SaveBatch inner(*store);
      store->Save("b", std::string("new"));
    }
    EXPECT_EQ(store->Load("a", 0), 2) << "the batch sees its own saves";
    // RawRow reads through its own connection, so it still finds the 1 committed before the batch
    // while the store itself already answers 2.
    EXPECT_EQ(RawRow(path, "a")->second, "1");
    EXPECT_FALSE(RawRow(path, "b").has_value()) << "the inner commit must not write";
  }
  EXPECT_EQ(RawRow(path, "a")->second, "2");
  EXPECT_EQ(RawRow(path, "b")->second, "new");
}

TEST_F(SaveStoreTest, ABatchIsOneCommitAndABatchThatSavesNothingIsNone) {
  const std::string path = FilePath();
  auto store = SaveStore::OpenFile(path);
  // Counted from here, so that commits made while opening the file and creating the tables do not
  // matter.
  const long start = store->CommitCount();
  store->Save("alone", 1);
  EXPECT_EQ(store->CommitCount(), start + 1) << "a save outside a batch is a commit of its own";
  {
    SaveBatch empty(*store);
    EXPECT_EQ(store->Load("alone", 0), 1);
  }
  EXPECT_EQ(store->CommitCount(), start + 1) << "a batch that only loads commits nothing";
  {
    SaveBatch batch(*store);
    store->Save("a", 1);
    store->Save("b", 2.5);
    store->Remove("alone");
    store->KeepAside("a", "test");
  }
  // The lone save made one commit and this batch one more, hence start + 2. Removing and keeping
  // aside join the batch just as saving does.
  EXPECT_EQ(store->CommitCount(), start + 2) << "everything of one batch lands in one commit";
  EXPECT_FALSE(RawRow(path, "alone").has_value());
}

TEST_F(SaveStoreTest, AStoreToldToDieAfterACommitIsKilledRightAfterItAndKeepsThatCommit) {
  const std::string path = FilePath();
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    Log::SetPlatformSinkEnabled(false);
    SaveStoreOptions options;
    // The lone save is the first commit and the batch the second, so the process must die as the
    // batch ends, before "never" is saved.
    options.killAfterCommit = 2;
    auto store = SaveStore::OpenFile(path, options);
    store->Save("alone", 1);
    {
      SaveBatch batch(*store);
      store->Save("first", 1);
      store->Save("second", 2);
    }
    store->Save("never", 3);
    // Reached only if the store did not kill the process. The child then exits normally and the
    // WIFSIGNALED check in the parent fails.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the store ends the process itself";
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  EXPECT_TRUE(RawRow(path, "alone").has_value());
  EXPECT_TRUE(RawRow(path, "first").has_value() && RawRow(path, "second").has_value()) << "the second commit is whole";
  EXPECT_FALSE(RawRow(path, "never").has_value()) << "nothing runs after the commit asked for";
}

// Runs `work` in a child process that dies with _exit (no destructors, no commit), as a kill would.
void CrashInChild(const std::function<void()>& work) {
  // The child works on a copy of this process, so a failed EXPECT inside work would not reach the
  // parent's results. Work reports trouble by calling _exit with a nonzero code, which the last
  // check here turns into a failure.
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    Log::SetPlatformSinkEnabled(false);
    // Locals of work are destroyed when it returns, so a case that needs its store left open calls
    // _exit inside the lambda.
    work();
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(SaveStoreTest, CrashInsideABatchKeepsThePreviousValuesOfAllItsKeys) {
  // Big enough that uncommitted pages spill from the cache into the journal before the crash.
  Json bulky = PlayerRecord();
  bulky["padding"] = std::string(20000, 'x');
  struct Case {
    const char* name;
    std::function<void(SaveStore&)> beforeCrash;
  };
  // Each case overwrites the three old values and leaves a batch open. In the nested one the inner
  // commit must not make coins permanent. The large one writes 300 records of over 20000
  // characters, about 6 MB, before the crash.
  const std::vector<Case> cases = {
      {"one batch",
       [](SaveStore& s) {
         // Begun by hand: a SaveBatch object would end as this function returns and commit, before
         // the child gets to its _exit.
         s.BeginBatch();
         s.Save("PlayerInfo", Json{{"money", 999}});
         s.Save("coins", 999);
         s.Save("seconds", 999.5f);
         s.Save("fresh key", true);
       }},
      {"nested batch after the inner commit",
       [](SaveStore& s) {
         s.BeginBatch();
         s.BeginBatch();
         s.Save("coins", 999);
         s.CommitBatch();
         s.Save("PlayerInfo", Json{{"money", 999}});
         s.Save("seconds", 999.5f);
       }},
      {"batch larger than the cache",
       [&](SaveStore& s) {
         s.BeginBatch();
         s.Save("coins", 999);
         for (int i = 0; i < 300; ++i) s.Save("bulk " + std::to_string(i), bulky);
         s.Save("PlayerInfo", Json{{"money", 999}});
         s.Save("seconds", 999.5f);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = FilePath(std::string(c.name) + ".db");
    {
      auto store = SaveStore::OpenFile(path);
      // These are the values that must come back. The batch commits and the store closes at the
      // end of the scope, so the child can open the file for writing.
      SaveBatch batch(*store);
      store->Save("PlayerInfo", PlayerRecord());
      store->Save("coins", 10);
      store->Save("seconds", 0.1f);
    }
    CrashInChild([&] {
      auto store = SaveStore::OpenFile(path);
      // If the child had only a copy in memory the crash would prove nothing, so this exit code
      // makes CrashInChild fail.
      if (!store->IsPersistent()) _exit(2);
      c.beforeCrash(*store);
      // Ends the process while the store is still alive, so its destructor cannot close or tidy
      // the file.
      _exit(0);
    });

    Log::ClearRecent();
    auto store = SaveStore::OpenFile(path);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->LoadRecord("PlayerInfo").value_or(Json()).dump(), PlayerRecord().dump());
    EXPECT_EQ(store->Load("coins", 0), 10);
    EXPECT_EQ(store->Load("seconds", 0.0f), 0.1f);
    // Keys first saved in the crashed batch must be absent, just as the changed ones must show
    // their old values.
    EXPECT_FALSE(store->Has("fresh key"));
    EXPECT_FALSE(store->Has("bulk 0"));
    EXPECT_TRUE(AsideFiles(path).empty()) << "a crashed batch must not make the file look unusable";
    EXPECT_FALSE(LogHas(LogLevel::Error, ""));
  }
}

TEST_F(SaveStoreTest, CommittedBatchSurvivesACrashRightAfterIt) {
  const std::string path = FilePath();
  CrashInChild([&] {
    auto store = SaveStore::OpenFile(path);
    store->BeginBatch();
    store->Save("coins", 1);
    store->Save("PlayerInfo", PlayerRecord());
    store->CommitBatch();
    // A second batch is left open at the crash, so the test tells the two apart: coins must come
    // back as 1, not 2.
    store->BeginBatch();
    store->Save("coins", 2);
    _exit(0);
  });
  auto store = SaveStore::OpenFile(path);
  EXPECT_EQ(store->Load("coins", 0), 1);
  EXPECT_EQ(store->LoadRecord("PlayerInfo").value_or(Json()).dump(), PlayerRecord().dump());
}

TEST_F(SaveStoreTest, JournalOfAnUnusableFileGoesAsideWithIt) {
  // A killed run leaves its latest saves in the journal beside the file; then the file is damaged.
  const std::string path = FilePath();
  SaveStore::OpenFile(path)->Save("coins", 10);
  CrashInChild([&] {
    auto store = SaveStore::OpenFile(path);
    // Committed, but the store is never closed, so the value 77 is still in the -wal file and has
    // not been folded into the main one.
    store->Save("coins", 77);
    _exit(0);
  });
  ASSERT_TRUE(fs::exists(path + "-wal"));
  const std::string journal = ReadBytes(path + "-wal");
  // The same size as the real file, so only the content is wrong. The journal beside it stays
  // undamaged.
  const std::string garbage(fs::file_size(path), '\x5a');
  WriteBytes(path, garbage);

  auto store = SaveStore::OpenFile(path);
  EXPECT_TRUE(store->IsPersistent());
  const auto aside = AsideFiles(path);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadBytes(aside[0]), garbage);
  EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), journal) << "the latest saves must be kept with the file";
  // The fresh store must not replay the old journal into itself.
  EXPECT_FALSE(store->Has("coins"));
  store->Save("coins", 5);
  store.reset();
  Log::ClearRecent();
  EXPECT_EQ(SaveStore::OpenFile(path)->Load("coins", 0), 5);
  EXPECT_FALSE(LogHas(LogLevel::Error, ""));
}

TEST_F(SaveStoreTest, SaveBlockedByAnotherWriterIsLoggedWithTheKeyOnly) {
  const std::string path = FilePath();
  // No waiting for the other writer: the save fails at once.
  auto store = SaveStore::OpenFile(path, SaveStoreOptions{.busyTimeoutMilliseconds = 0});
  // Saved before the other connection takes its lock; this is the value that must outlast the
  // failed save.
  store->Save("coins", std::string("old"));

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  Log::ClearRecent();
  // Fails because the other connection holds the write lock. Save returns normally, so the log is
  // where the failure shows.
  store->Save("coins", std::string("value-7781"));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_TRUE(LogHas(LogLevel::Error, "'coins'"));
  EXPECT_FALSE(Log::Contains("value-7781"));
  EXPECT_EQ(store->Load("coins", std::string()), "old");
  // The store stays usable after a failed save: once the lock is gone, the next save goes through.
  store->Save("coins", std::string("later"));
  EXPECT_EQ(store->Load("coins", std::string()), "later");
}

TEST_F(SaveStoreTest, OneWriterPerSaveASecondStorePlaysOnFromACopyUntilTheFirstIsGone) {
  const std::string path = FilePath();
  // Stays open through the next block; holding the file is what makes the second store work from a
  // copy.
  auto first = SaveStore::OpenFile(path);
  first->Save("coins", 7);
  Log::ClearRecent();
  {
    auto second = SaveStore::OpenFile(path);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->IsPersistent());
    EXPECT_EQ(second->Load("coins", 0), 7) << "the saved progress, not a fresh game";
    EXPECT_TRUE(LogHas(LogLevel::Warning, "another copy of the game is writing it"));
    EXPECT_TRUE(LogHas(LogLevel::Warning, "nothing of this run will be saved"));
    second->Save("coins", 99);
    second->Save("gems", 5);
    EXPECT_EQ(second->Load("coins", 0), 99) << "the run saves into its copy";
  }
  // Read from the file after the second store is gone, so a write made while it closed would be
  // caught as well.
  EXPECT_EQ(RawRow(path, "coins")->second, "7") << "nothing of the second store reached the file";
  EXPECT_FALSE(RawRow(path, "gems").has_value());
  first->Save("coins", 8);
  EXPECT_EQ(RawRow(path, "coins")->second, "8") << "the first store still writes";
  // Closing the first store gives up its hold on the file, so that the next one can open it for
  // writing.
  first.reset();

  // The lock goes with the store, and with a process that dies without closing anything.
  CrashInChild([&] {
    auto held = SaveStore::OpenFile(path);
    if (!held->IsPersistent()) _exit(1);
    held->Save("coins", 9);
  });
  Log::ClearRecent();
  auto next = SaveStore::OpenFile(path);
  EXPECT_TRUE(next->IsPersistent());
  EXPECT_FALSE(LogHas(LogLevel::Warning, ""));
  EXPECT_EQ(next->Load("coins", 0), 9);
  next->Save("coins", 10);
  // Read while the store is still open: a save outside a batch is committed at once and does not
  // wait for the close.
  EXPECT_EQ(RawRow(path, "coins")->second, "10");
}

}  // namespace
}  // namespace engine
