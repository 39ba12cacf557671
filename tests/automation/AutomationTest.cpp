// The automation language: parsing, node paths, the tree dump and the runner driving a real
// scene through the pointer router, with a host that steps frames as the headless game does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/automation/AutomationCommand.h"
#include "engine/automation/AutomationRunner.h"
#include "engine/automation/CommandSource.h"
#include "engine/automation/NodePath.h"
#include "engine/automation/NodeTreeJson.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;
using Kind = AutomationCommand::Kind;
using Status = AutomationCommand::ParseStatus;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// ---- Parsing -------------------------------------------------------------------------------

struct GoodLine {
  const char* line;
  Kind kind;
  // A case names just the fields its command fills. The test compares all of them, so it also
  // shows that a command leaves the other fields at these defaults.
  const char* path = "";
  Vec2 point{};
  double seconds = 0;
  long frames = 0;
  const char* file = "";
};

// Paths may hold spaces, so a drag takes its last two words as the point and what lies before them
// as the path: "drag a b/c 1e2 3" gives "a b/c" and {100, 3}. Blanks around a line, and the
// carriage return of a Windows line end, are dropped.
TEST(AutomationParse, ReadsEveryCommand) {
  const GoodLine cases[] = {
      {"tap **/getButton", Kind::Tap, "**/getButton"},
      {"  tap PopupRoot/Main Window/ok  ", Kind::Tap, "PopupRoot/Main Window/ok"},
      {"drag **/broom 100 -20.5", Kind::Drag, "**/broom", {100, -20.5f}},
      {"drag a b/c 1e2 3", Kind::Drag, "a b/c", {100, 3}},
      {"wait 2.5", Kind::Wait, "", {}, 2.5},
      {"wait 0", Kind::Wait, "", {}, 0},
      {"frames 120", Kind::Frames, "", {}, 0, 120},
      {"pause", Kind::Pause},
      {"resume", Kind::Resume},
      {"tree", Kind::Tree},
      {"state\r", Kind::State},
      {"shot out/first shot.png", Kind::Shot, "", {}, 0, 0, "out/first shot.png"},
      {"quit", Kind::Quit},
  };
  for (const GoodLine& c : cases) {
    AutomationCommand command;
    std::string error;
    // The 7 is an arbitrary line number that must come back in command.line. A failed parse stops
    // the test here, since the fields compared below would mean nothing.
    ASSERT_EQ(AutomationCommand::Parse(c.line, 7, command, error), Status::Command) << c.line << ": " << error;
    EXPECT_EQ(command.kind, c.kind) << c.line;
    EXPECT_EQ(command.path, c.path) << c.line;
    EXPECT_EQ(command.point, c.point) << c.line;
    EXPECT_DOUBLE_EQ(command.seconds, c.seconds) << c.line;
    EXPECT_EQ(command.frames, c.frames) << c.line;
    EXPECT_EQ(command.file, c.file) << c.line;
    EXPECT_EQ(command.line, 7);
  }
}

// Such lines give Nothing and not Error, so a script may hold them without failing. A comment may
// be indented, and a command behind the # is not read.
TEST(AutomationParse, IgnoresBlankAndCommentLines) {
  for (const char* line : {"", "   ", "\t\r", "# a comment", "   #tap **/x"}) {
    AutomationCommand command;
    std::string error;
    EXPECT_EQ(AutomationCommand::Parse(line, 1, command, error), Status::Nothing) << "'" << line << "'";
  }
}

TEST(AutomationParse, RejectsMalformedLinesWithAReason) {
  struct BadLine {
    const char* line;
    const char* reason;
  };
  const BadLine cases[] = {
      {"jump 3", "unknown command 'jump'"},
      {"TAP **/x", "unknown command 'TAP'"},
      {"tap", "usage: tap"},
      {"drag **/x 10", "usage: drag"},
      {"drag **/x ten 10", "must be numbers"},
      {"drag **/broom 10 20 30", "more numbers than X and Y"},
      {"wait", "usage: wait"},
      {"wait -1", "usage: wait"},
      {"wait soon", "usage: wait"},
      {"wait nan", "usage: wait"},
      {"wait 1 2", "usage: wait"},
      // A countdown of 1/60 s steps no longer moves from about 1.5e14 s on: it would never end.
      {"wait 10000001", "usage: wait SECONDS (a number from 0 to 10000000)"},
      {"wait 1e12", "usage: wait"},
      {"wait 1e308", "usage: wait"},
      {"frames 1000000001", "usage: frames"},
      {"frames 1.5", "usage: frames"},
      {"frames -3", "usage: frames"},
      {"shot", "usage: shot"},
      {"shot out/main.jpg", "must end in .png"},
      {"shot out/main", "must end in .png"},
      {"shot .png", "must end in .png"},
      {"tree please", "takes no arguments"},
      {"quit now", "takes no arguments"},
  };
  for (const BadLine& c : cases) {
    AutomationCommand command;
    std::string error;
    EXPECT_EQ(AutomationCommand::Parse(c.line, 1, command, error), Status::Error) << c.line;
    EXPECT_THAT(error, HasSubstr(c.reason)) << c.line;
  }
}

// ---- A small scene -------------------------------------------------------------------------

