// The picture printer through the real game binary: a picture printed by tap from the main
// screen's button to its reward, the gallery and the printer list; and the screenshots of the
// printer mid-picture, the finished picture, the gallery's large view and the printer list.
#include <gtest/gtest.h>

#include "Data/StoryIds.h"
#include "GameProcess.h"
#include "HeadlessGame.h"
#include "Model/AIPrintInfo.h"

namespace fs = std::filesystem;
namespace gc = GameConstants;
using e2e::GameRun;
using e2e::kScripts;

namespace {

class PrinterScript : public e2e::HeadlessGame {
 protected:
  // Chapter 7 with the money of its start (the main screen asks for nothing then), and the first
  // printer's picture at `progress` cells.
  void SaveWithPrinter(int progress) {
    SaveAt(7, 1, 186000, {StoryIds::kGateChapter7[0]});
    auto store = engine::SaveStore::OpenFile(Path("save.db").string());
    ASSERT_NE(store, nullptr);
    store->Save("printer_01_progress", progress);
  }
  int Saved(const std::string& key) {
    auto store = engine::SaveStore::OpenFile(Path("save.db").string());
    return store ? store->Load(key, -1) : -1;
  }
  bool SavedFlag(const std::string& key) {
    auto store = engine::SaveStore::OpenFile(Path("save.db").string());
    return store && store->Load(key, false);
  }
  std::string SavedText(const std::string& key) {
    auto store = engine::SaveStore::OpenFile(Path("save.db").string());
    return store ? store->Load(key, std::string("(no store)")) : "(no store)";
  }
  double SavedMoney() {
    auto store = engine::SaveStore::OpenFile(Path("save.db").string());
    if (!store) return -1;
    DataController::SetStore(store.get());
    const double money = DataController::Load(std::string(gc::kPlayerInfoKey), PlayerInfo()).money;
    DataController::SetStore(nullptr);
    return money;
  }
  // Chapter 7 (a quiet step of the story) with the automatic printer running for `autoSeconds`
  // on the first printer, whose picture stands at `progress` of its 25 cells.
  void SaveWithAutoPrinter(int progress, float autoSeconds) {
    SaveWithPrinter(progress);
    auto store = engine::SaveStore::OpenFile(Path("save.db").string());
    ASSERT_NE(store, nullptr);
    DataController::SetStore(store.get());
    AIPrintInfo info;
    info.printerIndex = 0;
    info.curAutoPrinterTime = autoSeconds;
    DataController::Save(std::string(gc::kPrintInfoKey), info);
    DataController::SetStore(nullptr);
  }
};

// The windows open under the pop-up root in a tree line, by name (closing ones included).
int WindowsNamed(const std::string& treeLine, const std::string& name) {
  const nlohmann::json tree = nlohmann::json::parse(treeLine, nullptr, false);
  int count = 0;
  std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& node) {
    if (!node.is_object()) return;
    const std::string path = node.value("path", "");
    if (node.value("name", "") == name && path.find("PopupRoot/") != std::string::npos &&
        path.find('/', path.find("PopupRoot/") + 10) == std::string::npos)
      ++count;
    if (node.contains("children"))
      for (const auto& child : node["children"]) visit(child);
  };
  visit(tree);
  return count;
}

// The first printer's picture pays MoneyPerTap (10 at the stall's first level) x printerReward 8;
// the second printer's pays 10 x 12.
constexpr double kFirstPrinterPicture = 80;
constexpr double kSecondPrinterPicture = 120;

nlohmann::json LastTree(const GameRun& run) {
  for (auto it = run.out.rbegin(); it != run.out.rend(); ++it)
    if (it->find("\"children\"") != std::string::npos) return nlohmann::json::parse(*it, nullptr, false);
  return nullptr;
}

const nlohmann::json* FindPath(const nlohmann::json& node, const std::string& suffix) {
  if (!node.is_object()) return nullptr;
  const std::string path = node.value("path", "");
  if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) return &node;
  if (node.contains("children"))
    for (const auto& child : node["children"])
      if (const nlohmann::json* found = FindPath(child, suffix)) return found;
  return nullptr;
}

