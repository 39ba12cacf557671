#pragma once
// JSON read from files and saves that anyone may have edited: parsing with a nesting limit, and
// short descriptions of values for messages.
//
// The JSON library parses without recursion, but printing, copying and comparing a value
// recurse once per level, so a value nested tens of thousands of levels deep overflows the
// stack wherever it is used. Such text is refused before it is parsed. Messages describe a
// value within a budget of characters, so a huge value never costs more than the budget.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class BoundedJson {
 public:
  // More than any file of ours needs (templates nest about fifteen levels) and far below what
  // the stack can take.
  static constexpr int kMaxDepth = 100;
  // Messages quote at most this much of a value.
  static constexpr size_t kDescribeChars = 40;

  // The deepest nesting of arrays and objects in the text, counting only up to limit + 1 (the
  // text need not be valid JSON).
  static int NestingDepth(std::string_view text, int limit = kMaxDepth);

  // Parses text into out; false with the problem ("nested deeper than 100 levels", "not valid
  // JSON at line 3, column 7: ...") when it is too deep or not JSON.
  template <typename Json>
  static bool Parse(std::string_view text, Json& out, std::string& problem, int maxDepth = kMaxDepth) {
    if (NestingDepth(text, maxDepth) > maxDepth) {
      problem = "nested deeper than " + std::to_string(maxDepth) + " levels";
      return false;
    }
    out = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!out.is_discarded()) return true;
    // Parsed again, rarely, for the position and reason of the failure.
    try {
      out = Json::parse(text);
      problem = "not valid JSON";
    } catch (const nlohmann::json::parse_error& error) {
      // The library quotes what it read last, which may be long.
      problem = "not valid JSON: " + Shorten(WithoutLibraryTag(error.what()), 200);
    }
    out = Json();
    return false;
  }

  // JSON text with every number too large for a double (1e309, which the parser refuses, failing
  // the whole text) written as a string of its digits instead; false, and out untouched, when
  // the text has no such number.
  static bool QuoteOverflowingNumbers(std::string_view text, std::string& out);

  // The value as JSON text when it fits the budget, else its beginning and "...". Objects and
  // lists are walked only as far as the budget reaches.
  template <typename Json>
  static std::string Describe(const Json& value, size_t budget = kDescribeChars) {
    std::string text;
    const bool whole = Append(value, text, budget + 1);
    if (whole && text.size() <= budget) return text;
    if (text.size() > budget - 3) text.resize(budget - 3);
    return text + "...";
  }

  // The text itself when it is at most budget bytes, else its beginning (never cutting a UTF-8
  // character) and "...".
  static std::string Shorten(std::string_view text, size_t budget = kDescribeChars);

 private:
  static std::string WithoutLibraryTag(const std::string& message);

  // Appends the value's text until text holds limit characters; false when it was cut.
  template <typename Json>
  static bool Append(const Json& value, std::string& text, size_t limit) {
    if (text.size() >= limit) return false;
    if (value.is_object()) {
      text += '{';
      bool first = true;
      for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) text += ',';
        first = false;
        text += Json(Shorten(it.key(), limit - text.size())).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        text += ':';
        if (text.size() >= limit || !Append(it.value(), text, limit)) return false;
      }
      text += '}';
    } else if (value.is_array()) {
      text += '[';
      bool first = true;
      for (const auto& item : value) {
        if (!first) text += ',';
        first = false;
        if (!Append(item, text, limit)) return false;
      }
      text += ']';
    } else if (value.is_string()) {
      const std::string& s = value.template get_ref<const typename Json::string_t&>();
      // Only the part that can be shown is escaped.
      const size_t room = limit - text.size();
      if (s.size() > room) {
        text += Json(Shorten(s, room)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return false;
      }
      text += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } else {
      text += value.dump();
    }
    return text.size() < limit;
  }
};

}  // namespace engine