// Canvas/PopupRoot holding a hidden "Window" (with its own "ok") before a shown one, each with
// a button named "ok" over a label.
class AutomationScene : public ::testing::Test {
 protected:
  // The hidden window is made first on purpose: a lookup that took the first sibling by name,
  // without asking whether it is shown, would find hiddenOk_ and fail the tests below.
  AutomationScene() {
    canvas_ = scene_.CreateNode("Canvas");
    canvas_->AddComponent<Canvas>();
    popupRoot_ = Stretch(canvas_->CreateChild("PopupRoot"));
    hiddenWindow_ = Stretch(popupRoot_->CreateChild("Window"));
    hiddenOk_ = MakeButton(hiddenWindow_, "ok", {0, 0});
    hiddenWindow_->SetActive(false);
    window_ = Stretch(popupRoot_->CreateChild("Window"));
    window_->AddComponent<FaderGroup>();
    ok_ = MakeButton(window_, "ok", {0, -100});
    Node* label = Stretch(ok_->CreateChild("label"));
    label->AddComponent<Text>()->text = "<b>领取</b>";
    // The two buttons share a name, so each has its own counter; a tap that reached the wrong one
    // shows up as hiddenClicks_.
    ok_->GetComponent<Button>()->onClick.Add([this] { ++clicks_; });
    hiddenOk_->GetComponent<Button>()->onClick.Add([this] { ++hiddenClicks_; });
  }

  // Anchors on the parent's corners and no extra size make the node fill its parent, so the
  // positions given to buttons count from the canvas centre.
  static Node* Stretch(Node* node) {
    node->anchorMin = {0, 0};
    node->anchorMax = {1, 1};
    node->sizeDelta = {0, 0};
    return node;
  }
  static Node* MakeButton(Node* parent, const std::string& name, Vec2 position) {
    Node* node = parent->CreateChild(name);
    node->sizeDelta = {200, 80};
    node->anchoredPosition = position;
    // The image is what the pointer can hit; a node without a graphic lets a press through to what
    // lies beneath.
    node->AddComponent<Image>();
    node->AddComponent<Button>();
    return node;
  }

  Scene scene_;
  Node* canvas_;
  Node* popupRoot_;
  Node* hiddenWindow_;
  Node* hiddenOk_;
  Node* window_;
  Node* ok_;
  int clicks_ = 0;
  int hiddenClicks_ = 0;
};

TEST_F(AutomationScene, PathsResolveFromTheCanvasTheRootOrAnywhere) {
  struct Case {
    const char* path;
    Node* expected;
  };
  const Case cases[] = {
      {"PopupRoot", popupRoot_},
      {"Canvas/PopupRoot", popupRoot_},
      {"/PopupRoot", popupRoot_},
      // Siblings of one name: the shown one first.
      {"PopupRoot/Window/ok", ok_},
      // "**/" looks only at active nodes.
      {"**/ok", ok_},
      {"**/Window", window_},
      {"**/Window/ok", ok_},
      {"**/PopupRoot/Window/ok", ok_},
      // An index counts only the shown siblings of that name, from 1.
      {"PopupRoot/Window[1]/ok", ok_},
      {"PopupRoot/Window[1]", window_},
      {"**/PopupRoot/Window[1]/ok", ok_},
  };
  for (const Case& c : cases) {
    std::string error;
    // Nodes are compared by address, because a name or a path would not tell the two windows
    // apart.
    EXPECT_EQ(NodePath::Resolve(scene_, c.path, error), c.expected) << c.path << ": " << error;
  }
}

// Three siblings are now named Window, one of them hidden. The indices 1 and 2 go to the shown
// ones, and [3] finds nothing although a third node of that name exists.
TEST_F(AutomationScene, AnIndexPicksOneOfSeveralShownSiblingsOfOneName) {
  Node* second = Stretch(popupRoot_->CreateChild("Window"));
  Node* secondOk = MakeButton(second, "ok", {0, 100});
  std::string error;
  EXPECT_EQ(NodePath::Resolve(scene_, "PopupRoot/Window/ok", error), ok_) << "no index: the first shown";
  EXPECT_EQ(NodePath::Resolve(scene_, "PopupRoot/Window[2]/ok", error), secondOk) << error;
  EXPECT_EQ(NodePath::Resolve(scene_, "**/PopupRoot/Window[2]", error), second) << error;
  EXPECT_EQ(NodePath::Resolve(scene_, "PopupRoot/Window[3]", error), nullptr);
  // Hidden siblings are not counted: with the first window hidden, the second is Window[1].
  window_->SetActive(false);
  EXPECT_EQ(NodePath::Resolve(scene_, "PopupRoot/Window[1]/ok", error), secondOk) << error;
}

TEST_F(AutomationScene, PathsThatMatchNothingSaySo) {
  // Window[2] would be the second shown window: the hidden one is not counted.
  for (const char* path : {"", "Nope", "PopupRoot/Window/cancel", "**/cancel", "**/", "**/Window/label",
                           "PopupRoot/Window[2]", "PopupRoot/Window[0]", "PopupRoot/Window[x]"}) {
    std::string error;
    EXPECT_EQ(NodePath::Resolve(scene_, path, error), nullptr) << path;
    // A script's author sees nothing but this text, so a lookup that fails without one counts as a
    // failure too.
    EXPECT_FALSE(error.empty()) << path;
  }
  std::string error;
  NodePath::Resolve(scene_, "**/cancel", error);
  EXPECT_THAT(error, HasSubstr("'**/cancel'"));
}

