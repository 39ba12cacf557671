// The chapter list: its rows, where it points the player, what its go button starts, and the
// level-up its closing raises.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProbeWindow.h"
#include "StoryTestSupport.h"
#include "UI/Popup/MissionTipUI.h"
#include "UI/Popup/PlotListItem.h"
#include "UI/Popup/PlotListUI.h"
#include "engine/ui/ScrollView.h"

namespace storytest {
namespace {

using engine::Node;
using servicestest::ProbeWindow;

// The probe window under another root name, so the test sees which minigame opened.
std::string NamedProbe(const std::string& name) {
  // Works on a copy, so the shared template keeps its own name for the tests that use it
  // unchanged.
  std::string text = servicestest::kProbeTemplate;
  const std::string from = "\"name\": \"Probe\"";
  // The searched text has to match the template character for character, spacing included. If it
  // did not occur, find would return npos and replace would throw std::out_of_range.
  text.replace(text.find(from), from.size(), "\"name\": \"" + name + "\"");
  return text;
}

// The parameterised fixtures below derive from this one, so its set-up and helpers serve them too.
class PlotListUITest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    // The log is reached through a static call and outlives a single test. GoPlotTest checks that
    // it is empty when no minigame starts, which an entry left by an earlier test would spoil.
    ProbeWindow::Log().clear();
    // The probes are defined under the minigames' own template paths, so the list's code opens
    // them without knowing it is under test.
    for (const char* path : {windows::LeaveHome.path, windows::FindException.path,
                             windows::ChooseDress.path, windows::TreatWound.path}) {
      // Drops the eight characters of the folder prefix: "windows/LeaveHomeUI" becomes
      // "LeaveHomeUI", the root name that GoPlotTest expects among the open windows.
      const std::string name = std::string(path).substr(std::string("windows/").size());
      ASSERT_NE(Library().Define(path, NamedProbe(name)), nullptr);
    }
  }
  // Opens the list as its button's window opener does.
  PlotListUI* OpenList() {
    Node* node = Library().Instantiate("windows/PlotListUI", PopupRoot());
    if (!node) return nullptr;
    node->SetActive(true);
    auto* list = node->GetComponent<PlotListUI>();
    list->Open();
    return list;
  }
  // The true argument takes in inactive rows as well. The test with 19 chapters relies on this,
  // since it reads the two hidden rows.
  static std::vector<PlotListItem*> Rows(PlotListUI* list) {
    return list->plotParent->GetComponentsInChildren<PlotListItem>(true);
  }
  // Names come in sibling order, so a window opened over the list follows it. Backdrops carry no
  // Popup component and are passed over, as are windows that are already closing.
  std::vector<std::string> OpenWindowNames() const {
    std::vector<std::string> names;
    for (Node* child : PopupRoot()->Children())
      if (auto* popup = child->GetComponent<Popup>(); popup && !popup->IsClosing() && child->name != "GameUI")
        names.push_back(child->name);
    return names;
  }
};

TEST_F(PlotListUITest, EachRowShowsItsChapterAndThePassedChaptersAreTicked) {
  StartAt(3, 1);
  PlotListUI* list = OpenList();
  ASSERT_NE(list, nullptr);
  auto rows = Rows(list);
  ASSERT_EQ(rows.size(), 21u);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]->indexText->text, std::to_string(i + 1));
    EXPECT_EQ(rows[i]->nameTxt->text, GameSettings::Active().plotData[i].name);
    // With chapter 3 current, rows 0, 1 and 2 are ticked and row 3, the current chapter, is not.
    EXPECT_EQ(rows[i]->arrive->ActiveSelf(), i < 3) << "row " << i;
  }
}

TEST_F(PlotListUITest, RowsBeyondTheChapterTableAreHidden) {
  GameSettings settings = StorySettings();
  // The window still has 21 rows, so rows 19 and 20 have no chapter to show. The shortened table
  // is made active before the list opens and binds its rows.
  settings.plotData.resize(19);
  GameSettings::SetActive(settings);
  StartAt(3, 1);
  PlotListUI* list = OpenList();
  auto rows = Rows(list);
  ASSERT_EQ(rows.size(), 21u);
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->node().ActiveSelf(), i < 19) << "row " << i;
  list->RefreshPlotList();  // opened again: the hidden rows stay out of the binding
  EXPECT_FALSE(rows[20]->node().ActiveSelf());
}

class ReachedMarkTest : public PlotListUITest, public ::testing::WithParamInterface<int> {};

