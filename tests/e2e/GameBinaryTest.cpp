// The real game binary, headless, driven by scripts and stdin as a player's stand-in would
// drive it: taps, the tree, the state, screenshots, and the errors a script can make.
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Controllers/DataController.h"
#include "Data/GameConstants.h"
#include "Model/MakeMoneyInfo.h"
#include "Model/PlayerInfo.h"
#include "engine/render/SurfaceOps.h"
#include "engine/render/SurfacePtr.h"
#include "engine/save/SaveStore.h"

#ifndef GAME_BINARY
#error "GAME_BINARY names the game executable"
#endif

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

// Starts the game executable as a child process through the shell and judges it by its exit code,
// its two output streams, its save file and its screenshots. A test usually seeds a save, then
// hands a script or arguments to the fixture, which redirects the streams into files and gathers
// them in a Result. Replies come back one per line, so tests pick the JSON of a tree or state
// command by its position among them. Each run is a new process; what passes from one run to the
// next within a test is what lies in the test's folder, above all save.db.
struct Result {
  int exitCode = -1;
  std::string out;
  std::string errors;
  std::vector<std::string> OutLines() const { return Lines(out); }
  std::vector<std::string> ErrorLinesWith(const std::string& needle) const {
    std::vector<std::string> found;
    for (const std::string& line : Lines(errors))
      if (line.find(needle) != std::string::npos) found.push_back(line);
    return found;
  }
  // A closing newline adds no empty entry: "ok\nok\n" gives two lines and an empty text gives
  // none, so the line counts in the tests equal the number of replies.
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
  }
};

// Reads bytes unchanged, so that saves and pictures can be compared exactly. A file that cannot be
// opened reads as an empty text, which is why a test that depends on the content checks that
// first.
std::string Read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Makes one shell word of any text. Inside single quotes only the quote itself is special, so it
// closes the word, adds an escaped quote and opens it again: a'b becomes 'a'\''b'.
std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Gives each test a folder of its own, made in the constructor and deleted with all its contents
// in the destructor, also when the test failed. To look at the files of a failed run, stop before
// the destructor.
class GameBinary : public ::testing::Test {
 protected:
  GameBinary() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps apart test processes that run at the same time. Ids are reused, so a
    // folder left by an earlier process is removed before the new one is made.
    dir_ = fs::temp_directory_path() /
           ("game_e2e_" + std::string(info->name()) + "_" + std::to_string(static_cast<long>(getpid())));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~GameBinary() override { fs::remove_all(dir_); }

  fs::path Path(const std::string& name) const { return dir_ / name; }
  std::string SavePath() const { return Path("save.db").string(); }

  // Runs the game with the arguments (shell words), stdin from `input` when given.
  Result RunGame(const std::string& arguments, const std::string* input = nullptr) {
    // The arguments enter the command as they are, so a caller must pass each path through Quote
    // itself.
    std::string command = Quote(GAME_BINARY) + " " + arguments;
    if (input) {
      // The temporary stream is destroyed at the end of this statement, which flushes and closes
      // the file before the shell opens it.
      std::ofstream(Path("stdin.txt")) << *input;
      command += " < " + Quote(Path("stdin.txt").string());
    } else {
      // Reading then meets the end of input at once, so a run cannot wait on the terminal of the
      // test runner.
      command += " < /dev/null";
    }
    command += " > " + Quote(Path("out.txt").string()) + " 2> " + Quote(Path("errors.txt").string());
    const int status = std::system(command.c_str());
    Result result;
    // WEXITSTATUS gives 0 to 255, so -1 cannot be mistaken for a code the process returned; it
    // marks a status that is not a normal exit.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = Read(Path("out.txt"));
    result.errors = Read(Path("errors.txt"));
    return result;
  }

  // A save in the middle of the story, where the main screen shows its buttons and no step
  // waits for the player (a fresh save opens the first dialog over a screen without buttons).
  void SaveWithButtonsShown() {
    // The store lives until the end of this function and DataController holds a bare pointer to
    // it, hence the reset to null as the last step. The game process opens the file only
    // afterwards.
    auto store = engine::SaveStore::OpenFile(SavePath());
    ASSERT_NE(store, nullptr);
    DataController::SetStore(store.get());
    PlayerInfo player;
    player.currentPlot = 3;
    player.currentPlotStep = 1;
    DataController::Save(std::string(GameConstants::kPlayerInfoKey), player);
    DataController::SetStore(nullptr);
  }