// Paths leave out the canvas, except for the canvas itself, so they can be pasted into a script as
// they stand. A rect is left, bottom, width and height: the button's centre is (360, 540), which
// gives 360 - 100 = 260 and 540 - 40 = 500.
TEST_F(AutomationScene, TreeListsActiveNodesWithTheirPathsTextAndInteractivity) {
  // Switched off on the window and not on the button, so the button's false below can come only
  // from its parent.
  window_->GetComponent<FaderGroup>()->interactable = false;
  const nlohmann::ordered_json tree = NodeTreeJson::Of(scene_);
  const auto& canvas = tree["children"][0];
  EXPECT_EQ(canvas["path"], "Canvas");
  const auto& windows = canvas["children"][0]["children"];
  ASSERT_EQ(windows.size(), 1u) << "the hidden window is left out";
  const auto& window = windows[0];
  EXPECT_EQ(window["path"], "PopupRoot/Window");
  EXPECT_EQ(window["interactable"], false);
  const auto& ok = window["children"][0];
  EXPECT_EQ(ok["path"], "PopupRoot/Window/ok");
  EXPECT_EQ(ok["interactable"], false) << "the window's fader group switches its buttons off";
  EXPECT_EQ(ok["components"], nlohmann::ordered_json::array({"Image", "Button"}));
  // 200 x 80 centred 100 below the canvas centre (360, 640).
  EXPECT_EQ(ok["rect"], nlohmann::ordered_json::array({260.0, 500.0, 200.0, 80.0}));
  EXPECT_EQ(ok["sprite"], "");
  EXPECT_EQ(ok["color"], "#FFFFFFFF");
  EXPECT_EQ(ok["children"][0]["text"], "领取") << "rich-text tags are dropped";
  EXPECT_FALSE(ok["children"][0].contains("interactable"));
}


// ---- The runner ----------------------------------------------------------------------------

class FakeHost : public AutomationHost {
 public:
  explicit FakeHost(Scene& scene) : scene_(scene) {}
  Scene& GameScene() override { return scene_; }
  bool IsPaused() const override { return paused; }
  void SetPaused(bool value) override { paused = value; }
  bool SaveScreenshot(const std::string& file, std::string& error) override {
    // The name is noted before the outcome is decided, so shots lists the failed attempts as well.
    // A test that finds it empty knows the host was not asked at all.
    shots.push_back(file);
    // A file name containing "bad" stands for a disk that refuses the picture.
    if (file.find("bad") != std::string::npos) {
      error = "cannot write the screenshot '" + file + "'";
      return false;
    }
    return true;
  }
  nlohmann::json StateJson() override { return {{"money", 12}}; }
  // Just a flag: the loops in the tests end when the runner says it has ended, not on this.
  void RequestQuit() override { quit = true; }

  bool paused = false;
  bool quit = false;
  std::vector<std::string> shots;

 private:
  Scene& scene_;
};

// A list of rows made from one template: every row, its button and its label share their names.
// Between the shown rows lie a hidden row and one on its way out, which no index counts.
class RowList : public AutomationScene {
 protected:
  static constexpr int kRows = 5;
  // Rows are 100 high and 130 apart, at 550, 420, 290, 160 and 30 above the centre, so none covers
  // another. The window's own "ok" is at -100, below them all.
  RowList() {
    content_ = Stretch(window_->CreateChild("content"));
    // The children come out as row 0, a hidden one, row 1, a dying one, then rows 2, 3 and 4. The
    // third shown row is therefore not the third child, and an index that counted the extra nodes
    // would be off.
    for (int i = 0; i < kRows; ++i) {
      if (i == 1) content_->CreateChild("Row")->SetActive(false);
      if (i == 2) content_->CreateChild("Row")->Destroy();
      Node* row = content_->CreateChild("Row");
      row->sizeDelta = {600, 100};
      row->anchoredPosition = {0, 550.0f - 130 * i};
      Node* button = MakeButton(row, "getBtn", {0, 0});
      Stretch(button->CreateChild("label"))->AddComponent<Text>()->text = "领取";
      // i is captured by value, so each button keeps the number of its own row after the loop has
      // moved on.
      button->GetComponent<Button>()->onClick.Add([this, i] { ++rowClicks_[i]; });
      rows_.push_back(row);
      buttons_.push_back(button);
    }
  }

  // Walks the listed tree beside the scene: the n-th listed child is the n-th shown child.
  void ExpectEveryPathReachesItsNode(const nlohmann::ordered_json& listed, const Node& node, int& checked) {
    // The scene root is listed with an empty path: no script taps it.
    if (&node != scene_.Root()) {
      std::string error;
      // Comparing with the very node that was listed also rules out shared paths: if two nodes had
      // the same one, it would resolve to one of them and fail for the other.
      EXPECT_EQ(NodePath::Resolve(scene_, listed["path"].get<std::string>(), error), &node)
          << listed["path"] << " " << error;
      ++checked;
    }
    std::vector<const Node*> shown;
    for (size_t i = 0; i < node.ChildCount(); ++i)
      if (node.Child(i)->ActiveInHierarchy() && !node.Child(i)->IsDestroying()) shown.push_back(node.Child(i));
    const size_t count = listed.contains("children") ? listed["children"].size() : 0;
    // Must stop here on a mismatch, as the loop below uses one count to index both lists.
    ASSERT_EQ(count, shown.size()) << listed["path"];
    for (size_t i = 0; i < count; ++i) ExpectEveryPathReachesItsNode(listed["children"][i], *shown[i], checked);
  }

