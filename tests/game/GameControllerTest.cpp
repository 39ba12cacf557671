// The game controller: start-up, the four timed routines, the tap handlers and pausing.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "Data/GameConstants.h"
#include "ProbeWindow.h"
#include "ServicesTestSupport.h"
#include "Controllers/WindowQueue.h"
#include "UI/Popup/GameUI.h"
#include "engine/platform/DebugConsole.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace servicestest {
namespace {

namespace gc = GameConstants;
using engine::Node;

class GameControllerTest : public MainSceneTest {
 protected:
  // Counts raises of an event for the life of the test.
  int* Count(engine::Event<>& event) {
    counters_.push_back(std::make_unique<int>(0));
    int* counter = counters_.back().get();
    subscriptions_.Add(event.Subscribe([counter] { ++*counter; }));
    return counter;
  }
  // One fixed step per frame.
  void FixedSteps(int steps) {
    for (int i = 0; i < steps; ++i) Frame(0.02f);
  }

  // Two tap pads on top of whatever the start window shows (the main screen opens the story's
  // first dialog over itself on a fresh save).
  Node* Pads() {
    if (!pads_) {
      EXPECT_NE(Library().Define("widgets/TestPads", R"({"name": "TestPads", "rect": {"anchor": "stretch"}, "children": [
        {"name": "expPad", "tag": "exp", "rect": {"pos": [0, 200], "size": [200, 200]},
         "components": [{"type": "Image"}, {"type": "ImageClickDetector"}]},
        {"name": "moneyPad", "tag": "tapping", "rect": {"pos": [0, -200], "size": [200, 200]},
         "components": [{"type": "Image"}, {"type": "ImageClickDetector"}]}]})"),
                nullptr);
      pads_ = Library().Instantiate("widgets/TestPads", PopupRoot());
    }
    return pads_;
  }

  std::vector<std::unique_ptr<int>> counters_;
  engine::SubscriptionBag subscriptions_;
  Node* pads_ = nullptr;
};

TEST_F(GameControllerTest, CreationLoadsTheRecordsAndTheFirstFrameOpensTheStartWindowSilently) {
  PlayerInfo saved(4321.0, 1, 1);
  saved.currentPlot = 3;
  DataController::Save(std::string(gc::kPlayerInfoKey), saved);

  StartGame(false);
  EXPECT_EQ(scene->targetFrameRate, 60);
  EXPECT_TRUE(scene->screenNeverSleeps);
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 4321.0);
  EXPECT_EQ(DataController::playerInfo.currentPlot, 3);
  ASSERT_NE(PopupRoot(), nullptr);
  EXPECT_EQ(PopupRoot(), Find("Main/Canvas")->Child(0));
  EXPECT_TRUE(PopupChildren().empty()) << "the start window waits for the first frame";

  Frame();
  EXPECT_EQ(PopupChildren(), (std::vector<std::string>{Popup::BackgroundName, "GameUI"}));
  Node* start = PopupRoot()->Find("GameUI");
  EXPECT_TRUE(start->ActiveInHierarchy());
  EXPECT_EQ(EffectCount("click"), 0) << "the start window opens without the click";
  EXPECT_EQ(audio.CurrentTrack(), AudioController::MainTrack);
  EXPECT_FALSE(Find("Main/Canvas/consoleButton")->ActiveSelf());
  EXPECT_EQ(start->FindDescendant("money")->GetComponent<engine::Text>()->text, "money 4321");
  Run(1);
  EXPECT_EQ(Errors(), "") << "windows not shipped yet are no error until asked for";
}

// Wakes before the game controller in its scene and asks for the controller at once.
class EarlyInstanceProbe : public engine::Component {
 public:
  void Awake() override {
    found = GameController::Instance();
    loadedMoney = DataController::playerInfo.money;
  }
  static inline GameController* found = nullptr;
  static inline double loadedMoney = -1;
};
const bool earlyProbeRegistered = engine::ComponentRegistry::Register<EarlyInstanceProbe>("EarlyInstanceProbe");