  // Successive calls in one test share the same save, so a later run goes on from what the earlier
  // one stored. The file name script.txt matters too: tests find the error lines by it.
  Result RunScript(const std::string& script) {
    std::ofstream(Path("script.txt")) << script;
    return RunGame("--headless --save " + Quote(SavePath()) + " --script " + Quote(Path("script.txt").string()));
  }

  // The first active node of the tree that passes the test, depth first.
  static const nlohmann::json* FindNode(const nlohmann::json& node, const std::function<bool(const nlohmann::json&)>& test) {
    // The result points into the tree passed in, so that tree must outlive it. A test that keeps
    // returning false is shown every node, which lets a caller use this as a plain walk.
    if (test(node)) return &node;
    if (node.contains("children"))
      for (const auto& child : node["children"])
        if (const nlohmann::json* found = FindNode(child, test)) return found;
    return nullptr;
  }
  static bool IsButton(const nlohmann::json& node) {
    // A node without the interactable field counts as switched off.
    if (!node.contains("components") || !node.value("interactable", false)) return false;
    for (const auto& type : node["components"])
      if (type == "Button") return true;
    return false;
  }

  fs::path dir_;
};

// The top-most node (last in drawing order) whose rect holds the canvas point.
const nlohmann::json* TopNodeAt(const nlohmann::json& node, double x, double y, const nlohmann::json* top = nullptr) {
  // The rect is x, y, width, height, with the far edges left out, so neighbours that touch do not
  // both claim a point. A node without a colour cannot be the answer itself, but its children are
  // still searched, even outside its rect. Later hits replace earlier ones; null means nothing
  // lies there.
  const auto& r = node["rect"];
  if (node.contains("color") && x >= r[0].get<double>() && x < r[0].get<double>() + r[2].get<double>() &&
      y >= r[1].get<double>() && y < r[1].get<double>() + r[3].get<double>())
    top = &node;
  if (node.contains("children"))
    for (const auto& child : node["children"]) top = TopNodeAt(child, x, y, top);
  return top;
}

// Expects one leading character and then eight digits, red first and alpha last. Each cast keeps
// the low byte: for #11223344 the shift by 16 leaves 0x1122, and green becomes 0x22. With six
// digits the channels would slip by one.
SDL_Color HexColour(const std::string& hex) {
  const unsigned long value = std::stoul(hex.substr(1), nullptr, 16);
  return {static_cast<Uint8>(value >> 24), static_cast<Uint8>(value >> 16), static_cast<Uint8>(value >> 8),
          static_cast<Uint8>(value)};
}

// Returns null when the picture cannot be loaded, so callers assert on it before reading pixels.
engine::SurfacePtr LoadPicture(const fs::path& path) {
  engine::SurfacePtr loaded(IMG_Load(path.string().c_str()));
  return loaded ? engine::SurfaceOps::ToArgb(loaded.get()) : nullptr;
}