TEST_P(ReachedMarkTest, OnlyChaptersBeforeTheCurrentOneAreTicked) {
  const int current = GetParam();
  StartAt(current, 1);
  FinishDialogs();
  PlotListUI* list = OpenList();
  ASSERT_NE(list, nullptr);
  auto rows = Rows(list);
  for (size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(rows[i]->arrive->ActiveSelf(), static_cast<int>(i) < current) << "row " << i;
}

// The two ends and the step after the first: at 0 no row is ticked, at 1 only row 0, and at 20
// rows 0 to 19 while the last stays bare.
INSTANTIATE_TEST_SUITE_P(CurrentChapters, ReachedMarkTest, ::testing::Values(0, 1, 20));

TEST_F(PlotListUITest, EachOpeningStartsTheListAtTheTop) {
  StartAt(20, 0);
  PlotListUI* list = OpenList();
  ASSERT_NE(list->scrollRect, nullptr);
  ASSERT_NE(list->scrollRect->content, nullptr);
  EXPECT_EQ(list->scrollRect->content->anchoredPosition, PlotListUI::ContentStart);
  list->scrollRect->content->anchoredPosition = {0, 1400};  // scrolled down by the player
  // Switching the node off and on, with no second call to Open, must be enough to bring the
  // content back to its start.
  list->node().SetActive(false);
  list->node().SetActive(true);
  EXPECT_EQ(list->scrollRect->content->anchoredPosition, PlotListUI::ContentStart);
}

struct HighlightCase {
  int chapter, step;
  bool pointed;
};

class GoButtonHighlightTest : public PlotListUITest, public ::testing::WithParamInterface<HighlightCase> {};

TEST_P(GoButtonHighlightTest, TheGoButtonIsPointedOutWhereAMinigameIsTheNextStep) {
  StartAt(GetParam().chapter, GetParam().step);
  FinishDialogs();
  OpenList();
  const auto names = Highlighted();
  // Only the go button's presence matters here; other highlighted nodes do not affect the result.
  const bool pointed = std::find(names.begin(), names.end(), "goPlotBtn") != names.end();
  EXPECT_EQ(pointed, GetParam().pointed);
}

// Chapters 3 and 6 point at the button in step 0, chapters 9 and 13 in step 1. Each is paired with
// the step after it, where the pointing must be gone; chapter 20 covers a state that never points.
INSTANTIATE_TEST_SUITE_P(States, GoButtonHighlightTest,
                         ::testing::Values(HighlightCase{3, 0, true}, HighlightCase{6, 0, true}, HighlightCase{9, 1, true},
                                           HighlightCase{13, 1, true}, HighlightCase{3, 1, false},
                                           HighlightCase{6, 1, false}, HighlightCase{9, 2, false},
                                           HighlightCase{13, 2, false}, HighlightCase{20, 0, false}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique within the suite, so chapter 9 at step 1 becomes
                           // Chapter9Step1.
                           return "Chapter" + std::to_string(info.param.chapter) + "Step" +
                                  std::to_string(info.param.step);
                         });

struct GoCase {
  const char* name;
  int chapter;
  int unlockLevel;
  const char* opens;  // the minigame window; nullptr: the mission tip, and the list closes
};

class GoPlotTest : public PlotListUITest, public ::testing::WithParamInterface<GoCase> {};

TEST_P(GoPlotTest, TheGoButtonStartsTheChaptersMinigameOrShowsTheMission) {
  GameSettings settings = StorySettings();
  // Only the tested chapter's level changes. Chapter 6 opens its minigame at level 1 but falls
  // back to the mission tip at level 3, so having a minigame is not enough by itself.
  settings.plotData[static_cast<size_t>(GetParam().chapter)].unlockLevel = GetParam().unlockLevel;
  GameSettings::SetActive(settings);
  StartAt(GetParam().chapter, 1);
  FinishDialogs();
  PlotListUI* list = OpenList();
  int levelUps = 0;
  // The handler holds levelUps by reference, so the counter is declared first and outlives the
  // subscription object. Subscribing after the list has opened keeps earlier level-ups out of the
  // count.
  auto counting = DataController::LevelUp.Subscribe([&] { ++levelUps; });
  ASSERT_TRUE(Pointer().Tap(list->goPlotBtn));
  Frame();

  if (GetParam().opens) {
    // The whole vector is compared, so the list must still be open underneath and no further
    // window may have appeared.
    EXPECT_EQ(OpenWindowNames(), (std::vector<std::string>{"PlotListUI", GetParam().opens}));
    EXPECT_EQ(ProbeWindow::LastArguments(), "PlotListUI") << "the minigame gets the list as its parent";
    EXPECT_FALSE(list->IsClosing()) << "the minigame closes the list when it ends";
    EXPECT_EQ(levelUps, 0);
    EXPECT_EQ(TipRoot()->Find("MissionTipUI"), nullptr);
  } else {
    EXPECT_TRUE(list->IsClosing());
    // Here the list closes at once, and that closing raises the level-up. On the minigame path the
    // list stays open, so the count is still 0.
    EXPECT_EQ(levelUps, 1);
    EXPECT_NE(TipRoot()->Find("MissionTipUI"), nullptr);
    EXPECT_TRUE(ProbeWindow::Log().empty()) << "no minigame starts";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Chapters, GoPlotTest,
    ::testing::Values(GoCase{"LeaveHome", 3, 1, "LeaveHomeUI"}, GoCase{"FindTheAnomaly", 6, 1, "FindExceptionUI"},
                      GoCase{"DressUp", 9, 1, "ChooseDressUI"}, GoCase{"TreatTheWound", 13, 1, "TreatWoundUI"},
                      GoCase{"MinigameChapterBelowItsLevel", 6, 3, nullptr},
                      GoCase{"ChapterWithoutAMinigame", 5, 1, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotListUITest, ClosingTheListRaisesOneLevelUpHoweverOftenItIsClosed) {
  StartAt(20, 0);
  PlotListUI* list = OpenList();
  int levelUps = 0;
  auto counting = DataController::LevelUp.Subscribe([&] { ++levelUps; });
  ASSERT_TRUE(Pointer().Tap(list->node().FindDescendant("closeButton")));
  Frame();
  // The tap has already started the closing, and only one frame has passed, so the list still
  // exists. This direct second call must leave the count at 1.
  list->Close();
  EXPECT_EQ(levelUps, 1);
  EXPECT_TRUE(list->IsClosing());
}

}  // namespace
}  // namespace storytest
