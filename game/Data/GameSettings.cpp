/*
 * Turns the configuration JSON into typed tables and back, and holds the one set of tables the
 * game currently uses. LoadFile passes the file's text to FromJsonText, which checks nesting and
 * parses it, and FromJson then walks the tables with a Reader. The first problem found ends the
 * load with a GameSettingsError that names the file and, where there is one, the field. Loading
 * does not touch the active settings; a caller installs the result with SetActive. ToJson walks
 * the same field lists in the other direction.
 */
#include "Data/GameSettings.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <type_traits>
#include <nlohmann/json.hpp>

#include "Data/EnumNames.h"
#include "engine/core/BoundedJson.h"

using nlohmann::ordered_json;

// The message leaves out an empty field path, e.g. "x.json: cannot open file" against "x.json:
// carData[2].price: missing field". The base class is initialised first, so the message is built
// before the parameters are moved into the members.
GameSettingsError::GameSettingsError(std::string file, std::string fieldPath, std::string problem)
    : std::runtime_error(file + ": " + (fieldPath.empty() ? "" : fieldPath + ": ") + problem),
      file_(std::move(file)),
      fieldPath_(std::move(fieldPath)),
      problem_(std::move(problem)) {}

namespace {

// Each row type lists its fields once, in declaration order; reading and writing both walk
// this list, so the stored names cannot drift apart between the two.
template <typename V> void VisitFields(ExpData& r, V&& f) {
  f("LevelExpBase", r.LevelExpBase); f("LevelExpAdd", r.LevelExpAdd);
  f("ClickAddExpBase", r.ClickAddExpBase); f("ClickAddExpAdd", r.ClickAddExpAdd);
  f("ClickCostBase", r.ClickCostBase); f("ClickCostAdd", r.ClickCostAdd);
  f("ExpUpgradeBase", r.ExpUpgradeBase); f("ExpUpgradeAdd", r.ExpUpgradeAdd);
}
// A name added to any of these lists becomes required when reading: a file without it is refused,
// so the configuration asset has to gain the field together with the code.
template <typename V> void VisitFields(MakeMoneyData& r, V&& f) {
  f("ClickMoneyBase", r.ClickMoneyBase); f("ClickMoneyAdd", r.ClickMoneyAdd);
  f("LevelCostBase", r.LevelCostBase); f("LevelCostAdd", r.LevelCostAdd);
}
template <typename V> void VisitFields(CarData& r, V&& f) {
  f("id", r.id); f("name", r.name); f("price", r.price); f("unlocklevel", r.unlocklevel);
  f("addIncome", r.addIncome);
}
template <typename V> void VisitFields(HouseData& r, V&& f) {
  f("id", r.id); f("name", r.name); f("priceBase", r.priceBase); f("priceAdd", r.priceAdd);
  f("incomeBase", r.incomeBase); f("incomeAdd", r.incomeAdd); f("unlocklevel", r.unlocklevel);
}
template <typename V> void VisitFields(SecData& r, V&& f) {
  f("id", r.id); f("name", r.name); f("priceBase", r.priceBase); f("priceAdd", r.priceAdd);
  f("incomeBase", r.incomeBase); f("incomeAdd", r.incomeAdd); f("secType", r.secType);
  f("unlocklevel", r.unlocklevel); f("addClickIncome", r.addClickIncome);
}
template <typename V> void VisitFields(SceneData& r, V&& f) {
  f("id", r.id); f("name", r.name); f("price", r.price); f("type", r.type);
  f("addIncome", r.addIncome);
}
template <typename V> void VisitFields(ClothData& r, V&& f) {
  f("id", r.id); f("name", r.name); f("clothType", r.clothType); f("unlockValue", r.unlockValue);
}
template <typename V> void VisitFields(ChallengeData& r, V&& f) {
  f("id", r.id); f("index", r.index); f("name", r.name); f("capacity", r.capacity);
  f("clickDelay", r.clickDelay); f("endTarget", r.endTarget); f("reward", r.reward);
}
template <typename V> void VisitFields(PlotDialogData& r, V&& f) {
  f("type", r.type); f("dialog", r.dialog);
}
template <typename V> void VisitFields(PlotData& r, V&& f) {
  f("id", r.id); f("index", r.index); f("name", r.name); f("tip", r.tip);
  f("unlockLevel", r.unlockLevel); f("reward", r.reward); f("dialogs", r.dialogs);
}
template <typename V> void VisitFields(RewardData& r, V&& f) {
  f("RewardType", r.RewardType); f("name", r.name); f("id", r.id); f("count", r.count);
}
template <typename V> void VisitFields(OnlineRewardData& r, V&& f) {
  f("id", r.id); f("RewardData", r.RewardData); f("OnlineTime", r.OnlineTime); f("desc", r.desc);
  f("isVideo", r.isVideo);
}
template <typename V> void VisitFields(PrintData& r, V&& f) {
  f("printerID", r.printerID); f("printerName", r.printerName);
  f("printPicCount", r.printPicCount); f("printerPicLength", r.printerPicLength);
  f("printerTime", r.printerTime); f("printerReward", r.printerReward);
}
template <typename V> void VisitFields(PigData& r, V&& f) {
  f("pigFullClick", r.pigFullClick); f("pigReward", r.pigReward); f("pigVideoReward", r.pigVideoReward);
}
// The settings themselves are visited like a row whose fields are the tables, so one recursive
// read or write starting here covers the whole file.
template <typename V> void VisitFields(GameSettings& s, V&& f) {
  f("plotData", s.plotData); f("expdata", s.expdata); f("sceneData", s.sceneData);
  f("makeMoneyData", s.makeMoneyData); f("onlineRewardDatas", s.onlineRewardDatas);
  f("clothData", s.clothData); f("carData", s.carData); f("houseData", s.houseData);
  f("secData", s.secData); f("challengeData", s.challengeData); f("printData", s.printData);
  f("pigData", s.pigData);
}

// Keeps enumerations apart from rows and plain numbers when an overload of Read or Write is
// chosen; such a type needs an EnumNames specialisation.
template <typename T>
concept Enumeration = std::is_enum_v<T>;
// Satisfied by a type that has a VisitFields overload. It has to stand below those overloads,
// since a template finds functions of this unnamed namespace only if they are declared before it.
template <typename T>
concept Row = requires(T& row) { VisitFields(row, [](const char*, auto&) {}); };

// Objects and lists are named by kind only, so that an error message does not carry a whole table.
std::string Describe(const ordered_json& value) {
  if (value.is_object()) return "an object";
  if (value.is_array()) return "a list";
  return engine::BoundedJson::Describe(value);
}

// Has one Read per kind of field; lists and rows call back into Read for their parts, extending
// the path as they go. Since a failure throws midway, the target may then be partly filled and
// must be discarded.
class Reader {
 public:
  // Keeps a reference, so the file name must outlive the reader and must not be a temporary.
  explicit Reader(const std::string& file) : file_(file) {}

