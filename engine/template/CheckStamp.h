#pragma once
// Remembers that a folder of assets passed the start-up check with this very program, so that
// the next start with nothing changed need not build every template on trial again.
//
// The key covers the program file (size and modification time) and every file under the
// folder (relative path, size, modification time): an edited, added or removed file, or a new
// build, makes the check run again. The stamp is a small text file written beside the save;
// when it cannot be read or written the check simply runs every time.
#include <filesystem>
#include <string>

namespace engine {

class CheckStamp {
 public:
  // The key of the program and the folder; empty when it cannot be worked out (the check then
  // runs).
  static std::string Key(const std::filesystem::path& folder);
  // Whether the stamp file holds exactly this key.
  static bool Matches(const std::filesystem::path& stampFile, const std::string& key);
  // Writes the key (through a temporary file and a rename, so a stamp is never half written).
  // False when it could not be written; nothing else depends on it.
  static bool Write(const std::filesystem::path& stampFile, const std::string& key);
};

}  // namespace engine