  Node* content_;
  std::vector<Node*> rows_, buttons_;
  int rowClicks_[kRows] = {};
};

// Walks the whole listing, so each level that has namesakes must carry its index: both the window
// and the row in "PopupRoot/Window[1]/content/Row[3]".
TEST_F(RowList, EveryListedPathLeadsToItsOwnNodeAlone) {
  // A second shown window of the same name too: the index is needed above the rows as well.
  MakeButton(Stretch(popupRoot_->CreateChild("Window")), "ok", {0, 0});
  const nlohmann::ordered_json tree = NodeTreeJson::Of(scene_);
  int checked = 0;
  ExpectEveryPathReachesItsNode(tree, *scene_.Root(), checked);
  // Five rows of a row, a button and a label are 15 nodes already, and the nodes above them add
  // more. Without this an empty listing would pass.
  EXPECT_GT(checked, 3 * kRows);
  // Down from the root: the canvas, PopupRoot, the first shown window, then its second child,
  // since "ok" was made before the content.
  const auto& rows = tree["children"][0]["children"][0]["children"][0]["children"][1]["children"];
  ASSERT_EQ(rows.size(), static_cast<size_t>(kRows));
  EXPECT_EQ(rows[2]["path"], "PopupRoot/Window[1]/content/Row[3]");
  EXPECT_EQ(rows[2]["children"][0]["path"], "PopupRoot/Window[1]/content/Row[3]/getBtn");
}

TEST_F(RowList, ATapOnTheThirdRowsPathHitsTheThirdRow) {
  const nlohmann::ordered_json tree = NodeTreeJson::Of(scene_);
  const auto& rows = tree["children"][0]["children"][0]["children"][0]["children"][1]["children"];
  const std::string path = rows[2]["children"][0]["path"];
  // One window is shown here, so Window has no index, while the rows still need theirs.
  EXPECT_EQ(path, "PopupRoot/Window/content/Row[3]/getBtn");
  FakeHost host(scene_);
  std::ostringstream out, errors;
  AutomationRunner runner(host, std::make_unique<ScriptSource>("rows.txt", "tap " + path + "\n"),
                          AutomationRunner::Mode::Script, out, errors);
  // Ten frames are ample for one tap. The bound turns a runner that never finishes into a failed
  // check on the counters instead of a hanging test.
  for (int frame = 0; frame < 10 && !(runner.Ended() && !runner.Waiting()); ++frame) {
    runner.Pump(false);
    scene_.Step(1 / 60.0f);
    runner.FrameDone(1 / 60.0);
  }
  EXPECT_FALSE(runner.Failed()) << errors.str();
  // The whole array is compared, so a tap that also reached a neighbouring row fails as well.
  EXPECT_EQ(std::vector<int>(rowClicks_, rowClicks_ + kRows), (std::vector<int>{0, 0, 1, 0, 0}));
}

TEST_F(RowList, AButtonUnderALockCoverOrASwitchedOffGroupTakesNoTaps) {
  // Row 2: a lock drawn over its button. Row 4: its fader group switched off.
  Node* lock = rows_[1]->CreateChild("lock");
  // As large as the row and made after its button, so it is drawn over it and takes the press.
  lock->sizeDelta = {600, 100};
  lock->AddComponent<Image>();
  rows_[3]->AddComponent<FaderGroup>()->interactable = false;
  const nlohmann::ordered_json tree = NodeTreeJson::Of(scene_);
  const auto& rows = tree["children"][0]["children"][0]["children"][0]["children"][1]["children"];
  // takesTaps asks whether a press would arrive, interactable whether the control is switched on.
  // Row 2 is on but covered, so it differs in the two; row 4 is off in both.
  const bool expected[kRows] = {true, false, true, false, true};
  for (int i = 0; i < kRows; ++i) {
    const auto& button = rows[i]["children"][0];
    EXPECT_EQ(button["takesTaps"], expected[i]) << button["path"];
    EXPECT_EQ(button["interactable"], i != 3) << button["path"];
  }
  EXPECT_FALSE(rows[0]["children"][0]["children"][0].contains("takesTaps")) << "labels are no controls";
}

