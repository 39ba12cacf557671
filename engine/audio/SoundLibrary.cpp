/*
 * Turns the JSON text of a sound manifest into a SoundLibrary, or says why it cannot be used. Load
 * reads the file and passes its text to Parse; TryLoad wraps Load and turns a SoundManifestError
 * into a log line and an empty optional. Parse fills a local library and returns it only when
 * every check has passed, so a failure never hands out a half-filled one. It reads the effects
 * before the groups, whose members are looked up among them.
 */
#include "engine/audio/SoundLibrary.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& source, const std::string& message) {
  throw SoundManifestError(source + ": " + message);
}

// A file name must stay inside the manifest's folder: the manifest is content, not a way to
// reach arbitrary files.
std::filesystem::path CheckedFile(const json& value, const std::string& source,
                                  const std::string& field, const std::filesystem::path& folder) {
  // The type test has to come first: get_ref on a value that is not a string throws a JSON type
  // error, which TryLoad does not catch.
  if (!value.is_string() || value.get_ref<const std::string&>().empty())
    Fail(source, "field '" + field + "' must be a non-empty file name (a string)");
  std::filesystem::path file(value.get<std::string>());
  // Joining an absolute path with operator/ below would drop the folder altogether.
  if (file.is_absolute())
    Fail(source, "field '" + field + "' must be relative to the manifest's folder, not '" +
                     file.string() + "'");
  // Compared part by part: "a/../b.wav" is refused although it would end up inside the folder,
  // while "a..b.wav" is an ordinary name and passes.
  for (const auto& part : file)
    if (part == "..")
      Fail(source, "field '" + field + "' must not leave the manifest's folder ('" +
                       file.string() + "')");
  return folder / file;
}

// The result refers into root, so it may be used only while root is alive.
const json& RequiredObject(const json& root, const char* field, const std::string& source) {
  auto it = root.find(field);
  if (it == root.end()) Fail(source, std::string("missing field '") + field + "'");
  if (!it->is_object()) Fail(source, std::string("field '") + field + "' must be an object");
  return *it;
}

}  // namespace

SoundLibrary SoundLibrary::Load(const std::filesystem::path& manifest) {
  std::ifstream in(manifest, std::ios::binary);
  if (!in) throw SoundManifestError(manifest.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  // For "sounds/manifest.json" the folder is "sounds" and "click.wav" becomes "sounds/click.wav";
  // for a bare "manifest.json" the folder is empty and the names stay relative to the working
  // directory.
  return Parse(text.str(), manifest.string(), manifest.parent_path());
}

std::optional<SoundLibrary> SoundLibrary::TryLoad(const std::filesystem::path& manifest) {
  try {
    return Load(manifest);
  } catch (const SoundManifestError& error) {
    Log::Error(std::string("audio: ") + error.what());
    return std::nullopt;
  }
}

SoundLibrary SoundLibrary::Parse(const std::string& text, const std::string& source,
                                 const std::filesystem::path& folder) {
  json root;
  // Printing or copying a value recurses once per level: far too deep a file is refused unread.
  if (BoundedJson::NestingDepth(text) > BoundedJson::kMaxDepth)
    Fail(source, "nested deeper than " + std::to_string(BoundedJson::kMaxDepth) + " levels");
  try {
    root = json::parse(text);
  } catch (const json::parse_error& error) {
    Fail(source, std::string("not valid JSON: ") + error.what());
  }
  if (!root.is_object()) Fail(source, "the top level must be an object");
  // Refusing unknown keys makes a misspelt "group" an error instead of groups that are silently
  // absent.
  for (const auto& [key, value] : root.items())
    if (key != "music" && key != "effects" && key != "groups")
      Fail(source, "unknown field '" + key + "' (expected music, effects, groups)");

  SoundLibrary library;
  for (const auto& [name, file] : RequiredObject(root, "music", source).items())
    library.tracks_[name] = CheckedFile(file, source, "music." + name, folder);
  for (const auto& [name, file] : RequiredObject(root, "effects", source).items())
    library.effects_[name] = CheckedFile(file, source, "effects." + name, folder);

  // Only absence is excused: a "groups" that is null or a list still fails in RequiredObject.
  if (root.contains("groups")) {
    for (const auto& [name, members] : RequiredObject(root, "groups", source).items()) {
      const std::string field = "groups." + name;
      if (!members.is_array() || members.empty())
        Fail(source, "field '" + field + "' must be a non-empty list of effect names");
      std::vector<std::string> names;
      for (size_t i = 0; i < members.size(); ++i) {
        // The index counts from 0, so a bad second member of "levelup" is reported as
        // "groups.levelup[1]".
        const std::string memberField = field + "[" + std::to_string(i) + "]";
        if (!members[i].is_string())
          Fail(source, "field '" + memberField + "' must be an effect name (a string)");
        const auto& member = members[i].get_ref<const std::string&>();
        if (!library.HasEffect(member))
          Fail(source, "field '" + memberField + "' names effect '" + member +
                           "', which 'effects' does not hold");
        // A name listed twice is kept twice.
        names.push_back(member);
      }
      library.groups_[name] = std::move(names);
    }
  }
  return library;
}

void SoundLibrary::AddTrack(const std::string& name, std::filesystem::path file) {
  tracks_[name] = std::move(file);
}

void SoundLibrary::AddEffect(const std::string& name, std::filesystem::path file) {
  effects_[name] = std::move(file);
}

// Replaces a group of the same name. Unlike Parse, it does not check that the members are known
// effects.
void SoundLibrary::AddGroup(const std::string& name, std::vector<std::string> effects) {
  groups_[name] = std::move(effects);
}

// The shared empty list lets a miss return a reference that outlives the call. On a hit the
// reference points into groups_, so it lasts no longer than this library.
const std::vector<std::string>& SoundLibrary::GroupMembers(const std::string& group) const {
  static const std::vector<std::string> none;
  auto it = groups_.find(group);
  return it == groups_.end() ? none : it->second;
}

}  // namespace engine