  // Never returns, which is why the Read methods can go on after a failed check without an else or
  // a return.
  [[noreturn]] void Fail(const std::string& path, const std::string& problem) const {
    throw GameSettingsError(file_, path, problem);
  }
  [[noreturn]] void Expected(const std::string& path, const std::string& what, const ordered_json& found) const {
    Fail(path, "expected " + what + ", found " + Describe(found));
  }

  void Read(const ordered_json& v, const std::string& path, int& out) const {
    if (v.is_number_integer()) {
      // Unsigned values are compared as 64-bit unsigned, since a huge one would turn negative if
      // fetched as signed. For example 3000000000 is above 2147483647 and is refused here instead
      // of wrapping in get<int>().
      bool fits = v.is_number_unsigned()
                      ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                      : (v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                         v.get<std::int64_t>() <= std::numeric_limits<int>::max());
      if (!fits) Fail(path, "integer out of range: " + v.dump());
      out = v.get<int>();
      return;
    }
    // An editor may write 3 as 3.0; anything with a fraction is a mistake.
    if (v.is_number_float()) {
      double d = v.get<double>();
      // 3.0 equals its floor and becomes 3; 3.5 does not and falls through to the error. So does a
      // whole number beyond the int range, such as 1e12, which is checked before the cast because
      // converting it would be undefined.
      if (std::floor(d) == d && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) {
        out = static_cast<int>(d);
        return;
      }
    }
    Expected(path, "an integer", v);
  }
  void Read(const ordered_json& v, const std::string& path, float& out) const {
    if (!v.is_number()) Expected(path, "a number", v);
    double d = v.get<double>();
    // Checked while still a double, because converting a value outside the float range is
    // undefined: 1e39 is refused. Whole numbers such as 3 are accepted.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) Fail(path, "number too large for a float: " + v.dump());
    out = static_cast<float>(d);
  }
  void Read(const ordered_json& v, const std::string& path, double& out) const {
    // Integers are accepted too; above 2^53 they may be rounded to the nearest double.
    if (!v.is_number()) Expected(path, "a number", v);
    out = v.get<double>();
  }
  void Read(const ordered_json& v, const std::string& path, bool& out) const {
    // No conversion is made: 0, 1 and "true" in quotes are all refused.
    if (!v.is_boolean()) Expected(path, "true or false", v);
    out = v.get<bool>();
  }
  void Read(const ordered_json& v, const std::string& path, std::string& out) const {
    if (!v.is_string()) Expected(path, "a text", v);
    out = v.get<std::string>();
  }
  // Members are stored by name, matched exactly and with case. A number is refused even if it is a
  // valid member value, and an unknown name lists the accepted ones in the message.
  template <Enumeration E>
  void Read(const ordered_json& v, const std::string& path, E& out) const {
    const std::string typeName(EnumNames<E>::typeName);
    if (!v.is_string()) Expected(path, "a " + typeName + " member name", v);
    auto parsed = ParseEnum<E>(v.get<std::string>());
    if (!parsed)
      Fail(path, "unknown " + typeName + " member " + Describe(v) + " (expected one of " +
                     EnumMemberList<E>() + ")");
    out = *parsed;
  }
  template <typename T>
  void Read(const ordered_json& v, const std::string& path, std::vector<T>& out) const {
    if (!v.is_array()) Expected(path, "a list", v);
    // Clearing before resizing makes each element start from its default values, with nothing left
    // from earlier contents. An empty list is valid and gives an empty table.
    out.clear();
    out.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) Read(v[i], path + "[" + std::to_string(i) + "]", out[i]);
  }
  // Follows the field list, not the order in the file, and looks each name up; keys in the file
  // that no list names are ignored. The path grows with the depth: "" at the root, then "carData",
  // "carData[2]" and "carData[2].price".
  template <Row R>
  void Read(const ordered_json& v, const std::string& path, R& out) const {
    if (!v.is_object()) Expected(path, "an object", v);
    VisitFields(out, [&](const char* name, auto& field) {
      std::string fieldPath = path.empty() ? std::string(name) : path + "." + name;
      auto it = v.find(name);
      // An empty path means the root object, whose fields are tables; this only changes the
      // wording of the error.
      if (it == v.end()) Fail(fieldPath, path.empty() ? "missing table" : "missing field");
      Read(*it, fieldPath, field);
    });
  }