// Each Run makes a new runner, but the host, the streams and the counters belong to the fixture
// and go on across runs. A test that runs several scripts clears what it compares.
class RunnerTest : public AutomationScene {
 protected:
  // Runs the script the way the headless game does: frames pass only while a command waits.
  void Run(const std::string& script, AutomationRunner::Mode mode = AutomationRunner::Mode::Script,
           bool strict = false) {
    AutomationRunner runner(host_, std::make_unique<ScriptSource>("test.txt", script), mode, out_, errors_);
    // The errors logged so far are the baseline, so those of the set-up, of earlier tests or of an
    // earlier Run do not fail a strict one.
    runner.FailOnLoggedErrors(strict, Log::ErrorCount());
    while (true) {
      runner.Pump(true);
      // Both conditions are needed: the source can be at its end while the last command, such as a
      // closing wait, still needs frames.
      if (runner.Ended() && !runner.Waiting()) break;
      // A paused game does not step its scene, yet FrameDone below still reports the time, which
      // is what lets a wait end during a pause.
      if (!host_.paused) scene_.Step(1 / 60.0f);
      ++frames_;
      runner.FrameDone(1 / 60.0);
    }
    failed_ = runner.Failed();
  }
  std::vector<std::string> OutLines() const {
    std::vector<std::string> lines;
    std::istringstream stream(out_.str());
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
  }

  // Refers to the scene of the base class, which is constructed before this member and destroyed
  // after it.
  FakeHost host_{scene_};
  std::ostringstream out_, errors_;
  int frames_ = 0;
  bool failed_ = false;
};

TEST_F(RunnerTest, TapGoesThroughThePointerToTheButtonOnTop) {
  Run("tap **/ok\n");
  EXPECT_FALSE(failed_) << errors_.str();
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(hiddenClicks_, 0);
  EXPECT_EQ(OutLines(), std::vector<std::string>{"ok"}) << "ok comes once the tap was dispatched";
}

// The cover shares the button's centre and is made after it, so it lies on top. A tap that lands
// on something else is a note on the error stream and no failure: a player's finger would have hit
// the cover too.
TEST_F(RunnerTest, TapOnACoveredNodeHitsWhatCoversItAndSaysSo) {
  Node* cover = window_->CreateChild("cover");
  cover->sizeDelta = {400, 400};
  cover->anchoredPosition = {0, -100};
  cover->AddComponent<Image>();
  Run("tap **/ok\n");
  EXPECT_FALSE(failed_);
  EXPECT_EQ(clicks_, 0);
  EXPECT_THAT(errors_.str(), HasSubstr("covered by 'PopupRoot/Window/cover'"));
  EXPECT_EQ(OutLines(), std::vector<std::string>{"ok"});
}

TEST_F(RunnerTest, TapOnANodeThatTakesNoTapsSaysThatWhatLiesBeneathGetsIt) {
  // A wall under a piece of rubbish that has no graphic of its own: the wall is not covering it.
  Node* wall = Stretch(window_->CreateChild("wall"));
  wall->AddComponent<Image>();
  // First among its siblings, so the wall is drawn below all else in the window, the rubbish
  // included.
  wall->SetSiblingIndex(0);
  Node* rubbish = window_->CreateChild("rubbish");
  rubbish->sizeDelta = {80, 80};
  rubbish->anchoredPosition = {0, 200};
  Run("tap **/rubbish\n");
  EXPECT_FALSE(failed_);
  EXPECT_THAT(errors_.str(), Not(HasSubstr("covered")));
  EXPECT_THAT(errors_.str(), HasSubstr("takes no taps at its centre; the press goes to 'PopupRoot/Window/wall' beneath it"));
}

// The name is checked when the line is parsed, so the host is not asked for a picture. Capital
// letters in the ending are accepted, and the name is passed on as written.
TEST_F(RunnerTest, AShotNamedOtherThanPngIsRefusedAndNothingIsWritten) {
  Run("shot out/main.jpg\nstate\n");
  EXPECT_TRUE(failed_);
  EXPECT_TRUE(host_.shots.empty());
  EXPECT_THAT(errors_.str(), HasSubstr("test.txt:1: shot out/main.jpg: shot: the file name must end in .png"));
  Run("shot out/MAIN.PNG\n");
  EXPECT_EQ(host_.shots, std::vector<std::string>{"out/MAIN.PNG"});
}

TEST_F(RunnerTest, StrictRunsFailAtTheCommandDuringWhichAnErrorWasLogged) {
  ok_->GetComponent<Button>()->onClick.Add([] { Log::Error("window windows/Missing is not available"); });
  // The same script runs leniently first and passes, which shows that strictness alone makes the
  // second run fail.
  for (bool strict : {false, true}) {
    out_.str("");
    errors_.str("");
    Run("wait 0.1\ntap **/ok\nwait 0.5\nstate\n", AutomationRunner::Mode::Script, strict);
    EXPECT_EQ(failed_, strict) << errors_.str();
    if (!strict) continue;
    EXPECT_THAT(errors_.str(), HasSubstr("test.txt:2: tap **/ok: an error was logged: window windows/Missing"));
    // The one answer is that of "wait 0.1". The tap that caused the error gets no "ok", and the
    // wait and the state after it do not run.
    EXPECT_EQ(OutLines().size(), 1u) << "nothing runs after the failing command";
  }
}

// Strictness counts errors alone. The two messages are logged before the run, and both commands
// must still answer.
TEST_F(RunnerTest, StrictRunsPassWhenOnlyWarningsAreLogged) {
  Log::Warning("a warning");
  Log::Info("some news");
  Run("frames 2\nstate\n", AutomationRunner::Mode::Script, true);
  EXPECT_FALSE(failed_) << errors_.str();
  EXPECT_EQ(OutLines().size(), 2u);
}

