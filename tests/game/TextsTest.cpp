// The texts table: merging files, refusing ambiguous ones, missing roles and format texts.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "Data/GameConstants.h"
#include "Data/Texts.h"
#include "GameBoot.h"
#include "engine/core/Log.h"

namespace {

// Loads small JSON texts into the static table behind Texts and checks lookups, refusals and
// formatting. Table and log are shared by the whole process, so GameBoot::FreshStart runs on both
// sides of a test. LoadError turns a refusal into its message, which lets a test compare the
// complete wording.
class TextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This silences the platform's output alone; Log::Recent still holds the entries, and the
    // missing-role test counts them there.
    engine::Log::SetPlatformSinkEnabled(false);
    GameBoot::FreshStart();
  }
  void TearDown() override {
    GameBoot::FreshStart();
    engine::Log::SetPlatformSinkEnabled(true);
  }
  // Gives "(loaded)" when nothing was thrown. An exception of another type passes through and
  // fails the test.
  static std::string LoadError(const std::vector<std::pair<std::string, std::string>>& files) {
    try {
      Texts::LoadFiles(files);
    } catch (const TextsError& e) {
      return e.what();
    }
    return "(loaded)";
  }
};

TEST_F(TextsTest, FilesAreMerged) {
  Texts::LoadFiles({{"a.json", R"({"one": "一"})"}, {"b.json", R"({"two": "二"})"}});
  EXPECT_EQ(Texts::Get("one"), "一");
  EXPECT_EQ(Texts::Get("two"), "二");
}

TEST_F(TextsTest, AmbiguousOrBrokenFilesAreRefusedNamingFileAndRole) {
  EXPECT_EQ(LoadError({{"a.json", R"({"one": "一"})"}, {"b.json", R"({"one": "壹"})"}}),
            "b.json: one: role already defined in a.json");
  EXPECT_EQ(LoadError({{"a.json", R"({"one": "一", "one": "壹"})"}}), "a.json: one: role written twice in this file");
  EXPECT_EQ(LoadError({{"a.json", R"({"count": 3})"}}), "a.json: count: expected a text, found 3");
  EXPECT_EQ(LoadError({{"a.json", R"(["one"])"}}), "a.json: expected an object of role -> text");
  // rfind with position 0 is a starts-with check; the rest of the message is left open.
  EXPECT_EQ(LoadError({{"a.json", R"({"one": )"}}).rfind("a.json: invalid JSON", 0), 0u);
}

TEST_F(TextsTest, AFailedLoadKeepsThePreviousTable) {
  Texts::LoadFiles({{"a.json", R"({"one": "一"})"}});
  LoadError({{"b.json", "{"}});
  EXPECT_EQ(Texts::Get("one"), "一");
}

TEST_F(TextsTest, AMissingRoleShowsTheRoleAndIsLoggedOnce) {
  EXPECT_EQ(Texts::Get("no.such.role"), "no.such.role");
  EXPECT_EQ(Texts::Get("no.such.role"), "no.such.role");
  int lines = 0;
  // The comparison adds 1 for an entry that mentions the role and 0 otherwise, so two lookups must
  // leave a sum of 1.
  for (const auto& entry : engine::Log::Recent()) lines += entry.text.find("no.such.role") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(TextsTest, FormatFillsNumberedPlaceholders) {
  Texts::LoadFiles({{"a.json", R"({"levelUp": "恭喜升到{0}级！", "pair": "{1}/{0} {{x}} {2}"})"}});
  EXPECT_EQ(Texts::Format("levelUp", 12), "恭喜升到12级！");
  // Argument 1 is "5" and argument 0 is 3, which gives "5/3"; doubled braces become single ones,
  // and {2} stays as written because there is no third argument.
  EXPECT_EQ(Texts::Format("pair", 3, std::string("5")), "5/3 {x} {2}");
  EXPECT_EQ(Texts::FormatPattern("{0}{0}", {"ab"}), "abab");
  EXPECT_EQ(Texts::FormatPattern("{x} {", {"a"}), "{x} {");
}

TEST_F(TextsTest, DecimalsAreRoundedAndWrittenWithoutTrailingZeros) {
  // Float arithmetic leaves noise that must not show: 1.1f widened to double is about 1.10000002
  // and still reads "1.1". By default two decimals are kept, a tiny negative loses its sign, and
  // large values get no exponent.
  const std::vector<std::pair<double, std::string>> cases = {
      {0.15f * 100.0f, "15"}, {1.1f, "1.1"}, {2.0f - 0.2f * 4.0f, "1.2"}, {0.05, "0.05"}, {0.0, "0"},
      {-0.001, "0"},          {12.345, "12.35"}, {1e9, "1000000000"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(Texts::Decimal(value), text) << value;
  EXPECT_EQ(Texts::Decimal(2.26, 1), "2.3");
  EXPECT_EQ(Texts::Decimal(7.6, 0), "8");
  EXPECT_EQ(Texts::Decimal(std::nan("")), "0");
}

TEST_F(TextsTest, TheShippedTextsHoldEveryRoleTheEconomyUses) {
  Texts::LoadFolder(std::string(GAME_SOURCE_DIR) + "/" + std::string(GameConstants::kTextsFolder));
  for (auto role : GameConstants::kMoneyUnitRoles) EXPECT_TRUE(Texts::Has(role)) << role;
  EXPECT_TRUE(Texts::Has(GameConstants::kMoneySuffixRole));
  EXPECT_TRUE(Texts::Has(GameConstants::kBlankTextRole));
  // The 7 can appear only if the shipped toast text has kept its placeholder.
  EXPECT_EQ(Texts::Format(GameConstants::kLevelUpToastRole, 7).find("7") != std::string::npos, true);
}

TEST_F(TextsTest, LoadFolderReadsEveryJsonFile) {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run at the same time out of one another's folder.
  const fs::path folder = fs::temp_directory_path() / ("texts-test-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  // The temporary stream closes at the end of the statement, so the file is complete before
  // LoadFolder reads it.
  std::ofstream(folder / "a.json") << R"({"one": "一"})";
  std::ofstream(folder / "b.json") << R"({"two": "二"})";
  // Its content is not JSON, so reading it as a texts file would make the load throw.
  std::ofstream(folder / "notes.txt") << "not a texts file";
  Texts::LoadFolder(folder.string());
  EXPECT_EQ(Texts::Get("two"), "二");
  fs::remove_all(folder);
  try {
    Texts::LoadFolder(folder.string());
    ADD_FAILURE() << "loaded a missing folder";
  } catch (const TextsError& e) {
    EXPECT_NE(std::string(e.what()).find(folder.string()), std::string::npos);
  }
}

}  // namespace