// Code that wakes before the controller finds it by searching the scene, though the records
// are not loaded yet.
TEST_F(GameControllerTest, InstanceIsFoundBeforeTheControllerHasWoken) {
  nlohmann::json main = nlohmann::json::parse(std::ifstream(Library().AssetsRoot() / "scenes/Main.json"));
  main["children"].insert(main["children"].begin(),
                          nlohmann::json{{"name", "Early"}, {"components", {{{"type", "EarlyInstanceProbe"}}}}});
  ASSERT_NE(Library().Define("scenes/test/MainWithEarlyProbe", main.dump()), nullptr);
  EarlyInstanceProbe::found = nullptr;
  engine::Node* root = Library().Instantiate("scenes/test/MainWithEarlyProbe", scene->Root());
  ASSERT_NE(root, nullptr) << Errors();
  GameController* controller = root->Find("GameController")->GetComponent<GameController>();
  EXPECT_EQ(EarlyInstanceProbe::found, controller);
  EXPECT_EQ(EarlyInstanceProbe::loadedMoney, 0.0) << "before the controller's creation code the records are empty";
  EXPECT_EQ(GameController::Instance(), controller);
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1000.0);
}

struct MuteCase {
  bool musicOn, audioOn;
};

class MuteTest : public GameControllerTest, public ::testing::WithParamInterface<MuteCase> {};

TEST_P(MuteTest, TheFirstFrameAppliesTheSavedSoundSettings) {
  DataController::Save(std::string(gc::kSettingKey), Setting(GetParam().musicOn, GetParam().audioOn));
  audio.SetMusicMuted(GetParam().musicOn);
  audio.SetEffectsMuted(GetParam().audioOn);
  StartGame();
  EXPECT_EQ(audio.IsMusicMuted(), !GetParam().musicOn);
  EXPECT_EQ(audio.IsEffectsMuted(), !GetParam().audioOn);
}

INSTANTIATE_TEST_SUITE_P(Settings, MuteTest,
                         ::testing::Values(MuteCase{true, true}, MuteCase{true, false}, MuteCase{false, true},
                                           MuteCase{false, false}));

TEST_F(GameControllerTest, SecondTickComesEvery51FixedStepsAndPaysItsIncome) {
  StartGame(false);
  DataController::makeMoneyInfo.secAddIncome = 7;
  DataController::makeMoneyInfo.houseAddIncome = 3;
  const double money = DataController::playerInfo.money;
  const float online = DataController::todayOnlineSeconds;
  int* ticks = Count(DataController::SecondTick);
  int* printTime = Count(DataController::AutoPrintTimeChanged);
  int* moneyChanged = Count(DataController::MoneyChanged);

  FixedSteps(50);
  EXPECT_EQ(*ticks, 0) << "after 50 steps the countdown is still slightly above 0";
  FixedSteps(1);
  EXPECT_EQ(*ticks, 1);
  FixedSteps(50);
  EXPECT_EQ(*ticks, 1);
  FixedSteps(1);
  EXPECT_EQ(*ticks, 2);

  FixedSteps(255 - 102);
  EXPECT_EQ(*ticks, 5);
  EXPECT_EQ(*printTime, 5);
  EXPECT_GE(*moneyChanged, 5);
  EXPECT_NEAR(DataController::todayOnlineSeconds - online, 5.1f, 0.001f);
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money - money, 35);
  EXPECT_DOUBLE_EQ(DataController::makeMoneyInfo.houseAddIncomeAll, 15);
  EXPECT_EQ(DataController::tripleMoneySeconds, -5) << "the countdown has no lower bound";
}

// The ticker counts fixed steps, not frames: frames with no step, one or many give the same.
class TickerFrameTest : public GameControllerTest, public ::testing::WithParamInterface<float> {};

TEST_P(TickerFrameTest, TicksEvery51FixedStepsWhateverTheFrameLength) {
  StartGame(false);
  DataController::makeMoneyInfo.secAddIncome = 2;
  int* ticks = Count(DataController::SecondTick);
  const double money = DataController::playerInfo.money;
  const float online = DataController::todayOnlineSeconds;
  const auto start = scene->FixedStepCount();
  while (scene->FixedStepCount() - start < 255) Frame(GetParam());
  const auto steps = scene->FixedStepCount() - start;
  ASSERT_LT(steps, 255 + 51);
  EXPECT_EQ(*ticks, static_cast<int>(steps / 51));
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money - money, 2.0 * static_cast<double>(steps / 51));
  EXPECT_NEAR(DataController::todayOnlineSeconds - online, 0.02 * static_cast<double>(steps), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Frames, TickerFrameTest, ::testing::Values(1.0f / 64, 0.04f, 0.1f, 1.0f / 3));