TEST_F(GameBinary, ATapReachesAButtonAndTheShotShowsTheCanvas) {
  // Let the start window open, look at it, tap its first button, and look again.
  SaveWithButtonsShown();
  Result look = RunScript("wait 1\ntree\nshot " + Path("before.png").string() + "\n");
  ASSERT_EQ(look.exitCode, 0) << look.errors;
  // One reply per command: ok for the wait, the tree, ok for the shot. The tree is therefore at
  // index 1.
  ASSERT_EQ(look.OutLines().size(), 3u) << look.out;
  const nlohmann::json tree = nlohmann::json::parse(look.OutLines()[1]);
  const nlohmann::json* button = FindNode(tree, IsButton);
  ASSERT_NE(button, nullptr) << "no interactable button on the first screen: " << look.out;
  const std::string path = (*button)["path"];

  engine::SurfacePtr before = LoadPicture(Path("before.png"));
  ASSERT_TRUE(before) << IMG_GetError();
  EXPECT_EQ(before->w, 720);
  EXPECT_EQ(before->h, 1280);
  // Where the top-most thing at a point is a solid, opaque rectangle, the picture shows its
  // colour there (canvas y is up, picture rows go down).
  int solidChecks = 0;
  // The probes stand at x 4, 182, 360, 538, 716 and y 4, 322, 640, 958, 1276, all inside the 720 x
  // 1280 canvas. The half added below asks for the middle of the pixel, not its edge.
  for (int probe = 0; probe < 25; ++probe) {
    const int x = 4 + (probe % 5) * 178, y = 4 + (probe / 5) * 318;
    const nlohmann::json* top = TopNodeAt(tree, x + 0.5, y + 0.5);
    if (!top || top->value("sprite", "?") != "") continue;
    const SDL_Color expected = HexColour((*top)["color"]);
    // A translucent colour mixes with whatever lies beneath, so its pixel cannot be foretold from
    // this node alone.
    if (expected.a != 255) continue;
    // Canvas y 4 is picture row 1275, since row 0 is the top.
    const SDL_Color actual = engine::SurfaceOps::PixelAt(before.get(), x, 1279 - y);
    EXPECT_NEAR(actual.r, expected.r, 2) << (*top)["path"] << " at " << x << "," << y;
    EXPECT_NEAR(actual.g, expected.g, 2) << (*top)["path"];
    EXPECT_NEAR(actual.b, expected.b, 2) << (*top)["path"];
    ++solidChecks;
  }
  // Without this the test would pass even if each probe had been skipped.
  EXPECT_GT(solidChecks, 0) << "no solid rectangle on top anywhere on a 5 x 5 grid";
  // The button is drawn: its centre differs from the background beside it.
  const auto& rect = (*button)["rect"];
  const int centreX = static_cast<int>(rect[0].get<double>() + rect[2].get<double>() / 2);
  const int centreY = 1279 - static_cast<int>(rect[1].get<double>() + rect[3].get<double>() / 2);
  const SDL_Color centre = engine::SurfaceOps::PixelAt(before.get(), centreX, centreY);
  const SDL_Color corner = engine::SurfaceOps::PixelAt(before.get(), 4, 4);
  // The three channel differences are summed: ten on each makes 30, which is still too little.
  EXPECT_GT(std::abs(centre.r - corner.r) + std::abs(centre.g - corner.g) + std::abs(centre.b - corner.b), 30);

  Result run = RunScript("# tap, look, take a picture\nwait 1\ntap " + path + "\nframes 30\ntree\nshot " +
                         Path("shot.png").string() + "\nshot " + Path("again.png").string() + "\nquit\n");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const auto lines = run.OutLines();
  // The comment line in the script gets no reply, so the seven commands give seven lines, with the
  // tree at index 3 and ok everywhere else.
  ASSERT_EQ(lines.size(), 7u) << run.out;
  for (size_t i : {0u, 1u, 2u, 4u, 5u, 6u}) EXPECT_EQ(lines[i], "ok") << i;
  const nlohmann::json after = nlohmann::json::parse(lines[3]);
  EXPECT_NE(after, tree) << "the tap changed what is on screen";
  engine::SurfacePtr shot = LoadPicture(Path("shot.png"));
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->w, 720);
  EXPECT_EQ(shot->h, 1280);
  EXPECT_EQ(engine::SurfaceOps::PixelAt(shot.get(), 0, 0).a, 255) << "the picture is opaque";
  // Two pictures of the same moment are the same picture.
  EXPECT_EQ(Read(Path("shot.png")), Read(Path("again.png")));
}

TEST_F(GameBinary, StateIsOneLineOfJson) {
  Result run = RunScript("state\nwait 1\nstate\n");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const auto lines = run.OutLines();
  ASSERT_EQ(lines.size(), 3u);
  // Parsing a single output line is the check itself: JSON spread over several lines would fail
  // here, as well as break the count above.
  const nlohmann::json first = nlohmann::json::parse(lines[0]);
  ASSERT_TRUE(first.is_object());
  for (const char* record : {"PlayerInfo", "Setting", "MakeMoneyInfo", "AIPrintInfo"})
    EXPECT_TRUE(first.contains(record)) << record;
  EXPECT_TRUE(nlohmann::json::parse(lines[2]).is_object());
}

