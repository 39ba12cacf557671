// Numbers too large for a double are refused by the JSON parser, failing a whole saved record;
// quoted, they fail only their own field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"

namespace {

using engine::BoundedJson;

TEST(BoundedJsonTest, QuotesOnlyTheNumbersBeyondADoublesRange) {
  struct Case {
    const char* text;
    const char* quoted;  // nullptr: nothing to quote
  };
  const Case cases[] = {
      {R"({"a":1e309,"b":7})", R"({"a":"1e309","b":7})"},
      {R"({"a":-1E+400, "b":[2e308, 1.5]})", R"({"a":"-1E+400", "b":["2e308", 1.5]})"},
      {R"({"a":1e308,"b":-1.7976931348623157e308,"c":1e-400})", nullptr},
      {R"({"a":"1e309"})", nullptr},                    // already a string
      {R"({"a\"1e309":"x\\","b":1e999})", R"({"a\"1e309":"x\\","b":"1e999"})"},  // escapes inside strings
      {R"({"a":123456789012345678901234567890})", nullptr},  // parses as a double
  };
  for (const Case& c : cases) {
    std::string out = "untouched";
    const bool changed = BoundedJson::QuoteOverflowingNumbers(c.text, out);
    EXPECT_EQ(changed, c.quoted != nullptr) << c.text;
    EXPECT_EQ(out, c.quoted ? c.quoted : "untouched") << c.text;
    if (c.quoted) EXPECT_FALSE(nlohmann::json::parse(out, nullptr, false).is_discarded()) << out;
  }
  EXPECT_TRUE(nlohmann::json::parse(R"({"a":1e309})", nullptr, false).is_discarded()) << "why it is needed";
}

}  // namespace
