/*
 * Keeps one process-wide table of role to text and builds display strings from it. LoadFolder
 * reads the files and passes them to LoadFiles, which merges them into a local table and replaces
 * the shared one only after every file has passed, so a failed load keeps the previous texts. For
 * Format, Get finds the pattern, NumberText writes the numeric arguments and FormatPattern puts
 * them in.
 */
#include "Data/Texts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"

std::map<std::string, std::string, std::less<>> Texts::texts_;
std::set<std::string, std::less<>> Texts::reportedMissing_;

void Texts::LoadFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::is_directory(folder, error)) throw TextsError(folder + ": texts folder not found");
  std::vector<fs::path> paths;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.is_regular_file() && entry.path().extension() == ".json") paths.push_back(entry.path());
  // Directory order is unspecified; sorting makes errors repeatable. If a.json and b.json share a
  // role, b.json is the one refused.
  std::sort(paths.begin(), paths.end());

  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& path : paths) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw TextsError(path.string() + ": cannot open file");
    std::ostringstream contents;
    contents << in.rdbuf();
    files.emplace_back(path.string(), contents.str());
  }
  LoadFiles(files);
}

void Texts::LoadFiles(const std::vector<std::pair<std::string, std::string>>& files) {
  std::map<std::string, std::string, std::less<>> merged;
  std::map<std::string, std::string> fileOfRole;
  for (const auto& [fileName, contents] : files) {
    nlohmann::json table;
    // A role written twice in one file would otherwise silently keep the last text.
    std::set<std::string> rolesInFile;
    std::string duplicateInFile;
    // Depth 1 is the outermost object's keys. For {"a":"x","a":"y"} the second insert fails and
    // "a" is remembered, to be reported once parsing ends. Returning true keeps every value.
    auto spotDuplicates = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
      if (depth == 1 && event == nlohmann::json::parse_event_t::key && parsed.is_string() &&
          !rolesInFile.insert(parsed.get<std::string>()).second && duplicateInFile.empty())
        duplicateInFile = parsed.get<std::string>();
      return true;
    };
    if (engine::BoundedJson::NestingDepth(contents) > engine::BoundedJson::kMaxDepth)
      throw TextsError(fileName + ": nested deeper than " + std::to_string(engine::BoundedJson::kMaxDepth) +
                       " levels");
    try {
      table = nlohmann::json::parse(contents, spotDuplicates);
    } catch (const nlohmann::json::parse_error& e) {
      throw TextsError(fileName + ": invalid JSON: " + engine::BoundedJson::Shorten(e.what(), 200));
    }
    if (!table.is_object()) throw TextsError(fileName + ": expected an object of role -> text");
    if (!duplicateInFile.empty())
      throw TextsError(fileName + ": " + duplicateInFile + ": role written twice in this file");
    for (const auto& [role, text] : table.items()) {
      if (!text.is_string())
        throw TextsError(fileName + ": " + role + ": expected a text, found " + engine::BoundedJson::Describe(text));
      // Repeats within one file were refused above, so a match here comes from an earlier entry of
      // `files`.
      if (auto previous = fileOfRole.find(role); previous != fileOfRole.end())
        throw TextsError(fileName + ": " + role + ": role already defined in " + previous->second);
      fileOfRole[role] = fileName;
      merged[role] = text.get<std::string>();
    }
  }
  texts_ = std::move(merged);
  // Roles still missing from the new table are logged afresh.
  reportedMissing_.clear();
}

void Texts::Clear() {
  texts_.clear();
  reportedMissing_.clear();
}

bool Texts::Has(std::string_view role) { return texts_.find(role) != texts_.end(); }

std::string Texts::Get(std::string_view role) {
  if (auto it = texts_.find(role); it != texts_.end()) return it->second;
  // The insert succeeds only the first time, which limits the warning to one per role until the
  // next load or Clear.
  if (reportedMissing_.insert(std::string(role)).second)
    engine::Log::Warning("texts: no text for role " + std::string(role));
  return std::string(role);
}

std::string Texts::Decimal(double value, int maxDecimals) {
  if (!std::isfinite(value)) return "0";
  maxDecimals = std::clamp(maxDecimals, 0, 9);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", maxDecimals, value);
  std::string text = buffer;
  // Without a decimal point the zeros are significant: 100 with maxDecimals 0 must not shrink to
  // "1". With one, the loop stops at the point at the latest: "15.00" becomes "15." and then "15".
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // A small negative number rounds to this: -0.001 at two places gives "-0.00", trimmed to "-0".
  if (text == "-0") text = "0";
  return text;
}

std::string Texts::FormatPattern(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    // Doubled braces are tested before placeholders, so "{{0}}" gives "{0}", and "{{{0}}}" with
    // the argument 5 gives "{5}".
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      size_t close = pattern.find('}', i + 1);
      if (close != std::string_view::npos && close > i + 1) {
        std::string_view digits = pattern.substr(i + 1, close - i - 1);
        size_t index = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // The number must fill the braces: "{1a}" is no placeholder, though its first digit
        // parses.
        if (error == std::errc() && end == digits.data() + digits.size() && index < args.size()) {
          // The argument goes straight to the output and is not scanned again, so braces inside it
          // stay as they are.
          out += args[index];
          i = close;
          continue;
        }
      }
    }
    // Anything else, including a placeholder without an argument, stays as written so a wrong
    // text is visible rather than silently shortened.
    out += c;
  }
  return out;
}

std::string Texts::NumberText(long long value) { return std::to_string(value); }
std::string Texts::NumberText(unsigned long long value) { return std::to_string(value); }
std::string Texts::NumberText(double value) {
  char buffer[64];
  // Gives the shortest text that reads back as the same double: 0.1 stays "0.1", but 0.1f widened
  // to double shows its noise, and 100000.0 becomes "1e+05". Decimal is the one that rounds.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string("?");
}
