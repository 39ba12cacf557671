// The picture printer through the real game binary: a picture printed by tap from the main
// screen's button to its reward, the gallery and the printer list; and the screenshots of the
// printer mid-picture, the finished picture, the gallery's large view and the printer list.
#include <gtest/gtest.h>

#include "Data/StoryIds.h"
#include "HeadlessGame.h"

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
};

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

}  // namespace