TEST_F(RunnerTest, EachCommandAnswersOneLine) {
  Run("# start\n\nwait 0.5\nframes 3\ntree\nstate\nshot a.png\npause\nresume\nquit\ntap **/ok\n");
  EXPECT_FALSE(failed_) << errors_.str();
  const auto lines = OutLines();
  // The comment and the blank line answer nothing, and the tap stands after quit; the eight
  // commands from wait to quit are left.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "ok");
  EXPECT_EQ(lines[1], "ok");
  EXPECT_EQ(nlohmann::json::parse(lines[2])["children"][0]["name"], "Canvas");
  EXPECT_EQ(nlohmann::json::parse(lines[3])["money"], 12);
  EXPECT_EQ(lines[4], "ok");
  EXPECT_EQ(host_.shots, std::vector<std::string>{"a.png"});
  EXPECT_TRUE(host_.quit);
  EXPECT_EQ(clicks_, 0) << "nothing runs after quit";
  // Half a second is 30 frames of 1/60 s, and "frames 3" adds three. The other commands must
  // finish without letting a frame pass.
  EXPECT_EQ(frames_, 30 + 3);
}

TEST_F(RunnerTest, AScriptStopsAtItsFirstErrorWithOneLineNamingIt) {
  struct Case {
    const char* script;
    const char* message;
  };
  // One case for each stage at which a command can fail: parsing, finding the node, the node's
  // being shown, the state of the game, and the host. Lines are counted from 1 in the messages.
  const Case cases[] = {
      {"frames 1\njump\ntap **/ok\n", "test.txt:2: jump: unknown command 'jump'"},
      {"tap **/cancel\ntap **/ok\n", "test.txt:1: tap **/cancel: no active node matches '**/cancel'"},
      {"tap Hidden/ok\ntap **/ok\n", "test.txt:1: tap Hidden/ok: node 'Hidden/ok' is not active"},
      {"pause\ntap **/ok\n", "test.txt:2: tap **/ok: the application is paused"},
      {"shot bad/x.png\ntap **/ok\n", "test.txt:1: shot bad/x.png: cannot write the screenshot 'bad/x.png'"},
  };
  Node* hidden = Stretch(canvas_->CreateChild("Hidden"));
  MakeButton(hidden, "ok", {0, 0});
  hidden->SetActive(false);
  for (const Case& c : cases) {
    errors_.str("");
    clicks_ = 0;
    // The case that pauses stops before any resume, so the host would still be paused for the next
    // one.
    host_.paused = false;
    Run(c.script);
    EXPECT_TRUE(failed_) << c.script;
    EXPECT_THAT(errors_.str(), HasSubstr(c.message)) << c.script;
    const std::string errors = errors_.str();
    // Counts line ends, so a second message, or one broken over two lines, fails.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_EQ(clicks_, 0) << "the line after the error did not run: " << c.script;
  }
}

TEST_F(RunnerTest, AVeryLongLineIsRefusedAndEchoedOnlyByItsBeginning) {
  // The last line would be a valid shot if it were shorter, with a proper ending and all; its
  // length must be refused before the host sees it.
  for (const std::string& line : {std::string(200000, 'x'), "tap **/" + std::string(200000, 'y'),
                                  "shot " + std::string(5000, 'z') + ".png"}) {
    for (auto mode : {AutomationRunner::Mode::Script, AutomationRunner::Mode::Interactive}) {
      errors_.str("");
      out_.str("");
      Run(line + "\n", mode);
      EXPECT_THAT(errors_.str(), HasSubstr("line too long")) << line.substr(0, 20);
      // The bounds lie far below the length of the input, so a message that echoed the whole line
      // cannot pass, in either mode.
      EXPECT_LT(errors_.str().size(), 400u) << line.substr(0, 20);
      EXPECT_LT(out_.str().size(), 500u) << line.substr(0, 20);
      EXPECT_TRUE(host_.shots.empty());
    }
  }
}

// Typed input differs from a script in two ways: a bad line is answered on the output as an object
// with "error", and the run goes on without counting as failed.
TEST_F(RunnerTest, InteractiveInputReportsErrorsAndGoesOn) {
  Run("jump\ntap **/ok\n", AutomationRunner::Mode::Interactive);
  EXPECT_FALSE(failed_);
  EXPECT_EQ(clicks_, 1);
  const auto lines = OutLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_THAT(nlohmann::json::parse(lines[0])["error"].get<std::string>(),
              HasSubstr("test.txt:1: jump: unknown command"));
  EXPECT_EQ(lines[1], "ok");
}

TEST_F(RunnerTest, DragMovesThePointerOverFramesAndReleasesAtThePoint) {
  // Notes where the pointer was last seen and whether it was let go, as a draggable piece would
  // learn it.
  struct Follower : Component, IPointerDownHandler, IDragHandler, IPointerUpHandler {
    Vec2 last;
    bool released = false;
    void OnPointerDown(PointerEventData& e) override { last = e.position; }
    void OnDrag(PointerEventData& e) override { last = e.position; }
    void OnPointerUp(PointerEventData& e) override {
      last = e.position;
      released = true;
    }
  };
  Node* piece = window_->CreateChild("piece");
  piece->sizeDelta = {50, 50};
  piece->anchoredPosition = {0, 300};
  piece->AddComponent<Image>();
  auto* follower = piece->AddComponent<Follower>();
  Run("drag **/piece 100 200\n");
  EXPECT_FALSE(failed_) << errors_.str();
  EXPECT_TRUE(follower->released);
  // The numbers of a drag are the place where it ends, not a distance: the piece starts at (360,
  // 940) and the pointer is released at exactly (100, 200).
  EXPECT_EQ(follower->last, Vec2(100, 200));
  // The movement is spread over frames, so a game that follows the pointer frame by frame sees it
  // travel and not jump.
  EXPECT_GE(frames_, AutomationRunner::DragSteps);
}