TEST_F(GameControllerTest, SecondTickRaisesMoneyChangedAlsoWithoutIncome) {
  StartGame(false);
  int* moneyChanged = Count(DataController::MoneyChanged);
  FixedSteps(51);
  EXPECT_EQ(*moneyChanged, 1);
}

struct TapperCase {
  int level;
  float interval;
};

class AutoTapperTest : public GameControllerTest, public ::testing::WithParamInterface<TapperCase> {
 protected:
  // Game times of the first three raises of the event after the level is set.
  std::vector<double> TapTimes(bool experience) {
    StartGame();
    std::vector<double> times;
    subscriptions_.Add((experience ? DataController::ExpTap : DataController::MoneyTap).Subscribe([&] {
      times.push_back(scene->Time());
    }));
    (experience ? DataController::playerInfo.autoExpLevel : DataController::playerInfo.autoMoneyLevel) =
        GetParam().level;
    setAt = scene->Time();
    for (int i = 0; i < 64 * 8 && times.size() < 3; ++i) Frame();
    return times;
  }
  double setAt = 0;
};

TEST_P(AutoTapperTest, ExperienceTapperTapsAtItsLevelsInterval) {
  std::vector<double> times = TapTimes(true);
  ASSERT_EQ(times.size(), 3u);
  // The level is read at the next frame, then one full interval passes.
  EXPECT_NEAR(times[0] - setAt, GetParam().interval + kFrame, kFrame + 1e-6);
  EXPECT_NEAR(times[1] - times[0], GetParam().interval, kFrame + 1e-6);
  EXPECT_NEAR(times[2] - times[1], GetParam().interval, kFrame + 1e-6);
}

TEST_P(AutoTapperTest, MoneyTapperTapsAtItsLevelsInterval) {
  std::vector<double> times = TapTimes(false);
  ASSERT_EQ(times.size(), 3u);
  EXPECT_NEAR(times[1] - times[0], GetParam().interval, kFrame + 1e-6);
  EXPECT_NEAR(times[2] - times[1], GetParam().interval, kFrame + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Levels, AutoTapperTest,
                         ::testing::Values(TapperCase{1, 2.0f}, TapperCase{2, 1.8f}, TapperCase{3, 1.6f},
                                           TapperCase{4, 1.4f}, TapperCase{5, 1.2f}, TapperCase{6, 1.0f},
                                           // Beyond the highest level sold (an edited save, a late
                                           // reward) the wait stays that of the maximum; at 11 and
                                           // above it would otherwise be zero or less.
                                           TapperCase{7, 1.0f}, TapperCase{11, 1.0f}, TapperCase{40, 1.0f}));

TEST_F(GameControllerTest, TapperAtLevelZeroNeverTaps) {
  StartGame();
  int* expTaps = Count(DataController::ExpTap);
  int* moneyTaps = Count(DataController::MoneyTap);
  Run(10);
  EXPECT_EQ(*expTaps, 0);
  EXPECT_EQ(*moneyTaps, 0);
}

TEST_F(GameControllerTest, TapperLevelBoughtDuringAWaitCountsFromTheNextTap) {
  StartGame();
  DataController::playerInfo.autoExpLevel = 1;
  std::vector<double> times;
  subscriptions_.Add(DataController::ExpTap.Subscribe([&] { times.push_back(scene->Time()); }));
  Run(1);  // halfway through the first 2 s wait
  DataController::playerInfo.autoExpLevel = 6;
  Run(5);
  ASSERT_GE(times.size(), 3u);
  EXPECT_NEAR(times[1] - times[0], 1.0, kFrame + 1e-6);
}

class MoneyTapTest : public GameControllerTest, public ::testing::WithParamInterface<int> {};

TEST_P(MoneyTapTest, MoneyPadPaysFromChapterTwoOn) {
  StartGame();
  DataController::playerInfo.currentPlot = GetParam();
  DataController::playerInfo.doubleMoneyLevel = 2;
  const double before = DataController::playerInfo.money;
  const float perTap = DataController::MoneyPerTap();
  ASSERT_TRUE(Pointer().Tap(Pads()->Find("moneyPad")));
  Frame();
  const double expected = GetParam() >= 2 ? static_cast<double>(perTap * 2.0f) : 0.0;
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money - before, expected);
}

INSTANTIATE_TEST_SUITE_P(Chapters, MoneyTapTest, ::testing::Values(0, 1, 2, 3));