std::string TextAt(const nlohmann::json& tree, const std::string& suffix) {
  const nlohmann::json* node = FindPath(tree, suffix);
  return node ? node->value("text", "") : "(no node " + suffix + ")";
}

TEST_F(PrinterScript, APicturePrintedByTapPaysItsRewardAndFillsTheGalleryAndTheList) {
  SaveAt(7, 1, 186000, {StoryIds::kGateChapter7[0]});
  const GameRun run = Play(kScripts / "printer.txt");
  ASSERT_EQ(run.exitCode, 0) << run.errors;

  // Half way: twelve cells printed, twelve coins in the piggy bank, nothing paid yet.
  nlohmann::json half;
  for (const std::string& line : run.out)
    if (line.find("\"AIPrintInfo\"") != std::string::npos) {
      half = nlohmann::json::parse(line);
      break;
    }
  ASSERT_FALSE(half.is_null());
  EXPECT_EQ(half["AIPrintInfo"]["pigClick"], 12);
  EXPECT_DOUBLE_EQ(half["PlayerInfo"]["money"].get<double>(), 186000);

  // The end: the picture paid MoneyPerTap (10 at the stall's first level) x printerReward 8.
  const nlohmann::json end = LastJsonWith(run, std::string(gc::kPrintInfoKey));
  ASSERT_FALSE(end.is_null());
  EXPECT_EQ(end[std::string(gc::kPrintInfoKey)]["pigClick"], 25);
  EXPECT_EQ(end[std::string(gc::kPrintInfoKey)]["printerIndex"], 0);
  EXPECT_DOUBLE_EQ(end[std::string(gc::kPlayerInfoKey)]["money"].get<double>(), 186080);
  EXPECT_EQ(Saved("printer_01_printed"), 1);
  EXPECT_EQ(Saved("printer_01_progress"), 0);
  EXPECT_TRUE(SavedFlag("printer_01")) << "the first printer is owned from its first picture";

  const nlohmann::json tree = LastTree(run);
  ASSERT_FALSE(tree.is_null());
  EXPECT_EQ(TextAt(tree, "rows/row0/curText"), "使用中");
  EXPECT_EQ(TextAt(tree, "rows/row0/countText"), "已印 1/4");
  EXPECT_EQ(TextAt(tree, "rows/row1/curText"), "集齐萌宠印画后解锁");
  EXPECT_NE(FindPath(tree, "rows/row1/getButton"), nullptr) << "the locked printer offers its video";
  EXPECT_EQ(FindPath(tree, "AIPrinterPicRewardUI"), nullptr) << "the finished picture's window closed";
}

TEST_F(PrinterScript, ScreenshotsOfThePrinterMidPictureTheFinishedPictureTheGalleryAndTheList) {
  SaveWithPrinter(11);
  std::string script = "wait 1\ntap PopupRoot/GameUI/bottomObj/buttons/printerButton\nwait 1\n";
  for (int i = 0; i < 2; ++i) script += "tap **/printerPad\n";
  script += "wait 0.5\nshot {dir}/printer_mid.png\n";
  for (int i = 0; i < 12; ++i) script += "tap **/printerPad\n";
  script += R"(wait 1
shot {dir}/printer_finished.png
tap PopupRoot/AIPrinterPicRewardUI/panel/getButton
wait 1
tap PopupRoot/RewardUI
wait 1
tap **/galleryButton
wait 0.5
shot {dir}/printer_gallery.png
tap **/galleryPanel/panel/scroll/picParent/printer_01_1
wait 0.5
shot {dir}/printer_picture.png
tap **/showPicPanel/dim
tap **/galleryPanel/panel/closeButton
tap **/printerListButton
wait 0.5
shot {dir}/printer_list.png
quit
)";
  const GameRun run = Play(Script("shots.txt", script));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const char* shots[] = {"printer_mid.png", "printer_finished.png", "printer_gallery.png", "printer_picture.png",
                         "printer_list.png"};
  for (const char* name : shots) EXPECT_GT(fs::file_size(Path(name)), 10000u) << name;
  if (const char* keep = std::getenv("STORY_SHOTS")) {
    fs::create_directories(keep);
    for (const char* name : shots)
      fs::copy_file(Path(name), fs::path(keep) / name, fs::copy_options::overwrite_existing);
  }
}