TEST_F(GameBinary, ProgressSurvivesTheEndOfARun) {
  // The end of a run pauses the game, which saves; both ways of ending count.
  for (const char* ending : {"quit\n", ""}) {
    // Both endings must start from the same save, so the progress of the previous pass is thrown
    // away first.
    fs::remove(SavePath());
    SaveWithButtonsShown();
    Result look = RunScript("wait 1\ntree\n");
    const nlohmann::json tree = nlohmann::json::parse(look.OutLines().at(1));
    const nlohmann::json* button = FindNode(tree, IsButton);
    ASSERT_NE(button, nullptr);
    // The tap uses the path found by the look run. With the empty ending the script simply runs
    // out after state, the fourth command, whose reply is at index 3 either way.
    Result first = RunScript("wait 1\ntap " + (*button)["path"].get<std::string>() + "\nwait 8\nstate\n" + ending);
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    const nlohmann::json played = nlohmann::json::parse(first.OutLines().at(3));
    // State is the first command here, so it shows the records as loaded, before the script lets
    // more time pass.
    Result second = RunScript("state\n");
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    const nlohmann::json loaded = nlohmann::json::parse(second.OutLines().at(0));
    for (const char* record : {"PlayerInfo", "Setting", "MakeMoneyInfo", "AIPrintInfo"})
      EXPECT_EQ(loaded[record], played[record]) << record << " after '" << ending << "'";
    // The look waits 1 s and the played run 1 + 8 s, about ten in all, so a loaded value above
    // nine shows that the time of the played run reached the file.
    EXPECT_GT(loaded["todayOnlineSeconds"].get<double>(), 9.0) << "today's play time was saved";
  }
}

TEST_F(GameBinary, ScriptErrorsStopTheRunWithOneLineNamingTheLine) {
  struct Case {
    const char* script;
    const char* expected;
  };
  const Case cases[] = {
      {"frames 2\njump 3\nstate\n", ":2: jump 3: unknown command 'jump'"},
      {"tap **/noSuchNodeAnywhere\nstate\n", ":1: tap **/noSuchNodeAnywhere: no active node matches"},
      {"# comment\n\ntap No/Such/Path\nstate\n", ":3: tap No/Such/Path: no node at 'No/Such/Path'"},
      {"wait forever\n", ":1: wait forever: usage: wait SECONDS"},
      // A wait this long would never answer.
      {"wait 1e12\n", ":1: wait 1e12: usage: wait SECONDS"},
      {"frames 1\nwait 1e308\n", ":2: wait 1e308: usage: wait SECONDS"},
  };
  for (const Case& c : cases) {
    Result run = RunScript(c.script);
    EXPECT_NE(run.exitCode, 0) << c.script;
    const auto errors = run.ErrorLinesWith("script.txt:");
    // Exactly one line may name the script, so an error reported twice fails as well.
    ASSERT_EQ(errors.size(), 1u) << run.errors;
    EXPECT_THAT(errors[0], HasSubstr(c.expected));
    // Nothing after the error ran: only the replies of the lines before it.
    for (const std::string& line : run.OutLines()) EXPECT_EQ(line, "ok") << c.script;
  }
}

TEST_F(GameBinary, AScreenshotOntoAFullDiskIsAnError) {
  // A full disk shows only when the file is closed: a picture written to the full device must
  // not be reported as saved.
  fs::create_symlink("/dev/full", Path("full.png"));
  Result run = RunScript("shot " + Path("full.png").string() + "\nstate\n");
  // Code 3 is a run stopped by a failing script line, distinct from 2 for refused options and 1
  // for a start that failed.
  EXPECT_EQ(run.exitCode, 3);
  const auto errors = run.ErrorLinesWith("script.txt:");
  ASSERT_EQ(errors.size(), 1u) << run.errors;
  EXPECT_THAT(errors[0], HasSubstr(":1: shot " + Path("full.png").string() + ": cannot write the screenshot"));
  EXPECT_TRUE(run.out.empty()) << "the state after the error did not run";
}

TEST_F(GameBinary, AVeryLongLineIsNotEchoedWhole) {
  // 8 << 20 is 8,388,608 characters. That stays below the 16 MB limit for a script file, so the
  // file is accepted and it is the single line that gets refused.
  const std::string line = "tap **/" + std::string(8 << 20, 'x');
  for (const bool fromStdin : {false, true}) {
    SCOPED_TRACE(fromStdin ? "stdin" : "script");
    const std::string input = line + "\nstate\n";
    Result run = fromStdin ? RunGame("--headless --automation --save " + Quote(SavePath()), &input)
                           : RunScript(input);
    // The same bad line ends a script with code 3, while automation from stdin reports it, goes on
    // and ends normally.
    EXPECT_EQ(run.exitCode, fromStdin ? 0 : 3);
    EXPECT_THAT(run.errors, HasSubstr("line too long"));
    // Both streams are bounded, because an echo of the line in either one would run to millions of
    // characters.
    EXPECT_LT(run.errors.size(), 20000u);
    EXPECT_LT(run.out.size(), 20000u);
  }
}

