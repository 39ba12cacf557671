// Shipped content broken in the ways an edit breaks it: the real game binary must refuse to
// start with exit code 1 and one line naming the file and the node or field, run no command,
// and leave the save as it was; never start a black or stuck game.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>

#include "GameBoot.h"
#include "HeadlessGame.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Reads in binary mode, so two reads of a save compare byte for byte. A file that can't be opened
// gives an empty string just like an empty one; where the difference matters, the tests ask
// fs::exists.
std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The temporary stream is closed at the end of the statement, so the text is on disk before the
// game is launched. Empty text leaves a file of zero length, which the emptied cases rely on.
void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Replaces the first match of pattern in the file; the test fails when there is none (the
// shipped file changed under the test).
void Edit(const fs::path& path, const std::string& pattern, const std::string& replacement) {
  // The pattern is a regular expression, so a literal brace in it must be escaped, and a '$' in
  // the replacement would be read as a group reference.
  const std::string before = ReadFile(path);
  const std::string after = std::regex_replace(before, std::regex(pattern), replacement,
                                               std::regex_constants::format_first_only);
  // A fatal assertion returns from this function alone: the file stays unwritten and the test is
  // marked failed, but the calling test goes on.
  ASSERT_NE(after, before) << path << ": no match for " << pattern;
  WriteFile(path, after);
}

// One way to break the assets. The name becomes part of the test's name, so it must be unique and
// made of letters and digits; breakIt gets the test's private copy of the assets.
struct BrokenCase {
  const char* name;
  std::function<void(const fs::path& assets)> breakIt;
  std::vector<std::string> named;  // parts of the one line
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenCase. Failures then show the case's name instead of the raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

class BrokenAssets : public e2e::HeadlessGame, public ::testing::WithParamInterface<BrokenCase> {};
// Takes no parameter, so its test runs once through TEST_F and not once per broken case.
class BrokenAssetsAfterAGoodStart : public e2e::HeadlessGame {};

TEST_P(BrokenAssets, StopTheStartWithOneLineNamingTheFileAndLeaveTheSave) {
  const fs::path script = Script("state.txt", "state\nquit\n");
  // The save has to exist, and its bytes be read, before the run; the comparison at the end needs
  // both.
  SaveAt(7, 2, 186000);
  const std::string saved = ReadFile(Path("save.db"));
  const fs::path assets = Path("assets");
  // The target does not exist yet, so the copy creates it with the contents of the shipped folder
  // directly inside. Breaking the copy leaves the shipped files intact for the other tests.
  fs::copy(fs::path(GAME_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
  GetParam().breakIt(assets);

  // The command goes through a shell, so each path is quoted. Output and errors go to separate
  // files because the test expects the first to be empty and the second to hold the line.
  const std::string command = e2e::Quote(GAME_BINARY) + " --headless --assets " + e2e::Quote(assets.string()) +
                              " --save " + e2e::Quote(Path("save.db").string()) + " --script " +
                              e2e::Quote(script.string()) + " > " + e2e::Quote(Path("out.txt").string()) + " 2> " +
                              e2e::Quote(Path("err.txt").string());
  const int status = std::system(command.c_str());
  // system() returns a wait status, not the exit code: on Linux exit code 1 arrives as 256 and is
  // decoded to 1. An end by a signal becomes -1, so it can't pass for a refusal.
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
  EXPECT_EQ(ReadFile(Path("out.txt")), "") << "no command ran";
  std::vector<std::string> lines;
  std::istringstream errors(ReadFile(Path("err.txt")));
  // rfind with position 0 is a prefix test. Other lines in the error output are passed over and do
  // not count towards the one expected.
  for (std::string line; std::getline(errors, line);)
    if (line.rfind("game: ", 0) == 0) lines.push_back(line);
  // Fatal, because lines[0] is read next and must exist.
  ASSERT_EQ(lines.size(), 1u) << ReadFile(Path("err.txt"));
  for (const std::string& part : GetParam().named) EXPECT_THAT(lines[0], HasSubstr(part));
  EXPECT_EQ(ReadFile(Path("save.db")), saved) << "the save is left as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, BrokenAssets,
    ::testing::Values(
        BrokenCase{"MissingReferencedNode",
                   [](const fs::path& a) {
                     // The file stays valid JSON; what breaks is the reference to the old name.
                     Edit(a / "windows/RewardUI.json", R"("name": "rewardIcon")", R"("name": "rewardIcn")");
                   },
                   {"assets/windows/RewardUI.json", "node 'RewardUI'", "RewardUI.rewardIcon", "no node 'rewardIcon'"}},
        BrokenCase{"InvalidFile", [](const fs::path& a) { WriteFile(a / "windows/Toast.json", "{\"name\": \"Toast\","); },
                   {"assets/windows/Toast.json", "not valid JSON"}},
        BrokenCase{"MissingWidget", [](const fs::path& a) { fs::remove(a / "widgets/ExpTapNumber.json"); },
                   {"assets/windows/GameUI.json", "clickNumber", "template 'widgets/ExpTapNumber': no such template"}},
        BrokenCase{"SceneWithoutItsController",
                   [](const fs::path& a) {
                     // Matches up to the first closing brace, so the controller's object must hold
                     // no nested object. The comma and the space after it go too, which keeps the
                     // list valid JSON.
                     Edit(a / "scenes/Main.json", R"(\{"type": "GameController"[^}]*\},\s*)", "");
                   },
                   {"assets/scenes/Main.json", "GameController"}},
        BrokenCase{"FirstChapterCanNeverUnlock",
                   [](const fs::path& a) {
                     Edit(a / "settings/GameSettings.json", R"("unlockLevel": 1)", R"("unlockLevel": 2)");
                   },
                   {"GameSettings.json", "plotData[0].unlockLevel", "can never unlock"}},
        BrokenCase{"MainScreenMissing", [](const fs::path& a) { fs::remove(a / "windows/GameUI.json"); },
                   {"assets/windows/GameUI.json", "no such template"}},
        BrokenCase{"QuizFileBroken", [](const fs::path& a) { WriteFile(a / "settings/Quizzes.json", "{\"idiom\": ["); },
                   {"assets/settings/Quizzes.json", "not a JSON object"}},
        BrokenCase{"QuizFileEmpty", [](const fs::path& a) { WriteFile(a / "settings/Quizzes.json", ""); },
                   {"assets/settings/Quizzes.json", "the file is empty"}},
        BrokenCase{"QuizFileMissing", [](const fs::path& a) { fs::remove(a / "settings/Quizzes.json"); },
                   {"assets/settings/Quizzes.json", "cannot be read"}},
        BrokenCase{"QuizAnswerNotWhereTheQuizExpectsIt",
                   [](const fs::path& a) {
                     // The field still holds a string, so parsing succeeds and the refusal has to
                     // come from comparing the answer with the quiz.
                     Edit(a / "settings/Quizzes.json", R"("answer": "足")", R"("answer": "脚")");
                   },
                   {"assets/settings/Quizzes.json", "idiom[0].answer"}},
        BrokenCase{"PrinterPictureSideBeyondAnySaneGame",
                   [](const fs::path& a) {
                     Edit(a / "settings/GameSettings.json", R"("printerPicLength": 5)", R"("printerPicLength": 10000)");
                   },
                   {"GameSettings.json", "printData[0].printerPicLength", "10000", "at most"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// Every template that the code or another template names, deleted or emptied in turn: the
// start stops and its one line names the template, before the save is opened.
struct NamedTemplateCase {
  // Relative to the assets folder and without ".json", which the test appends.
  std::string resourcePath;  // "windows/RewardUI"
  bool emptied;              // else deleted
};

// Test names can't hold a slash: "windows/RewardUI" gives "Deleted_windows_RewardUI" or
// "Emptied_windows_RewardUI". The prefix keeps the two cases of one template apart.
std::string CaseName(const ::testing::TestParamInfo<NamedTemplateCase>& info) {
  std::string name = std::string(info.param.emptied ? "Emptied_" : "Deleted_") + info.param.resourcePath;
  for (char& c : name)
    if (c == '/') c = '_';
  return name;
}

// What the code opens by name and what the shipped templates name (includes, window buttons).
std::vector<NamedTemplateCase> NamedTemplates() {
  // A set, because a template named in several places must give one pair of cases; GoogleTest
  // rejects duplicate test names.
  std::set<std::string> named;
  for (const std::string& path : GameBoot::CodeNamedTemplates()) named.insert(path);
  // The pattern contains )" itself, which would end a plain raw string, hence the re delimiter.
  // Group 1 is the path without its quotes; "windows/Toast.json" would not match, since the quote
  // must follow the name directly.
  const std::regex reference(R"re("((windows|widgets|scenes)/[A-Za-z0-9_]+)")re");
  for (const char* folder : {"windows", "widgets", "scenes"})
    for (const auto& entry : fs::directory_iterator(fs::path(GAME_SOURCE_DIR) / "assets" / folder)) {
      // The iterators below point into this string, so it must be a named variable that outlives
      // the loop. Searching plain text finds a reference in whichever field it stands.
      const std::string text = ReadFile(entry.path());
      for (auto it = std::sregex_iterator(text.begin(), text.end(), reference); it != std::sregex_iterator(); ++it)
        named.insert((*it)[1].str());
    }
  std::vector<NamedTemplateCase> cases;
  // Deletions come first, then emptied files: ten names would give twenty cases.
  for (bool emptied : {false, true})
    for (const std::string& path : named) cases.push_back({path, emptied});
  return cases;
}

class EveryNamedTemplate : public e2e::HeadlessGame, public ::testing::WithParamInterface<NamedTemplateCase> {};

// No save is made beforehand, so finding none at the end shows that the start stopped before
// opening one.
TEST_P(EveryNamedTemplate, MissingOrEmptyStopsTheStartNamingIt) {
  const fs::path script = Script("state.txt", "state\nquit\n");
  const fs::path assets = Path("assets");
  fs::copy(fs::path(GAME_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
  const fs::path file = assets / (GetParam().resourcePath + ".json");
  // Without this, a name with no file behind it would go unnoticed: remove does nothing for a
  // missing file, and WriteFile would create it.
  ASSERT_TRUE(fs::exists(file)) << "named but not shipped: " << file;
  if (GetParam().emptied)
    WriteFile(file, "");
  else
    fs::remove(file);

  const std::string command = e2e::Quote(GAME_BINARY) + " --headless --assets " + e2e::Quote(assets.string()) +
                              " --save " + e2e::Quote(Path("save.db").string()) + " --script " +
                              e2e::Quote(script.string()) + " > " + e2e::Quote(Path("out.txt").string()) + " 2> " +
                              e2e::Quote(Path("err.txt").string());
  const int status = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << ReadFile(Path("err.txt"));
  EXPECT_EQ(ReadFile(Path("out.txt")), "") << "no command ran";
  std::vector<std::string> lines;
  std::istringstream errors(ReadFile(Path("err.txt")));
  for (std::string line; std::getline(errors, line);)
    if (line.rfind("game: ", 0) == 0) lines.push_back(line);
  ASSERT_EQ(lines.size(), 1u) << ReadFile(Path("err.txt"));
  // Deleted and emptied files share this test, so it checks for the template's path and leaves the
  // stated reason open.
  EXPECT_THAT(lines[0], HasSubstr(GetParam().resourcePath));
  EXPECT_FALSE(fs::exists(Path("save.db"))) << "the start stopped before the save was opened";
}

// The list is built when GoogleTest registers the tests, before the first one runs, so the shipped
// assets must be readable by then.
INSTANTIATE_TEST_SUITE_P(Shipped, EveryNamedTemplate, ::testing::ValuesIn(NamedTemplates()), CaseName);

// A start that passed leaves a stamp beside the save so the next start may skip the trial
// builds; an edit made after it must still stop the start.
TEST_F(BrokenAssetsAfterAGoodStart, AreStillFoundAfterAGoodStartLeftItsStamp) {
  const fs::path script = Script("state.txt", "state\nquit\n");
  const fs::path assets = Path("assets");
  fs::copy(fs::path(GAME_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
  // Runs the game on the same assets and save, so the stamp carries over between calls. The
  // redirections overwrite both output files, so err.txt describes the latest start.
  const auto start = [&] {
    const std::string command = e2e::Quote(GAME_BINARY) + " --headless --assets " + e2e::Quote(assets.string()) +
                                " --save " + e2e::Quote(Path("save.db").string()) + " --script " +
                                e2e::Quote(script.string()) + " > " + e2e::Quote(Path("out.txt").string()) +
                                " 2> " + e2e::Quote(Path("err.txt").string());
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  ASSERT_EQ(start(), 0) << ReadFile(Path("err.txt"));
  ASSERT_TRUE(fs::exists(Path("assets-checked")));
  const std::string stamp = ReadFile(Path("assets-checked"));
  EXPECT_THAT(ReadFile(Path("err.txt")), Not(HasSubstr("not built on trial")));
  // Nothing was edited since the first start, so this one must find the stamp valid and say that
  // it skipped the trial builds.
  ASSERT_EQ(start(), 0) << ReadFile(Path("err.txt"));
  EXPECT_THAT(ReadFile(Path("err.txt")), HasSubstr("not built on trial"));
  EXPECT_EQ(ReadFile(Path("assets-checked")), stamp) << "nothing changed, the same key";

  Edit(assets / "windows/RewardUI.json", R"("name": "rewardIcon")", R"("name": "rewardIcn")");
  EXPECT_EQ(start(), 1);
  EXPECT_THAT(ReadFile(Path("err.txt")), HasSubstr("assets/windows/RewardUI.json"));
  EXPECT_THAT(ReadFile(Path("err.txt")), HasSubstr("no node 'rewardIcon'"));
  EXPECT_EQ(ReadFile(Path("assets-checked")), stamp) << "a failed check writes no stamp";

  // A widget removed: the template that includes it breaks, though that file is untouched.
  Edit(assets / "windows/RewardUI.json", R"("name": "rewardIcn")", R"("name": "rewardIcon")");
  // The edit is undone and a good start proven first, so the next failure can come from the
  // removed widget alone.
  ASSERT_EQ(start(), 0) << ReadFile(Path("err.txt"));
  fs::remove(assets / "widgets/ExpTapNumber.json");
  EXPECT_EQ(start(), 1);
  EXPECT_THAT(ReadFile(Path("err.txt")), HasSubstr("template 'widgets/ExpTapNumber': no such template"));

  // A window that only a button opens (looked up when clicked, so no trial build loads it).
  fs::copy_file(fs::path(GAME_SOURCE_DIR) / "assets/widgets/ExpTapNumber.json", assets / "widgets/ExpTapNumber.json");
  // Again a good start between two breakages, with the widget restored, so the stamp is in place
  // when the window goes missing.
  ASSERT_EQ(start(), 0) << ReadFile(Path("err.txt"));
  fs::remove(assets / "windows/ClothShopUI.json");
  EXPECT_EQ(start(), 1);
  EXPECT_THAT(ReadFile(Path("err.txt")), HasSubstr("assets/windows/ClothShopUI.json: no such template"));
}

}  // namespace