 private:
  const std::string& file_;
};

ordered_json Write(int v) { return v; }
// Widening is exact, so 0.1f appears in the output as 0.10000000149011612, and reading that back
// gives the same float.
ordered_json Write(float v) { return static_cast<double>(v); }
ordered_json Write(double v) { return v; }
ordered_json Write(bool v) { return v; }
ordered_json Write(const std::string& v) { return v; }
// EnumName gives an empty text for a value outside the member list, so such a value is written as
// "" and not reported.
template <Enumeration E>
ordered_json Write(E v) { return std::string(EnumName(v)); }
// Declared ahead of the row writer, which calls it for fields that are lists, while its body below
// calls the row writer for the items.
template <typename T>
ordered_json Write(const std::vector<T>& list);
template <Row R>
ordered_json Write(const R& row) {
  // An ordered object keeps the order of insertion, so the output follows the field lists instead
  // of being sorted by name.
  ordered_json object = ordered_json::object();
  // The visitor takes rows by reference to share one field list with the reader.
  VisitFields(const_cast<R&>(row), [&](const char* name, auto& field) { object[name] = Write(field); });
  return object;
}
template <typename T>
ordered_json Write(const std::vector<T>& list) {
  ordered_json array = ordered_json::array();
  for (const auto& item : list) array.push_back(Write(item));
  return array;
}

// Created on the first call, so it is ready even if something asks for the settings during static
// initialisation.
GameSettings& ActiveStorage() {
  static GameSettings settings;
  return settings;
}
// Needed because the storage holds a settings object from the start: empty defaults could not
// otherwise be told from installed settings.
bool hasActive = false;

}  // namespace

GameSettings GameSettings::LoadFile(const std::string& path) {
  // Binary mode hands the bytes to the parser unchanged, without line-end translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw GameSettingsError(path, "", "cannot open file");
  std::ostringstream text;
  text << in.rdbuf();
  return FromJsonText(text.str(), path);
}

GameSettings GameSettings::FromJsonText(std::string_view text, const std::string& fileName) {
  ordered_json root;
  std::string problem;
  // Measured on the raw text before parsing, so that overly deep input is refused before a tree is
  // built from it.
  if (engine::BoundedJson::NestingDepth(text) > engine::BoundedJson::kMaxDepth)
    throw GameSettingsError(fileName, "", "nested deeper than " + std::to_string(engine::BoundedJson::kMaxDepth) +
                                              " levels");
  try {
    root = ordered_json::parse(text);
  } catch (const ordered_json::parse_error& e) {
    std::string message = e.what();
    // Drop the library's "[json.exception.parse_error.101] " tag; keep line, column and reason.
    if (auto close = message.find("] "); message.starts_with("[json.exception") && close != std::string::npos)
      message = message.substr(close + 2);
    // Shortened because the parser's message can quote a piece of the input.
    throw GameSettingsError(fileName, "", "invalid JSON: " + engine::BoundedJson::Shorten(message, 200));
  }
  return FromJson(root, fileName);
}

// Fills a local object and returns it only when every table has been read, so a caller never
// receives half-read settings. JSON passed in directly does not go through the depth check of
// FromJsonText.
GameSettings GameSettings::FromJson(const ordered_json& root, const std::string& fileName) {
  Reader reader(fileName);
  if (!root.is_object()) reader.Fail("", "expected an object of tables, found " + Describe(root));
  GameSettings settings;
  reader.Read(root, "", settings);
  return settings;
}

ordered_json GameSettings::ToJson() const { return Write(*this); }

GameSettings& GameSettings::Active() { return ActiveStorage(); }

// Assigns into the existing object: a reference from Active() stays valid and sees the new tables,
// but pointers to rows of the old tables do not survive the change.
void GameSettings::SetActive(GameSettings settings) {
  ActiveStorage() = std::move(settings);
  hasActive = true;
}

bool GameSettings::HasActive() { return hasActive; }

// References from Active() stay valid here too and then see default settings; pointers to rows do
// not.
void GameSettings::ClearActive() {
  ActiveStorage() = GameSettings();
  hasActive = false;
}