// The pad's pay is the single-precision product, widened only when it is added.
TEST_F(GameControllerTest, MoneyTapMultipliesInSinglePrecision) {
  StartGame();
  DataController::playerInfo.currentPlot = 2;
  DataController::playerInfo.doubleMoneyLevel = 3;
  DataController::makeMoneyInfo.carAddIncome = 0.13f;
  DataController::makeMoneyInfo.level = 7;
  const float perTap = DataController::MoneyPerTap();
  const float single = perTap * 3.0f;
  ASSERT_NE(static_cast<double>(single), static_cast<double>(perTap) * 3.0) << "the case must tell the two apart";
  const double before = DataController::playerInfo.money;
  DataController::MoneyTap.Raise();
  EXPECT_EQ(DataController::playerInfo.money - before, static_cast<double>(single));
}

TEST_F(GameControllerTest, TripledTapMoneyEndsWhenTheSecondsRunOut) {
  StartGame();
  DataController::playerInfo.currentPlot = 2;
  DataController::tripleMoneySeconds = 1;
  const float tripled = DataController::MoneyPerTap();
  FixedSteps(51);
  EXPECT_EQ(DataController::tripleMoneySeconds, 0);
  const double before = DataController::playerInfo.money;
  DataController::MoneyTap.Raise();
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money - before, static_cast<double>(tripled / 3));
}

TEST_F(GameControllerTest, ExperienceTapPaysAndLevelsUpBeforeAnyWindowSeesTheTap) {
  StartGame();
  DataController::playerInfo.currentPlot = 6;
  DataController::playerInfo.money = 1000;
  DataController::playerInfo.exp = 99.5f;  // one tap (1 exp) crosses the first level (100)
  std::vector<std::string> order;
  subscriptions_.Add(DataController::MoneyChanged.Subscribe([&] { order.push_back("MoneyChanged"); }));
  subscriptions_.Add(DataController::ExpChanged.Subscribe([&] { order.push_back("ExpChanged"); }));
  subscriptions_.Add(DataController::LevelUp.Subscribe([&] { order.push_back("LevelUp"); }));
  subscriptions_.Add(DataController::ExpTap.Subscribe([&] { order.push_back("window"); }));

  ASSERT_TRUE(Pointer().Tap(Pads()->Find("expPad")));
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"MoneyChanged", "ExpChanged", "LevelUp", "window"}));
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 990);
  EXPECT_EQ(DataController::PlayerLevel(), 2);
  // The level-up toast comes through the controller.
  EXPECT_NE(PopupRoot()->Find("Toast"), nullptr);
  EXPECT_EQ(PopupRoot()->Find("Toast")->GetComponentInChildren<engine::Text>()->text, "level 2!");

  order.clear();
  Pointer().Tap(Pads()->Find("expPad"));
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"MoneyChanged", "ExpChanged", "window"})) << "no level change";
}

TEST_F(GameControllerTest, ExperienceTapBeforeTheStoryAllowsItChangesNothing) {
  StartGame();
  DataController::playerInfo.currentPlot = 5;
  DataController::playerInfo.currentPlotStep = 4;
  const PlayerInfo before = DataController::playerInfo;
  DataController::ExpTap.Raise();
  EXPECT_EQ(DataController::playerInfo, before);
}

class PrinterTest : public GameControllerTest {
 protected:
  void SetUp() override {
    GameControllerTest::SetUp();
    ProbeWindow::Log().clear();
    ASSERT_NE(Library().Define(windows::PrinterPicReward.path, kProbeTemplate), nullptr);
    // A step of the story that opens nothing over the main screen, so a finished picture's
    // window may open at once.
    PlayerInfo quiet;
    quiet.currentPlot = 7;
    quiet.currentPlotStep = 1;
    DataController::Save(std::string(gc::kPlayerInfoKey), quiet);
    StartGame();
    DataController::printInfo.printerIndex = 0;  // printerA: 3 x 3 cells, 45 s per cell
  }
  const PrintData& Printer() const { return GameSettings::Active().printData[0]; }
};

