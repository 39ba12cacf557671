/*
 * Reduces the running program and an asset folder to a 32-digit hex key and keeps that key in a
 * one-line stamp file. Key feeds paths, sizes and modification times into one Fnv; file contents
 * are not read, so a start costs a directory walk. A file that cannot be described gives an empty
 * key, which Matches and Write both refuse, so it can never pass as checked.
 */
#include "engine/template/CheckStamp.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

namespace {

// Two independent 64-bit hashes of the description: 128 bits, so two different trees never
// share a key in practice.
struct Fnv {
  uint64_t a = 14695981039346656037ull, b = 0x84222325cbf29ce4ull;
  void Add(const std::string& text) {
    for (unsigned char c : text) {
      a = (a ^ c) * 1099511628211ull;
      b = (b ^ c) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull;
    }
    a = (a ^ 0xff) * 1099511628211ull;  // ends each part, so "ab"+"c" differs from "a"+"bc"
  }
};

bool Describe(const fs::path& file, std::string& out) {
  std::error_code error;
  const uintmax_t size = fs::file_size(file, error);
  if (error) return false;
  const auto written = fs::last_write_time(file, error);
  if (error) return false;
  out = std::to_string(size) + ":" + std::to_string(written.time_since_epoch().count());
  return true;
}

}  // namespace

std::string CheckStamp::Key(const fs::path& folder) {
  std::error_code error;
  // This link exists where /proc does; elsewhere reading it fails and the empty key makes the
  // check run.
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return "";
  std::string part;
  if (!Describe(program, part)) return "";
  Fnv hash;
  hash.Add(program.string());
  hash.Add(part);
  const fs::path root = fs::absolute(folder, error);
  if (error) return "";
  hash.Add(root.lexically_normal().string());

  std::vector<std::string> entries;
  for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    if (it->is_directory(error)) continue;
    std::string look;
    if (!Describe(it->path(), look)) return "";
    entries.push_back(it->path().lexically_relative(root).generic_string() + "=" + look);
  }
  if (error) return "";
  // Directory iteration has no fixed order, so the entries are sorted to give an unchanged folder
  // the same key on the next start.
  std::sort(entries.begin(), entries.end());
  hash.Add(std::to_string(entries.size()));
  for (const std::string& entry : entries) hash.Add(entry);

  char text[40];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(hash.a),
                static_cast<unsigned long long>(hash.b));
  return text;
}

bool CheckStamp::Matches(const fs::path& stampFile, const std::string& key) {
  if (key.empty()) return false;
  std::ifstream in(stampFile, std::ios::binary);
  if (!in) return false;
  std::string line;
  std::getline(in, line);
  // The text must stay the same as the one Write puts out; getline has already dropped the
  // newline.
  return line == "templates checked " + key;
}

bool CheckStamp::Write(const fs::path& stampFile, const std::string& key) {
  if (key.empty()) return false;
  // The temporary file sits beside the stamp, so the rename stays within one folder. The inner
  // block closes the stream before the rename.
  const fs::path temporary = stampFile.string() + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << "templates checked " << key << "\n";
    if (!out.flush()) return false;
  }
  std::error_code error;
  fs::rename(temporary, stampFile, error);
  if (!error) return true;
  fs::remove(temporary, error);
  return false;
}

}  // namespace engine
