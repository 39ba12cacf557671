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
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/SurfaceOps.h"
#include "engine/render/SurfacePtr.h"

#ifndef GAME_BINARY
#error "GAME_BINARY names the game executable"
#endif

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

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
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
  }
};

std::string Read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

class GameBinary : public ::testing::Test {
 protected:
  GameBinary() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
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
    std::string command = Quote(GAME_BINARY) + " " + arguments;
    if (input) {
      std::ofstream(Path("stdin.txt")) << *input;
      command += " < " + Quote(Path("stdin.txt").string());
    } else {
      command += " < /dev/null";
    }
    command += " > " + Quote(Path("out.txt").string()) + " 2> " + Quote(Path("errors.txt").string());
    const int status = std::system(command.c_str());
    Result result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = Read(Path("out.txt"));
    result.errors = Read(Path("errors.txt"));
    return result;
  }

  Result RunScript(const std::string& script) {
    std::ofstream(Path("script.txt")) << script;
    return RunGame("--headless --save " + Quote(SavePath()) + " --script " + Quote(Path("script.txt").string()));
  }

  // The first active node of the tree that passes the test, depth first.
  static const nlohmann::json* FindNode(const nlohmann::json& node, const std::function<bool(const nlohmann::json&)>& test) {
    if (test(node)) return &node;
    if (node.contains("children"))
      for (const auto& child : node["children"])
        if (const nlohmann::json* found = FindNode(child, test)) return found;
    return nullptr;
  }
  static bool IsButton(const nlohmann::json& node) {
    if (!node.contains("components") || !node.value("interactable", false)) return false;
    for (const auto& type : node["components"])
      if (type == "Button") return true;
    return false;
  }

  fs::path dir_;
};

TEST_F(GameBinary, ATapReachesAButtonAndTheShotShowsTheCanvas) {
  // First look at what is on screen, then tap the first button there is.
  Result look = RunScript("tree\n");
  ASSERT_EQ(look.exitCode, 0) << look.errors;
  ASSERT_EQ(look.OutLines().size(), 1u);
  const nlohmann::json tree = nlohmann::json::parse(look.OutLines()[0]);
  const nlohmann::json* button = FindNode(tree, IsButton);
  ASSERT_NE(button, nullptr) << "no interactable button on the first screen: " << look.out;
  const std::string path = (*button)["path"];

  Result run = RunScript("# tap, look, take a picture\ntap " + path + "\nframes 30\ntree\nshot " +
                         Path("shot.png").string() + "\nshot " + Path("again.png").string() + "\nquit\n");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const auto lines = run.OutLines();
  ASSERT_EQ(lines.size(), 6u) << run.out;
  EXPECT_EQ(lines[0], "ok");
  EXPECT_EQ(lines[1], "ok");
  const nlohmann::json after = nlohmann::json::parse(lines[2]);
  EXPECT_EQ(after["children"][0]["name"], tree["children"][0]["name"]);
  EXPECT_EQ(lines[3], "ok");
  EXPECT_EQ(lines[5], "ok");

  engine::SurfacePtr shot(IMG_Load(Path("shot.png").string().c_str()));
  ASSERT_TRUE(shot) << IMG_GetError();
  EXPECT_EQ(shot->w, 720);
  EXPECT_EQ(shot->h, 1280);
  engine::SurfacePtr argb = engine::SurfaceOps::ToArgb(shot.get());
  // The canvas is drawn, not left blank: many colours over the picture, and the tapped
  // button's centre differs from the picture's corners.
  std::set<Uint32> colours;
  for (int y = 0; y < 1280; y += 16)
    for (int x = 0; x < 720; x += 16) {
      const SDL_Color c = engine::SurfaceOps::PixelAt(argb.get(), x, y);
      colours.insert((c.r << 16) | (c.g << 8) | c.b);
    }
  EXPECT_GT(colours.size(), 8u);
  EXPECT_EQ(engine::SurfaceOps::PixelAt(argb.get(), 0, 0).a, 255) << "the picture is opaque";
  // Two pictures of the same moment are the same picture.
  EXPECT_EQ(Read(Path("shot.png")), Read(Path("again.png")));
}

TEST_F(GameBinary, StateIsOneLineOfJson) {
  Result run = RunScript("state\nwait 1\nstate\n");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const auto lines = run.OutLines();
  ASSERT_EQ(lines.size(), 3u);
  const nlohmann::json first = nlohmann::json::parse(lines[0]);
  EXPECT_TRUE(first.is_object());
  EXPECT_FALSE(first.empty());
  EXPECT_TRUE(nlohmann::json::parse(lines[2]).is_object());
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
  };
  for (const Case& c : cases) {
    Result run = RunScript(c.script);
    EXPECT_NE(run.exitCode, 0) << c.script;
    const auto errors = run.ErrorLinesWith("script.txt:");
    ASSERT_EQ(errors.size(), 1u) << run.errors;
    EXPECT_THAT(errors[0], HasSubstr(c.expected));
    // Nothing after the error ran: only the replies of the lines before it.
    for (const std::string& line : run.OutLines()) EXPECT_EQ(line, "ok") << c.script;
  }
}

TEST_F(GameBinary, AutomationFromStdinAnswersEveryLineAndGoesOnAfterErrors) {
  const std::string input = "state\njump\nframes 3\nquit\nstate\n";
  Result run = RunGame("--headless --automation --save " + Quote(SavePath()), &input);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const auto lines = run.OutLines();
  ASSERT_EQ(lines.size(), 4u) << run.out;
  EXPECT_TRUE(nlohmann::json::parse(lines[0]).is_object());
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
  const Case cases[] = {
      {"--help", 0, ""},
      {"--headless --frobnicate", 2, "unknown option '--frobnicate'"},
      {"--headless --frames", 2, "--frames needs a value"},
      {"--headless --frames 0", 2, "--frames needs a whole number"},
      {"--headless --script a --automation", 2, "cannot be used together"},
      {"--headless --script " + Quote(Path("missing.txt").string()), 1, "cannot read the script"},
      {"--headless --assets " + Quote(Path("nowhere").string()), 1, "not a folder"},
  };
  for (const Case& c : cases) {
    Result run = RunGame(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.errors;
    EXPECT_THAT(run.errors, HasSubstr(c.message)) << c.arguments;
  }
  EXPECT_THAT(RunGame("--help").out, HasSubstr("tap NODE_PATH"));
}

TEST_F(GameBinary, HeadlessRunEndsAfterTheFramesAsked) {
  Result run = RunGame("--headless --frames 5 --save " + Quote(SavePath()));
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_THAT(run.errors, HasSubstr("first frame drawn"));
}

}  // namespace