TEST_F(PrinterTest, CompletingAPictureOpensItsRewardBeforeTheAdvance) {
  Printer().SetPrintProgress(8);
  bool rewardOpenAtChange = false;
  subscriptions_.Add(DataController::PrinterPictureChanged.Subscribe([&] {
    rewardOpenAtChange = PopupRoot()->Find("Probe") != nullptr;
  }));
  DataController::PrinterTap.Raise();
  EXPECT_EQ(ProbeWindow::Log(), (std::vector<std::string>{"setup", "awake", "open"}));
  EXPECT_EQ(ProbeWindow::LastArguments(), "printerA 0") << "the finished count before the advance";
  EXPECT_TRUE(rewardOpenAtChange);
  EXPECT_EQ(Printer().GetPrintProgress(), 0);
  EXPECT_EQ(Printer().GetPrintedCount(), 1);
  EXPECT_EQ(DataController::printInfo.pigClick, 1);
}

// The reward window may keep the row it is shown (to unlock the next printer when it closes):
// it must be the printer table's own row, not a copy that is gone once the tap returns.
TEST_F(PrinterTest, PictureRewardIsHandedThePrinterTablesOwnRow) {
  Printer().SetPrintProgress(8);
  ProbeWindow::LastPrinter() = nullptr;
  DataController::PrinterTap.Raise();
  EXPECT_EQ(ProbeWindow::LastPrinter(), &Printer());
}

TEST_F(PrinterTest, ACellShortOfTheEndOnlyCounts) {
  Printer().SetPrintProgress(3);
  DataController::PrinterTap.Raise();
  EXPECT_EQ(Printer().GetPrintProgress(), 4);
  EXPECT_EQ(Printer().GetPrintedCount(), 0);
  EXPECT_TRUE(ProbeWindow::Log().empty());
}

TEST_F(PrinterTest, NoCurrentPrinterPrintsNothing) {
  DataController::printInfo.printerIndex = -1;
  DataController::PrinterTap.Raise();
  EXPECT_EQ(DataController::printInfo.pigClick, 0);
}

// The last cell is saved at once and the advance saves again; a game stopped in between must not
// leave a full picture that no tap can finish.
TEST_F(PrinterTest, AFullPictureThatWasNeverAdvancedIsFinishedByTheNextTap) {
  Printer().SetPrintProgress(9);
  DataController::PrinterTap.Raise();
  EXPECT_EQ(ProbeWindow::LastArguments(), "printerA 0");
  EXPECT_EQ(Printer().GetPrintProgress(), 0);
  EXPECT_EQ(Printer().GetPrintedCount(), 1);
}

TEST_F(PrinterTest, AutomaticPrinterSpendsPrintingTimeNotWallTime) {
  DataController::printInfo.curAutoPrinterTime = 100;
  int* changed = Count(DataController::AutoPrintTimeChanged);
  controller->StartAutoPrinter();
  EXPECT_FLOAT_EQ(DataController::printInfo.curAutoPrinterTime, 300) << "replaced, not added";
  EXPECT_EQ(*changed, 1);

  int* taps = Count(DataController::PrinterTap);
  Run(400, 0.125f);
  EXPECT_EQ(*taps, 7) << "300, 255, ..., 30, then -15";
  EXPECT_FLOAT_EQ(DataController::printInfo.curAutoPrinterTime, -15);
  EXPECT_EQ(Printer().GetPrintProgress(), 7);
}

// The player may equip another printer while a cell is being printed: that step still takes the
// time of the printer it began on, and its cell goes to the printer current when it ends.
TEST_F(PrinterTest, AutomaticStepKeepsThePrintingTimeOfThePrinterItBeganOn) {
  const PrintData& other = GameSettings::Active().printData[1];  // printerB: 30 s per cell
  controller->StartAutoPrinter();
  Run(10, 0.125f);
  DataController::printInfo.printerIndex = 1;
  Run(30, 0.125f);  // 40 s: printerB's time has passed, printerA's has not
  EXPECT_FLOAT_EQ(DataController::printInfo.curAutoPrinterTime, 300);
  EXPECT_EQ(other.GetPrintProgress(), 0);

  Run(6, 0.125f);  // 46 s
  EXPECT_FLOAT_EQ(DataController::printInfo.curAutoPrinterTime, 255) << "printerA's 45 s";
  EXPECT_EQ(other.GetPrintProgress(), 1);
  EXPECT_EQ(Printer().GetPrintProgress(), 0);

  Run(30, 0.125f);  // 76 s: the next step is printerB's own
  EXPECT_FLOAT_EQ(DataController::printInfo.curAutoPrinterTime, 225);
  EXPECT_EQ(other.GetPrintProgress(), 2);
}