// Chapter 16 is finished by the stall screen only, while its pictures can be printed from the
// main screen: the task the player reads there sends them to the stall by its button's label.
TEST_F(PrinterScript, ChapterSixteensTaskOnTheMainScreenSendsThePlayerToTheStall) {
  SaveAt(16, 0, 1e6, {}, 9000);  // player level 18, the chapter's
  const GameRun run = Play(Script("tip.txt", R"(wait 1
tap PopupRoot/GameUI/sideLeft/missionButton
wait 1
shot {dir}/mission_tip_16.png
tree
quit
)"));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const nlohmann::json tree = LastTree(run);
  const std::string tip = TextAt(tree, "MissionTipUI/panel/tip");
  EXPECT_NE(tip.find("打印机"), std::string::npos) << tip;
  // The stall button's card reads 摆摊 (its label is drawn with its picture).
  const nlohmann::json* stall = FindPath(tree, "bottomObj/buttons/makeMoneyButton");
  ASSERT_NE(stall, nullptr) << "the stall button is shown";
  EXPECT_EQ(stall->value("sprite", ""), "story/btn_money");
  EXPECT_NE(tip.find("“摆摊”"), std::string::npos) << tip << " does not name the stall button";
  EXPECT_GT(fs::file_size(Path("mission_tip_16.png")), 10000u);
  if (const char* keep = std::getenv("STORY_SHOTS")) {
    fs::create_directories(keep);
    fs::copy_file(Path("mission_tip_16.png"), fs::path(keep) / "mission_tip_16.png", fs::copy_options::overwrite_existing);
  }
}

// The automatic printer finishes a picture while a race runs: no window covers the griddle; the
// reward waits through the race's result and the challenge list and opens on the stall, paid once.
TEST_F(PrinterScript, APictureFinishedDuringARaceWaitsForTheStallAndPaysOnce) {
  SaveWithAutoPrinter(17, 16);  // eight automatic cells of 2 s: the picture ends 16 s in
  const GameRun run = Play(Script("race.txt", R"(wait 1
tap PopupRoot/GameUI/bottomObj/buttons/makeMoneyButton
wait 1
tap **/challengeListButton
wait 1
tap **/ChallengeListItem/challengeBtn
wait 1
tap **/ChallengeUI/lockImage/coverPanel/startButton
frames 2
tap **/ChallengeUI/player/challengePad
tap **/ChallengeUI/player/challengePad
tap **/ChallengeUI/player/challengePad
wait 14
tap **/ChallengeUI/player/challengePad
tap **/ChallengeUI/player/challengePad
wait 0.5
shot {dir}/race_with_printer.png
tree
state
wait 40
tap **/ChallengeResultUI/panel/loseObj/leaveButton
wait 1
tree
tap **/ChallengeListUI/panel/closeButton
wait 1
shot {dir}/queued_reward_on_stall.png
tree
tap PopupRoot/AIPrinterPicRewardUI/panel/getButton
wait 1
tap PopupRoot/RewardUI
wait 2
tree
state
quit
)"));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::vector<std::string> trees = Trees(run);
  ASSERT_EQ(trees.size(), 4u);
  const std::vector<nlohmann::json> states = States(run);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(WindowsNamed(trees[0], "ChallengeUI"), 1) << "the race is on";
  EXPECT_EQ(WindowsNamed(trees[0], "AIPrinterPicRewardUI"), 0) << "no window over the running race";
  EXPECT_EQ(WindowsNamed(trees[1], "AIPrinterPicRewardUI"), 0) << "nor over the challenge list";
  EXPECT_EQ(WindowsNamed(trees[2], "AIPrinterPicRewardUI"), 1) << "back on the stall, the picture's reward opens";
  EXPECT_EQ(WindowsNamed(trees[2], "MakeMoneyUI"), 1);
  EXPECT_EQ(WindowsNamed(trees[3], "AIPrinterPicRewardUI"), 0);
  EXPECT_DOUBLE_EQ(states[1]["money"].get<double>(), states[0]["money"].get<double>() + kFirstPrinterPicture);
  EXPECT_EQ(Saved("printer_01_printed"), 1);
  EXPECT_EQ(SavedText(std::string(gc::kOwedPicturesKey)), "") << "nothing owed once paid";
  KeepShots({"race_with_printer.png", "queued_reward_on_stall.png"});
}

// A long automatic run while the player sits in the challenge list: five pictures (the fourth
// completes the first printer's set and brings the second printer) wait, then come one at a time.
TEST_F(PrinterScript, FivePicturesFinishedWhileAwayComeOneAfterAnotherEachPaidOnce) {
  SaveWithAutoPrinter(0, 4 * 50 + 72);  // four pictures of 25 cells, then one of 36, 2 s a cell
  std::string script = R"(wait 1
tap PopupRoot/GameUI/bottomObj/buttons/makeMoneyButton
wait 1
tap **/challengeListButton
wait 280
tree
state
tap **/ChallengeListUI/panel/closeButton
wait 1
)";
  for (int picture = 1; picture <= 5; ++picture) {
    script += "tree\ntap PopupRoot/AIPrinterPicRewardUI/panel/getButton\nwait 1\ntap PopupRoot/RewardUI\nwait 1\n";
    if (picture == 4) script += "tree\ntap PopupRoot/AIPrinterNewPrinterUI/panel/okButton\nwait 1\n";
  }
  script += "wait 1\ntree\nstate\nquit\n";
  const GameRun run = Play(Script("five.txt", script));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::vector<std::string> trees = Trees(run);
  ASSERT_EQ(trees.size(), 8u);
  EXPECT_EQ(WindowsNamed(trees[0], "AIPrinterPicRewardUI"), 0) << "none over the list";
  for (int picture = 1; picture <= 5; ++picture) {
    const std::string& tree = trees[static_cast<size_t>(picture < 5 ? picture : picture + 1)];
    EXPECT_EQ(WindowsNamed(tree, "AIPrinterPicRewardUI"), 1) << "picture " << picture << " alone on screen";
    EXPECT_EQ(WindowsNamed(tree, "RewardUI"), 0) << picture;
  }
  EXPECT_EQ(WindowsNamed(trees[5], "AIPrinterNewPrinterUI"), 1) << "the second printer announced after the fourth";
  EXPECT_EQ(WindowsNamed(trees[5], "AIPrinterPicRewardUI"), 0) << "the fifth waits for the announcement";
  EXPECT_NE(trees[5].find("美食印画机"), std::string::npos);
  EXPECT_EQ(WindowsNamed(trees[7], "AIPrinterPicRewardUI"), 0) << "no sixth";
  const std::vector<nlohmann::json> states = States(run);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_DOUBLE_EQ(states[1]["money"].get<double>(),
                   states[0]["money"].get<double>() + 4 * kFirstPrinterPicture + kSecondPrinterPicture);
  EXPECT_EQ(Saved("printer_01_printed"), 4);
  EXPECT_EQ(Saved("printer_02_printed"), 1);
  EXPECT_TRUE(SavedFlag("printer_02")) << "owned with the picture that completed the first set";
  EXPECT_EQ(SavedText(std::string(gc::kOwedPicturesKey)), "");
}

// The game killed before the player collects a finished picture, and killed during the
// collection: each next start offers what is still owed, and every picture pays exactly once.
class PrinterKill : public PrinterScript {
 protected:
  std::string Send(e2e::GameProcess& game, const std::string& command) {
    bool ok = false;
    std::string answer = game.Send(command, ok);
    EXPECT_TRUE(ok) << command << ": " << answer;
    return answer;
  }
  // Starts the game on the save, lets its first windows open and says how many picture windows
  // are on screen.
  int StartAndCountPictures(e2e::GameProcess& game) {
    std::string error;
    EXPECT_TRUE(game.Start(error)) << error;
    Send(game, "wait 2");
    return WindowsNamed(Send(game, "tree"), "AIPrinterPicRewardUI");
  }
  void PrintTheLastCell(e2e::GameProcess& game) {
    Send(game, "tap PopupRoot/GameUI/bottomObj/buttons/printerButton");
    Send(game, "wait 1");
    Send(game, "tap **/printerPad");
    Send(game, "wait 1");
  }
  void Collect(e2e::GameProcess& game) {
    Send(game, "tap PopupRoot/AIPrinterPicRewardUI/panel/getButton");
    Send(game, "wait 1");
    Send(game, "tap PopupRoot/RewardUI");
    Send(game, "wait 1");
  }
};

TEST_F(PrinterKill, APictureNotCollectedBeforeAKillIsOfferedAtTheNextStartAndPaidOnce) {
  SaveWithPrinter(24);
  e2e::GameProcess game(GAME_BINARY, Path("save.db"), Path("game.log"));
  ASSERT_EQ(StartAndCountPictures(game), 0);
  PrintTheLastCell(game);
  EXPECT_EQ(WindowsNamed(Send(game, "tree"), "AIPrinterPicRewardUI"), 1) << "on the printer screen at once";
  game.Kill();
  EXPECT_EQ(Saved("printer_01_printed"), 1) << "the picture is counted";
  EXPECT_TRUE(SavedFlag("printer_01")) << "and its printer owned, in the same commit";
  EXPECT_NE(SavedText(std::string(gc::kOwedPicturesKey)), "") << "and its reward owed";
  EXPECT_DOUBLE_EQ(SavedMoney(), 186000);

  ASSERT_EQ(StartAndCountPictures(game), 1) << "offered again at the next start";
  Collect(game);
  EXPECT_EQ(WindowsNamed(Send(game, "tree"), "AIPrinterPicRewardUI"), 0);
  game.Kill();
  EXPECT_DOUBLE_EQ(SavedMoney(), 186000 + kFirstPrinterPicture);

  EXPECT_EQ(StartAndCountPictures(game), 0) << "paid: not offered a third time";
  EXPECT_EQ(game.Quit(), 0);
  EXPECT_DOUBLE_EQ(SavedMoney(), 186000 + kFirstPrinterPicture);
  EXPECT_EQ(Saved("printer_01_printed"), 1);
}

TEST_F(PrinterKill, KilledWhileTheRewardIsBeingCollectedItIsPaidOnce) {
  SaveWithPrinter(24);
  e2e::GameProcess game(GAME_BINARY, Path("save.db"), Path("game.log"));
  ASSERT_EQ(StartAndCountPictures(game), 0);
  PrintTheLastCell(game);
  // The claim is made and its reward window shows; the game dies before it is tapped away.
  Send(game, "tap PopupRoot/AIPrinterPicRewardUI/panel/getButton");
  Send(game, "wait 1");
  ASSERT_EQ(WindowsNamed(Send(game, "tree"), "RewardUI"), 1);
  game.Kill();
  EXPECT_DOUBLE_EQ(SavedMoney(), 186000) << "not paid before the reward window closes";

  ASSERT_EQ(StartAndCountPictures(game), 1);
  // The reward window tapped away, and the game killed at once.
  Send(game, "tap PopupRoot/AIPrinterPicRewardUI/panel/getButton");
  Send(game, "wait 1");
  Send(game, "tap PopupRoot/RewardUI");
  game.Kill();
  EXPECT_DOUBLE_EQ(SavedMoney(), 186000 + kFirstPrinterPicture);
  EXPECT_EQ(SavedText(std::string(gc::kOwedPicturesKey)), "") << "paid and cleared together";

  EXPECT_EQ(StartAndCountPictures(game), 0);
  EXPECT_EQ(game.Quit(), 0);
  EXPECT_DOUBLE_EQ(SavedMoney(), 186000 + kFirstPrinterPicture);
}

}  // namespace