TEST_F(RunnerTest, PausedTimeStillPassesForWaitButNothingSteps) {
  const auto before = scene_.FrameCount();
  Run("pause\nwait 1\nresume\nframes 2\n");
  EXPECT_FALSE(failed_) << errors_.str();
  // The scene stepped for "frames 2" alone, while the loop counted 60 more frames for the second
  // spent waiting in the pause.
  EXPECT_EQ(scene_.FrameCount() - before, 2);
  EXPECT_EQ(frames_, 60 + 2);
}

TEST_F(RunnerTest, EveryErrorAndNoteQuotesAtMost120BytesOfWhatItNames) {
  // Long enough that any message quoting it whole breaks the limits below. The letter is the same
  // throughout, so a run of it can be measured.
  const std::string name(1000, 'q');
  canvas_->CreateChild(name)->SetActive(false);
  Node* cover = window_->CreateChild(name + "cover");
  cover->sizeDelta = {400, 400};
  cover->anchoredPosition = {0, -100};
  cover->AddComponent<Image>();
  // Each line reaches a different message that quotes a path, a word or a file name. The last one
  // succeeds with a note, and that note names the node that covers the button.
  const std::string lines[] = {
      "tap " + name + "/child",         // no node at the path
      "tap **/" + name + "x",           // no active node matches
      "tap **//" + name,                // names no node after **/
      "tap " + name + "\t",             // a hidden node
      "drag **/ok " + name + " 3",      // not a number
      "drag " + name + " 1 2 3",        // one number too many
      "shot " + name,                   // not a .png name
      name + "jump",                    // an unknown command
      "tap PopupRoot/Window/ok",        // the note: covered by the long-named cover
  };
  std::string script;
  for (const std::string& line : lines) script += line + "\n";
  Run(script, AutomationRunner::Mode::Interactive);
  // One letter more than may be echoed: finding this run anywhere in a line proves that the name
  // was not cut.
  const std::string tooMuch(AutomationCommand::kEchoedBytes + 1, 'q');
  std::vector<std::string> errorLines;
  std::istringstream errors(errors_.str());
  for (std::string line; std::getline(errors, line);) errorLines.push_back(line);
  // Interactive mode goes on after errors, so nine lines of input must give nine lines here. Both
  // lists can then be compared by position.
  ASSERT_EQ(errorLines.size(), std::size(lines)) << errors_.str().substr(0, 2000);
  for (const std::string& line : errorLines) {
    EXPECT_EQ(line.find(tooMuch), std::string::npos) << line.substr(0, 300);
    EXPECT_LT(line.size(), 600u) << line.substr(0, 300);
  }
  const auto answers = OutLines();
  ASSERT_EQ(answers.size(), std::size(lines));
  // Leaves out the last answer, which is a plain "ok" and not an object with an error.
  for (size_t i = 0; i + 1 < answers.size(); ++i) {
    const std::string error = nlohmann::json::parse(answers[i])["error"];
    EXPECT_EQ(error, errorLines[i]) << "the answer is the stderr line";
    EXPECT_EQ(error.find(tooMuch), std::string::npos) << error.substr(0, 300);
  }
  EXPECT_EQ(answers.back(), "ok");
  EXPECT_THAT(errorLines.back(), HasSubstr("note: the node's centre is covered by 'PopupRoot/Window/qqq"));
}

// ---- Where the lines come from ------------------------------------------------------------

class PipeInput {
 public:
  PipeInput() {
    EXPECT_EQ(pipe(fds_), 0);
    // The tests write and read in one thread. A blocking write into a full pipe would wait for a
    // reader that cannot run; this way it fails at the check in Write.
    fcntl(fds_[1], F_SETFL, O_NONBLOCK);
  }
  ~PipeInput() {
    CloseWriting();
    close(fds_[0]);
  }
  int ReadEnd() const { return fds_[0]; }
  void Write(const std::string& text) { ASSERT_EQ(write(fds_[1], text.data(), text.size()), static_cast<ssize_t>(text.size())); }
  void CloseWriting() {
    if (fds_[1] >= 0) close(fds_[1]);
    // Marks the end as closed, so the destructor does not close a number that may belong to
    // another file by then.
    fds_[1] = -1;
  }

 private:
  int fds_[2] = {-1, -1};
};