// A window the player is busy with (here a probe on top) holds the finished picture back; the
// picture is counted and owed all the same.
TEST_F(PrinterTest, AnAutomaticPictureWaitsWhileAnotherWindowIsOnTop) {
  Printer().SetPrintProgress(8);
  controller->OpenNewPrinter();  // another window (a probe) on top
  ProbeWindow::Log().clear();
  controller->StartAutoPrinter();
  Run(46, 0.125f);
  EXPECT_TRUE(ProbeWindow::Log().empty()) << "no picture window over it";
  EXPECT_EQ(Printer().GetPrintedCount(), 1);
  ASSERT_NE(WindowQueue::Instance(), nullptr);
  EXPECT_EQ(WindowQueue::Instance()->Owed().size(), 1u);
}

TEST_F(GameControllerTest, PauseSavesTheQuitTimeAndAllRecordsAndResumePaysNothing) {
  StartGame();
  DataController::playerInfo.money = 777;
  DataController::makeMoneyInfo.houseAddIncome = 100;
  scene->SetApplicationPaused(true);
  EXPECT_EQ(store->Load(std::string(gc::kQuitTimeKey), std::string()), DataController::FormatUniversalTime(now));
  EXPECT_DOUBLE_EQ(DataController::Load(std::string(gc::kPlayerInfoKey), PlayerInfo()).money, 777);

  now += std::chrono::hours(1);
  scene->SetApplicationPaused(false);
  Run(1);
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 777);
}

// What changed in memory only (taps, second ticks, printer steps) reaches the store at a pause.
TEST_F(GameControllerTest, PauseSavesEveryRecordAndTodaysOnlineSeconds) {
  StartGame();
  DataController::playerInfo.exp = 42;
  DataController::setting.isMusicOn = false;
  DataController::makeMoneyInfo.houseAddIncomeAll = 1234;
  DataController::printInfo.pigClick = 17;
  DataController::printInfo.curAutoPrinterTime = 150;
  DataController::todayOnlineSeconds = 61.5f;
  scene->SetApplicationPaused(true);

  EXPECT_EQ(DataController::Load(std::string(gc::kPlayerInfoKey), PlayerInfo()), DataController::playerInfo);
  EXPECT_EQ(DataController::Load(std::string(gc::kSettingKey), Setting(true, true)), DataController::setting);
  EXPECT_EQ(DataController::Load(std::string(gc::kMakeMoneyInfoKey), MakeMoneyInfo(1)), DataController::makeMoneyInfo);
  EXPECT_EQ(DataController::Load(std::string(gc::kPrintInfoKey), AIPrintInfo()), DataController::printInfo);
  EXPECT_EQ(store->Load(std::string(gc::kOnlineSecondsPrefix) + today, -1.0f), 61.5f);
}

TEST_F(GameControllerTest, AutomaticMoneyTapsPayWhateverWindowIsOpen) {
  StartGame();
  DataController::playerInfo.currentPlot = 2;
  ASSERT_NE(Library().Define(windows::NewPrinter.path, kProbeTemplate), nullptr);
  ASSERT_NE(controller->OpenNewPrinter(), nullptr);  // a window over the main screen
  const float perTap = DataController::MoneyPerTap();
  const double before = DataController::playerInfo.money;
  DataController::playerInfo.autoMoneyLevel = 6;  // one tap a second
  Run(3.5f);
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money - before, 3.0 * static_cast<double>(perTap));
}

TEST_F(GameControllerTest, DebugConsoleIsShownAndHiddenThroughTheController) {
  StartGame();
  Node* button = Find("Main/Canvas/consoleButton");
  Node* panel = Find("Main/Canvas/consolePanel");
  controller->ShowDebugConsole();
  EXPECT_TRUE(button->ActiveInHierarchy());
  ASSERT_TRUE(Pointer().Tap(button));
  Frame();
  EXPECT_TRUE(panel->ActiveInHierarchy());
  engine::Log::Info("a line for the console");
  Frame();
  EXPECT_NE(panel->FindDescendant("consoleText")->GetComponent<engine::Text>()->text.find("a line for the console"),
            std::string::npos);
  controller->HideDebugConsole();
  EXPECT_FALSE(button->ActiveInHierarchy());
  EXPECT_FALSE(panel->ActiveInHierarchy());
}

}  // namespace
}  // namespace servicestest
