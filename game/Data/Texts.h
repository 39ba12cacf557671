#pragma once
// The texts table: every player-facing text by role, from the JSON files of assets/texts/
// (each an object role -> text; all files merged). A role nobody wrote is logged once and shown
// as the role itself, so a missing text is visible but never crashes a window.
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// A texts file that cannot be used: the message names the file and the role.
class TextsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Texts {
 public:
  Texts() = delete;

  // Replaces the table by the merge of every *.json file in the folder (in name order).
  // Throws TextsError on unreadable JSON, a value that is not a text, or a role written twice.
  static void LoadFolder(const std::string& folder);
  // Same for files given as (file name, contents): used by LoadFolder and by tests.
  static void LoadFiles(const std::vector<std::pair<std::string, std::string>>& files);
  static void Clear();

  static bool Has(std::string_view role);
  static std::string Get(std::string_view role);

  // The role's text with {0}, {1}, ... replaced by the arguments; "{{" and "}}" write braces.
  template <typename... Args>
  static std::string Format(std::string_view role, const Args&... args) {
    return FormatPattern(Get(role), {ToText(args)...});
  }
  static std::string FormatPattern(std::string_view pattern, const std::vector<std::string>& args);

  // A number as a player reads it: rounded to at most maxDecimals places, without trailing
  // zeros ("1.1", "15", "0.05"). Values computed in single precision carry noise in their last
  // digits (0.15f x 100 is 15.000001), which this drops.
  static std::string Decimal(double value, int maxDecimals = 2);

 private:
  static std::string ToText(const std::string& value) { return value; }
  static std::string ToText(std::string_view value) { return std::string(value); }
  static std::string ToText(const char* value) { return value; }
  template <typename T>
  static std::string ToText(const T& value)
    requires std::is_arithmetic_v<T>
  {
    return NumberText(value);
  }
  static std::string NumberText(long long value);
  static std::string NumberText(unsigned long long value);
  static std::string NumberText(double value);
  static std::string NumberText(int value) { return NumberText(static_cast<long long>(value)); }
  static std::string NumberText(unsigned value) { return NumberText(static_cast<unsigned long long>(value)); }
  static std::string NumberText(long value) { return NumberText(static_cast<long long>(value)); }
  static std::string NumberText(unsigned long value) { return NumberText(static_cast<unsigned long long>(value)); }
  static std::string NumberText(float value) { return NumberText(static_cast<double>(value)); }
  static std::string NumberText(bool value) = delete;

  static std::map<std::string, std::string, std::less<>> texts_;
  static std::set<std::string, std::less<>> reportedMissing_;
};
