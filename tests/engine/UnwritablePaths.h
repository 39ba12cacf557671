#pragma once
// Makes files and folders impossible to write for this process, and undoes it when it goes out
// of scope. Permission bits do not stop root, so as root a path is made immutable instead (where
// the file system allows it).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

class UnwritablePaths {
 public:
  UnwritablePaths() = default;
  UnwritablePaths(const UnwritablePaths&) = delete;
  UnwritablePaths& operator=(const UnwritablePaths&) = delete;
  ~UnwritablePaths() {
    for (auto it = paths_.rbegin(); it != paths_.rend(); ++it) Undo(*it);
  }

  // False when this process could still write the path (no way to stop it here).
  bool Make(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (geteuid() == 0) {
      if (std::system(("chattr +i " + Quoted(path) + " 2>/dev/null").c_str()) != 0) return false;
    } else {
      fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove, error);
      if (error) return false;
    }
    paths_.push_back(path);
    return true;
  }

 private:
  static std::string Quoted(const std::filesystem::path& path) {
    std::string quoted = "'";
    for (char c : path.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
  }
  static void Undo(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (geteuid() == 0)
      (void)std::system(("chattr -i " + Quoted(path) + " 2>/dev/null").c_str());
    else
      fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, error);
  }

  std::vector<std::filesystem::path> paths_;
};

}  // namespace testsupport
