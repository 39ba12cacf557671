/*
 * Turns a JSON text into a checked ServicesSettings and holds the copy the game runs on. LoadFile
 * reads the file and hands its contents to FromJsonText, which checks nesting, syntax and key
 * names and fills a local value section by section through a Reader. The first problem found
 * throws GameSettingsError, so a caller gets a complete value or none. Neither function touches
 * the shared copy: SetActive has to be called separately, and until then Active returns
 * default-constructed settings.
 */
#include "Data/ServicesSettings.h"

#include <fstream>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"

namespace {

// Built on first use, so the construction order of other static objects does not matter.
ServicesSettings& ActiveSettings() {
  static ServicesSettings settings;
  return settings;
}

class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}

  // The checks below rely on this never returning: they go on to use the value without an else. An
  // empty `field` stands for the file as a whole.
  [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
    throw GameSettingsError(file_, field, problem);
  }

  const nlohmann::json& Object(const nlohmann::json& parent, const std::string& key, const std::string& path,
                               bool required) const {
    // Static because a reference to it is returned. Being null it has no keys: OnlyKnown passes it
    // over, and Number, Count and Flag return at once.
    static const nlohmann::json none;
    auto it = parent.find(key);
    if (it == parent.end()) {
      if (required) Fail(path, "missing section");
      return none;
    }
    if (!it->is_object()) Fail(path, "expected an object");
    return *it;
  }

  // A required, non-empty text. The value is never quoted: some of these are credentials.
  std::string Identifier(const nlohmann::json& section, const std::string& key, const std::string& path) const {
    auto it = section.find(key);
    if (it == section.end()) Fail(path, "missing field");
    if (!it->is_string()) Fail(path, "expected a text");
    std::string value = it->get<std::string>();
    if (value.empty()) Fail(path, "is empty");
    return value;
  }

  // An absent field leaves `value` untouched, so the default already in it stands.
  void Number(const nlohmann::json& section, const std::string& key, const std::string& path, float& value,
              float minimum) const {
    auto it = section.find(key);
    if (section.is_null() || it == section.end()) return;
    if (!it->is_number()) Fail(path, "expected a number, found " + engine::BoundedJson::Describe(*it));
    const double number = it->get<double>();
    // Written as a negation so that a NaN would fail too. Both bounds are allowed, and the test
    // runs on the double, before it is narrowed to float.
    if (!(number >= minimum) || number > 3600) Fail(path, "must lie between " + std::to_string(minimum) + " and 3600");
    value = static_cast<float>(number);
  }

  void Count(const nlohmann::json& section, const std::string& key, const std::string& path, int& value) const {
    auto it = section.find(key);
    if (section.is_null() || it == section.end()) return;
    // 1.0 is not an integer to the parser and is refused. An unsigned number too large for long
    // long turns negative in the conversion and fails the test against 0.
    if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 10)
      Fail(path, "expected a whole number from 0 to 10, found " + engine::BoundedJson::Describe(*it));
    value = it->get<int>();
  }

  // A misspelt key would otherwise be ignored without a word.
  void OnlyKnown(const nlohmann::json& section, const std::string& path,
                 std::initializer_list<const char*> known) const {
    if (!section.is_object()) return;
    for (auto it = section.begin(); it != section.end(); ++it) {
      bool found = false;
      for (const char* k : known) found = found || it.key() == k;
      if (!found) Fail(path.empty() ? it.key() : path + "." + it.key(), "unknown field");
    }
  }

  void Flag(const nlohmann::json& section, const std::string& key, const std::string& path, bool& value) const {
    auto it = section.find(key);
    if (section.is_null() || it == section.end()) return;
    if (!it->is_boolean()) Fail(path, "expected true or false, found " + engine::BoundedJson::Describe(*it));
    value = it->get<bool>();
  }

 private:
  std::string file_;
};

}  // namespace

ServicesSettings ServicesSettings::FromJsonText(std::string_view text, const std::string& fileName) {
  Reader reader(fileName);
  if (engine::BoundedJson::NestingDepth(text) > engine::BoundedJson::kMaxDepth)
    reader.Fail("", "nested deeper than " + std::to_string(engine::BoundedJson::kMaxDepth) + " levels");
  // With exceptions off, a syntax error gives a discarded value instead of the parser's own
  // message, which can quote the text last read, here possibly a credential.
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded()) reader.Fail("", "invalid JSON");
  if (!root.is_object()) reader.Fail("", "expected an object");

  // Key names are checked before the sections are fetched, so a section misspelt "advrt" is
  // reported as the unknown field "advrt" and not as a missing "advert".
  reader.OnlyKnown(root, "", {"advert", "store", "simulatedVideo"});
  ServicesSettings s;
  const auto& advert = reader.Object(root, "advert", "advert", true);
  reader.OnlyKnown(advert, "advert", {"appId", "appKey", "rewardedPlacementId"});
  s.advertAppId = reader.Identifier(advert, "appId", "advert.appId");
  s.advertAppKey = reader.Identifier(advert, "appKey", "advert.appKey");
  s.rewardedPlacementId = reader.Identifier(advert, "rewardedPlacementId", "advert.rewardedPlacementId");
  const auto& store = reader.Object(root, "store", "store", true);
  reader.OnlyKnown(store, "store", {"clientId", "clientToken"});
  s.storeClientId = reader.Identifier(store, "clientId", "store.clientId");
  s.storeClientToken = reader.Identifier(store, "clientToken", "store.clientToken");

  const auto& video = reader.Object(root, "simulatedVideo", "simulatedVideo", false);
  reader.OnlyKnown(video, "simulatedVideo",
                   {"videoSeconds", "loadSeconds", "failInit", "failLoad", "failPlayback", "rewardNotifications"});
  // An alias into `s`: the calls below overwrite only the fields present in the file.
  engine::AdvertSimulation& v = s.simulatedVideo;
  reader.Number(video, "videoSeconds", "simulatedVideo.videoSeconds", v.videoSeconds, 0);
  reader.Number(video, "loadSeconds", "simulatedVideo.loadSeconds", v.loadSeconds, 0);
  reader.Flag(video, "failInit", "simulatedVideo.failInit", v.failInit);
  reader.Flag(video, "failLoad", "simulatedVideo.failLoad", v.failLoad);
  reader.Flag(video, "failPlayback", "simulatedVideo.failPlayback", v.failPlayback);
  reader.Count(video, "rewardNotifications", "simulatedVideo.rewardNotifications", v.rewardNotifications);
  return s;
}

ServicesSettings ServicesSettings::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw GameSettingsError(path, "", "cannot open file");
  std::stringstream text;
  text << in.rdbuf();
  return FromJsonText(text.str(), path);
}

// The reference stays valid for later calls, but SetActive and ClearActive assign to the same
// object, so its contents change under a caller that keeps it.
const ServicesSettings& ServicesSettings::Active() { return ActiveSettings(); }
void ServicesSettings::SetActive(ServicesSettings settings) { ActiveSettings() = std::move(settings); }
void ServicesSettings::ClearActive() { ActiveSettings() = ServicesSettings(); }
