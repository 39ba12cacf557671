#pragma once
// The names an audio backend can play and the files behind them, read from a sound manifest:
//   { "music":   { "main": "music_main.wav", ... },
//     "effects": { "click": "click.wav", ... },
//     "groups":  { "levelup": ["levelup1", "levelup2"] } }
// File names are relative to the manifest's folder. "groups" may be left out; every member of a
// group must be one of the effects.
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// A manifest that cannot be used; the message names the file and the field.
class SoundManifestError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SoundLibrary {
 public:
  // Reads and checks a manifest; throws SoundManifestError.
  static SoundLibrary Load(const std::filesystem::path& manifest);
  // Like Load, but a broken manifest is logged instead of thrown.
  static std::optional<SoundLibrary> TryLoad(const std::filesystem::path& manifest);
  // Parses manifest text; `source` names it in errors and `folder` resolves its file names.
  static SoundLibrary Parse(const std::string& text, const std::string& source,
                            const std::filesystem::path& folder);

  // For code-built libraries (tests): files may be left empty.
  void AddTrack(const std::string& name, std::filesystem::path file = {});
  void AddEffect(const std::string& name, std::filesystem::path file = {});
  void AddGroup(const std::string& name, std::vector<std::string> effects);

  bool HasTrack(const std::string& name) const { return tracks_.count(name) != 0; }
  bool HasEffect(const std::string& name) const { return effects_.count(name) != 0; }
  bool HasGroup(const std::string& name) const { return groups_.count(name) != 0; }

  const std::map<std::string, std::filesystem::path>& Tracks() const { return tracks_; }
  const std::map<std::string, std::filesystem::path>& Effects() const { return effects_; }
  // Empty when there is no such group.
  const std::vector<std::string>& GroupMembers(const std::string& group) const;
  const std::map<std::string, std::vector<std::string>>& Groups() const { return groups_; }

 private:
  std::map<std::string, std::filesystem::path> tracks_;
  std::map<std::string, std::filesystem::path> effects_;
  std::map<std::string, std::vector<std::string>> groups_;
};

}  // namespace engine