TEST(StreamSource, DeliversEachLineOnceItIsWholeAndEndsWithTheInput) {
  PipeInput input;
  StreamSource source(input.ReadEnd(), "pipe");
  using Status = CommandSource::Status;
  std::string line;
  EXPECT_EQ(source.Next(line, false), Status::NotYet) << "nothing typed: no waiting";
  // One whole line and the start of a second: the first must come out at once, the second must not
  // come out as "fra".
  input.Write("\xEF\xBB\xBFstate\nfra");
  ASSERT_EQ(source.Next(line, false), Status::Line);
  EXPECT_EQ(line, "state") << "the byte-order mark is not part of the first command";
  EXPECT_EQ(source.Next(line, false), Status::NotYet) << "half a line waits for the rest";
  input.Write("mes 2\r\n\xEF\xBB\xBFquit");
  ASSERT_EQ(source.Next(line, false), Status::Line);
  // The source cuts at the newline and keeps the carriage return; the parser is what drops it.
  EXPECT_EQ(line, "frames 2\r");
  // Closing the writing end is how the reader learns that the input is over, and it turns the
  // unfinished "quit" into a complete last line.
  input.CloseWriting();
  ASSERT_EQ(source.Next(line, true), Status::Line);
  EXPECT_EQ(line, "\xEF\xBB\xBFquit") << "a last line without its newline still counts; only the first loses its mark";
  EXPECT_EQ(source.Next(line, true), Status::Ended);
}

TEST(StreamSource, AnOverlongLineKeepsOnlyItsBeginningAndTheNextLineFollows) {
  PipeInput input;
  StreamSource source(input.ReadEnd(), "pipe");
  using Status = CommandSource::Status;
  // Far more than the pipe holds: written as the source reads, as a driver would.
  const std::string chunk(60000, 'x');
  std::vector<std::string> lines;
  std::string line;
  // A hundred chunks make one line of 6,000,000 bytes. Reading after each write empties the pipe,
  // so the next chunk fits; without a newline, no line may come out yet.
  for (int i = 0; i < 100; ++i) {
    input.Write(chunk);
    while (source.Next(line, false) == Status::Line) lines.push_back(line);
  }
  input.Write("\nstate\n");
  input.CloseWriting();
  // Other answers than a line or the end are passed over, and the reading goes on until the source
  // reports its end.
  for (Status status; (status = source.Next(line, true)) != Status::Ended;)
    if (status == Status::Line) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u);
  // The extra byte matters: a line cut to exactly the limit would look like a legal one, and its
  // beginning might run as a command.
  EXPECT_EQ(lines[0], std::string(AutomationCommand::kMaxLineBytes + 1, 'x'));
  EXPECT_EQ(lines[1], "state");
  AutomationCommand command;
  std::string error;
  EXPECT_EQ(AutomationCommand::Parse(lines[0], 1, command, error), AutomationCommand::ParseStatus::Error) << "kept long enough to be refused";
  EXPECT_THAT(error, HasSubstr("line too long"));
}

class ScriptFile : public ::testing::Test {
 protected:
  ScriptFile() {
    // The process number keeps test programs that run at the same time out of each other's
    // folders.
    dir_ = std::filesystem::temp_directory_path() / ("automation_script_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
  }
  ~ScriptFile() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(ScriptFile, AScriptThatIsNoFileOrDoesNotEndIsRefusedWithItsName) {
  struct Case {
    std::string path;
    const char* message;
  };
  // Opened by the test alone, so it has neither data nor an end; this case takes as long as the
  // time limit it checks.
  const std::string fifo = (dir_ / "never.fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The size limit and the time limit cover different inputs: /dev/zero delivers without end, and
  // the silent pipe delivers nothing. Either would otherwise hold up the game at its start.
  const Case cases[] = {
      {dir_.string(), "is a folder"},
      {(dir_ / "missing.txt").string(), "cannot read"},
      {"/dev/zero", "is larger than 16 MB"},
      // No program ever writes it: read for a few seconds, then refused.
      {fifo, "did not end within 5 seconds"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(ScriptSource::FromFile(c.path, error), nullptr) << c.path;
    EXPECT_THAT(error, HasSubstr("'" + c.path + "'"));
    EXPECT_THAT(error, HasSubstr(c.message));
  }
}

TEST_F(ScriptFile, AScriptIsReadFromAFileOrAPipeWithoutItsByteOrderMark) {
  const std::string file = (dir_ / "run.txt").string();
  // The unnamed stream is closed at the end of this statement, so the file is complete before it
  // is read.
  std::ofstream(file) << "\xEF\xBB\xBFwait 1\nstate";
  // A named pipe whose writer comes after the game opened it, as a generated script would.
  const std::string fifo = (dir_ / "run.fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::thread writer([&] {
    // Gives the reader 0.3 seconds to open the pipe first, well within the five seconds after
    // which a script is refused.
    usleep(300000);
    std::ofstream(fifo) << "\xEF\xBB\xBFwait 1\nstate";
  });
  for (const std::string& path : {file, fifo}) {
    std::string error;
    auto script = ScriptSource::FromFile(path, error);
    ASSERT_NE(script, nullptr) << error;
    std::string line;
    std::vector<std::string> lines;
    while (script->Next(line, false) == CommandSource::Status::Line) lines.push_back(line);
    // Both sources must give the same two lines: the mark before "wait" is gone, and "state"
    // counts although no newline follows it.
    EXPECT_EQ(lines, (std::vector<std::string>{"wait 1", "state"})) << path;
  }
  // The thread uses fifo by reference, so it must be finished before this function's variables go.
  writer.join();
}

}  // namespace