TEST_F(GameBinary, AutomationFromStdinAnswersEveryLineAndGoesOnAfterErrors) {
  const std::string input = "state\njump\nframes 3\nquit\nstate\n";
  Result run = RunGame("--headless --automation --save " + Quote(SavePath()), &input);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const auto lines = run.OutLines();
  // Five lines go in and four answers come out: quit is answered and ends the run, so the last
  // state is not carried out.
  ASSERT_EQ(lines.size(), 4u) << run.out;
  EXPECT_TRUE(nlohmann::json::parse(lines[0]).is_object());
  // In automation an error is also a reply on stdout, a JSON object in the place of the failed
  // command, so the driver can still match answers to lines by counting.
  EXPECT_THAT(nlohmann::json::parse(lines[1])["error"].get<std::string>(), HasSubstr("stdin:2: jump"));
  EXPECT_EQ(lines[2], "ok");
  EXPECT_EQ(lines[3], "ok");
}

TEST_F(GameBinary, OptionsAreCheckedBeforeAnythingStarts) {
  struct Case {
    std::string arguments;
    int exitCode;
    const char* message;
  };
  // The refusals carry code 2, and the assets folder that does not exist carries 1. /dev/zero has
  // no end, so the size limit has to stop the reading; a check after reading the whole file would
  // not return.
  const Case cases[] = {
      {"--help", 0, ""},
      {"--headless --frobnicate", 2, "unknown option '--frobnicate'"},
      {"--headless --frames", 2, "--frames needs a value"},
      {"--headless --frames 0", 2, "--frames needs a whole number"},
      {"--headless --script a --automation", 2, "cannot be used together"},
      {"--headless --strict", 2, "--strict needs --script or --automation"},
      // A script that cannot be used is refused before the game starts, as a wrong option is.
      {"--headless --script " + Quote(Path("missing.txt").string()), 2, "cannot read the script"},
      {"--headless --script " + Quote(dir_.string()), 2, "is a folder"},
      {"--headless --script /dev/zero", 2, "is larger than 16 MB"},
      {"--headless --assets " + Quote(Path("nowhere").string()), 1, "not a folder"},
  };
  for (const Case& c : cases) {
    Result run = RunGame(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.errors;
    EXPECT_THAT(run.errors, HasSubstr(c.message)) << c.arguments;
  }
  EXPECT_THAT(RunGame("--help").out, HasSubstr("tap NODE_PATH"));
}

TEST_F(GameBinary, ABrokenConfigurationStopsTheStartAndKeepsTheSave) {
  // A save from a good run, then the same save with broken settings.
  Result good = RunScript("wait 2\nquit\n");
  ASSERT_EQ(good.exitCode, 0) << good.errors;
  // The bytes are kept for the comparison at the end. The check that they are not empty matters
  // because a missing save would read as empty both times and pass.
  const std::string saved = Read(SavePath());
  ASSERT_FALSE(saved.empty());
  const fs::path assets = Path("assets");
  // The settings are broken in a copy, so the assets in the source tree, which other tests use,
  // stay untouched.
  fs::copy(fs::path(GAME_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
  std::ofstream(assets / "settings" / "GameSettings.json", std::ios::trunc) << "{ \"broken\": ";
  // RunScript has no way to pass an assets folder, so the script file and the command are put
  // together by hand here, with the same save path as the good run.
  std::ofstream(Path("script.txt")) << "state\n";
  Result run = RunGame("--headless --assets " + Quote(assets.string()) + " --save " + Quote(SavePath()) +
                       " --script " + Quote(Path("script.txt").string()));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.errors, HasSubstr("GameSettings.json"));
  EXPECT_TRUE(run.out.empty()) << "no command ran";
  EXPECT_EQ(Read(SavePath()), saved) << "the save is left as it was";
}

TEST_F(GameBinary, HeadlessRunEndsAfterTheFramesAsked) {
  // No script and no automation are given, so the frame count alone has to end this run; otherwise
  // the test would hang.
  Result run = RunGame("--headless --frames 5 --save " + Quote(SavePath()));
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_THAT(run.errors, HasSubstr("first frame drawn"));
}

TEST_F(GameBinary, TheTreeGivesEveryStaffRowAPathOfItsOwnAndSaysWhichButtonsTakeTaps) {
  // Chapter 9 with the stall at level 40: the first three staff can be hired, the fourth waits
  // for level 80 under its lock.
  {
    auto store = engine::SaveStore::OpenFile(SavePath());
    ASSERT_NE(store, nullptr);
    DataController::SetStore(store.get());
    PlayerInfo player;
    player.currentPlot = 9;
    player.money = 1e8;
    DataController::Save(std::string(GameConstants::kPlayerInfoKey), player);
    DataController::Save(std::string(GameConstants::kMakeMoneyInfoKey), MakeMoneyInfo(40));
    DataController::SetStore(nullptr);
  }
  // Five commands come before tree, each answered with ok, which puts the tree at index 5. The
  // same text is used again below to reach the same screen in a second run.
  const std::string openShop =
      "wait 1\ntap PopupRoot/GameUI/bottomObj/buttons/makeMoneyButton\nwait 1\n"
      "tap PopupRoot/MakeMoneyUI/bottomBar/buttons/recruitShopButton\nwait 1\ntree\n";
  Result look = RunScript(openShop);
  ASSERT_EQ(look.exitCode, 0) << look.errors;
  const nlohmann::json tree = nlohmann::json::parse(look.OutLines().at(5));
  std::map<std::string, int> paths;
  // The test counts each path and returns true at the first one seen twice, which ends the walk.
  // That path then stands at 2 and the loop below names it; with no duplicate the whole tree is
  // visited.
  FindNode(tree, [&](const nlohmann::json& node) { return ++paths[node["path"]] > 1; });
  for (const auto& [path, count] : paths) EXPECT_EQ(count, 1) << "listed more than once: " << path;

  const nlohmann::json* content = FindNode(tree, [](const nlohmann::json& node) {
    return node["path"] == "PopupRoot/RecruitShopUI/panel/scroll/content";
  });
  ASSERT_NE(content, nullptr);
  const auto& rows = (*content)["children"];
  ASSERT_GE(rows.size(), 4u);
  // Looks for the presence of the takesTaps field, not its value, so it also finds the button that
  // the lock covers.
  auto buttonOf = [&](size_t row) {
    return FindNode(rows[row], [](const nlohmann::json& node) { return node.contains("takesTaps"); });
  };
  for (size_t row = 0; row < 4; ++row) {
    const nlohmann::json* button = buttonOf(row);
    ASSERT_NE(button, nullptr) << "row " << row + 1;
    // Numbers in paths start at 1 while the rows here start at 0: row 2 is SecItem[3].
    EXPECT_THAT((*button)["path"].get<std::string>(), HasSubstr("/SecItem[" + std::to_string(row + 1) + "]/"));
    EXPECT_EQ((*button)["takesTaps"], row < 3) << (*button)["path"] << ": the fourth lies under its lock";
  }
  // The two fields answer different questions: interactable is the button's own switch, takesTaps
  // whether a tap would get through to it. A driver has to go by the second.
  EXPECT_EQ((*buttonOf(3))["interactable"], true) << "switched on, yet covered";

  // The third row's path hires the third staff member: the stall earns what that row shows.
  const nlohmann::json* income = FindNode(rows[2], [](const nlohmann::json& node) { return node["name"] == "incomeText"; });
  ASSERT_NE(income, nullptr);
  Result hire = RunScript(openShop + "tap " + (*buttonOf(2))["path"].get<std::string>() + "\nwait 1\nstate\n");
  ASSERT_EQ(hire.exitCode, 0) << hire.errors;
  const nlohmann::json state = nlohmann::json::parse(hire.OutLines().back());
  // A path that led to a different row would hire someone else, and the sum would then differ from
  // the figure shown in row three. The stod call needs the text to begin with a number and throws
  // otherwise.
  EXPECT_DOUBLE_EQ(state[std::string(GameConstants::kMakeMoneyInfoKey)]["secAddIncome"].get<double>(),
                   std::stod((*income)["text"].get<std::string>()));
}

}  // namespace
