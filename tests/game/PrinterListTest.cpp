// The printer list (rows in use, locked, available and finished; equip and unlock by video), the
// new-printer announcement and the finished picture's video reward.
#include <gtest/gtest.h>

#include "PrinterTestSupport.h"

namespace printertest {
namespace {

using engine::Node;

// State text and which of the two buttons the row shows.
struct RowLook {
  std::string state;
  bool unlock;
  bool equip;
  // Compares all three fields, so one EXPECT_EQ checks a row's text and both buttons together.
  bool operator==(const RowLook&) const = default;
};

// GoogleTest finds this through the argument's namespace, so it has to stay in the same one as
// RowLook. Without it a failed comparison would print raw bytes.
void PrintTo(const RowLook& look, std::ostream* out) {
  *out << "{" << look.state << ", unlock " << look.unlock << ", equip " << look.equip << "}";
}

class PrinterListTest : public PrinterWindowTest {
 protected:
  // A failed ASSERT here returns from this helper only, and the calling test runs on.
  void OpenList() {
    ASSERT_NE(OpenPrinter(), nullptr) << Errors();
    ASSERT_TRUE(Pointer().Tap(screen->node().FindDescendant("printerListButton")));
    Frame();
    ASSERT_TRUE(screen->printerPanel->ActiveSelf());
  }
  RowLook Look(int row) const {
    AIPrinterItem* item = Row(row);
    // The order follows RowLook: getButton is the unlock button and comes before equipButton.
    return {item->curText->text, item->getButton->ActiveSelf(), item->equipButton->ActiveSelf()};
  }
};

TEST_F(PrinterListTest, EachRowShowsItsPrinterAndTheFirstRuleThatHolds) {
  SavePrinting(1);  // the second printer is current though it is not owned
  // Both of row 0's two pictures are printed, so it counts as finished and offers neither button.
  Printer(0).SetPrintedCount(2);
  Start();
  OpenList();
  EXPECT_EQ(Row(0)->nameText->text, "A");
  EXPECT_EQ(Row(0)->countText->text, "2 of 2");
  EXPECT_EQ(Row(0)->icon->sprite, "printer/printerA");
  EXPECT_EQ(Look(0), (RowLook{"finished", false, false})) << "row 0 is never locked";
  // Row 1 has no ownership flag, yet it is not shown as locked: being current is checked before
  // ownership.
  EXPECT_EQ(Look(1), (RowLook{"in use", false, false})) << "current, owned or not";
  // Locked: the hint names the printer before it without its last character, cut by whole
  // characters (美食印机 is four characters of three bytes each).
  EXPECT_EQ(Look(2), (RowLook{"finish 美食印", true, false}));
  EXPECT_FALSE(Row(3)->node().ActiveSelf()) << "a row past the table's printers is hidden";
}

TEST_F(PrinterListTest, RowZeroWithNothingSavedIsAvailableAndOwnedRowsWithPicturesLeftToo) {
  // The current printer is row 2, which leaves rows 0 and 1 free to show something other than in
  // use. Only row 1 gets a flag; row 0 has to be available without one.
  SavePrinting(2);
  DataController::SetFlag("printerB");
  Start();
  OpenList();
  EXPECT_EQ(Look(0), (RowLook{"available", false, true}));
  EXPECT_EQ(Look(1), (RowLook{"available", false, true}));
  EXPECT_EQ(Look(2), (RowLook{"in use", false, false}));
}

TEST(PrinterHint, CutsTheLastWholeCharacter) {
  // Five characters of three bytes each: 15 bytes shrink to 12. Cutting a single byte would leave
  // a broken character at the end.
  EXPECT_EQ(AIPrinterItem::HintName("风景印画机"), "风景印画");
  EXPECT_EQ(AIPrinterItem::HintName("AB"), "A");
  EXPECT_EQ(AIPrinterItem::HintName("机"), "");
  EXPECT_EQ(AIPrinterItem::HintName(""), "");
  EXPECT_EQ(AIPrinterItem::HintName("印🖨"), "印") << "a four-byte character goes whole";
}

TEST_F(PrinterListTest, EquipSwitchesPrinterKeepingEachPrintersProgress) {
  SavePrinting(0);
  DataController::SetFlag("printerB");
  Printer(0).SetPrintProgress(4);
  Printer(1).SetPrintProgress(7);
  Start();
  OpenList();
  ASSERT_TRUE(Pointer().Tap(Row(1)->equipButton));
  Frame();
  EXPECT_EQ(DataController::printInfo.printerIndex, 1);
  EXPECT_EQ(SavedPrinting().printerIndex, 1) << "saved";
  EXPECT_FALSE(screen->printerPanel->ActiveSelf());
  EXPECT_EQ(screen->pic->sprite, "printerPic/printerB_1");
  // Progress is the number of cells already uncovered. At 7, cells 0 to 6 are clear and cell 7 is
  // still covered, so 6 and 7 are the two sides of the border.
  EXPECT_FLOAT_EQ(CellAlpha(6), 0);
  EXPECT_FLOAT_EQ(CellAlpha(7), 1);
  EXPECT_EQ(Look(1).state, "in use");
  EXPECT_EQ(Look(0), (RowLook{"available", false, true})) << "every row refreshed";
  // Back to the first printer: its picture resumes where it was.
  TapPad();
  // One tap moves the second printer from 7 to 8, while the first must keep its 4 until it is
  // equipped again.
  EXPECT_EQ(Printer(1).GetPrintProgress(), 8);
  // Equipping has closed the panel, so it is shown again directly to reach row 0's button.
  screen->printerPanel->SetActive(true);
  ASSERT_TRUE(Pointer().Tap(Row(0)->equipButton));
  Frame();
  EXPECT_EQ(Printer(0).GetPrintProgress(), 4);
  EXPECT_EQ(Printer(1).GetPrintProgress(), 8);
  EXPECT_FLOAT_EQ(CellAlpha(3), 0);
  EXPECT_FLOAT_EQ(CellAlpha(4), 1);
}

TEST_F(PrinterListTest, AVideoUnlocksALockedPrinterUnderItsTextIdAndAnnouncesIt) {
  SavePrinting(0);
  Start();
  OpenList();
  // Row 2 is locked because neither it nor row 1 is owned. The video can unlock it without row 1,
  // which stays locked at the end.
  ASSERT_TRUE(Pointer().Tap(Row(2)->getButton));
  Frame();
  EXPECT_FALSE(DataController::GetFlag("printerC")) << "not before the video";
  // Once the video has paid, the printer is owned, equipped and saved, the panel closes and the
  // announcement opens.
  WatchVideo();
  EXPECT_TRUE(DataController::GetFlag("printerC"));
  EXPECT_FALSE(DataController::GetFlag("2")) << "the row's index is no save key";
  EXPECT_EQ(DataController::printInfo.printerIndex, 2);
  EXPECT_EQ(SavedPrinting().printerIndex, 2);
  EXPECT_FALSE(screen->printerPanel->ActiveSelf());
  EXPECT_EQ(screen->pic->sprite, "printerPic/printerC_1");
  AIPrinterNewPrinterUI* announcement = OnlyOpen<AIPrinterNewPrinterUI>();
  ASSERT_NE(announcement, nullptr);
  EXPECT_EQ(announcement->text->text, "C");
  EXPECT_EQ(Look(2).state, "in use");
  EXPECT_EQ(Look(1), (RowLook{"finish ", true, false})) << "still locked (the one-letter name A, cut)";
}

TEST_F(PrinterListTest, AVideoThatNeverPaysUnlocksNothing) {
  // The changed settings are made active before the game starts, so the video service runs with
  // them from the beginning.
  services.simulatedVideo.failPlayback = true;
  ServicesSettings::SetActive(services);
  SavePrinting(0);
  Start();
  OpenList();
  ASSERT_TRUE(Pointer().Tap(Row(2)->getButton));
  Run(10);
  EXPECT_FALSE(DataController::GetFlag("printerC"));
  EXPECT_EQ(DataController::printInfo.printerIndex, 0);
  // The list stays open, since only a successful unlock closes it.
  EXPECT_TRUE(screen->printerPanel->ActiveSelf());
  EXPECT_TRUE(Open<AIPrinterNewPrinterUI>().empty());
}

// --- The finished picture's video reward ---

struct DrawCase {
  int draw;
  int multiplier;
};

class PictureVideoTest : public PrinterWindowTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(PictureVideoTest, PaysThreeOrFourTimesAtEvenOdds) {
  SavePrinting(0);
  // One cell short of a finished picture, so the single tap below completes it and brings up the
  // reward window.
  Printer(0).SetPrintProgress(8);
  Start();
  ASSERT_NE(OpenPrinter(), nullptr) << Errors();
  TapPad();
  AIPrinterPicRewardUI* reward = OnlyOpen<AIPrinterPicRewardUI>();
  ASSERT_NE(reward, nullptr);
  // Replaces the random draw before the button is tapped, so the multiplier is known in each case.
  reward->drawMultiplier = [] { return GetParam().draw; };
  ASSERT_TRUE(Pointer().Tap(reward->node().FindDescendant("videoButton")));
  Frame();
  EXPECT_TRUE(Open<RewardUI>().empty());
  WatchVideo();
  ASSERT_NE(OnlyOpen<RewardUI>(), nullptr);
  // The picture is worth 100. A draw of 0 pays 300, which takes the starting 1000 to 1300; a draw
  // of 5000 pays 400.
  const double paid = 100.0 * GetParam().multiplier;
  EXPECT_EQ(OnlyOpen<RewardUI>()->rewardText->text, DataController::FormatMoney(paid));
  CloseRewardWindows();
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1000 + paid);
  EXPECT_TRUE(Open<AIPrinterPicRewardUI>().empty()) << "closed after the claim";
  EXPECT_TRUE(DataController::GetFlag("printerA"));
}

// The draws are the two ends of the range and the pair around its middle: 4999 still gives three
// times, 5000 gives four.
INSTANTIATE_TEST_SUITE_P(Draws, PictureVideoTest, ::testing::Values(DrawCase{0, 3}, DrawCase{4999, 3}, DrawCase{5000, 4},
                                                                    DrawCase{9999, 4}));

TEST_F(PrinterWindowTest, APictureWhoseRewardReachesTwoWindowsPaysOnce) {
  SavePrinting(0);
  Printer(0).SetPrintProgress(8);
  Start();
  ASSERT_NE(OpenPrinter(), nullptr) << Errors();
  TapPad();
  AIPrinterPicRewardUI* reward = OnlyOpen<AIPrinterPicRewardUI>();
  ASSERT_NE(reward, nullptr);
  reward->drawMultiplier = [] { return 0; };
  // Called directly and not through the buttons, so that both claims are under way before the
  // video ends.
  reward->GetVideoReward();
  reward->GetNormalReward();  // the plain reward taken while the video still plays
  WatchVideo();
  CloseRewardWindows();
  // 1000 plus the plain 100. The video's payment at a draw of 0 would have added another 300, so
  // it must be dropped when it arrives late.
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1100);
}

TEST_F(PrinterWindowTest, WhenNoPrinterIsLeftClosingTheFinishedPictureGrantsNothing) {
  SavePrinting(-1);  // every printer has run out
  Start();
  // With no current printer there is nothing to tap to the end, so the reward window is opened
  // through the controller. The cast gives null both for a failed opening and for a window of
  // another type.
  auto* reward = dynamic_cast<AIPrinterPicRewardUI*>(controller->OpenPrinterPicReward(Printer(1)));
  ASSERT_NE(reward, nullptr) << Errors();
  EXPECT_EQ(reward->image->sprite, "printerPic/printerB_1");
  reward->Close();
  // Leaves a full second for the closing to finish before looking for a granted printer or an
  // announcement.
  Run(1);
  for (const char* id : {"printerA", "printerB", "printerC"}) EXPECT_FALSE(DataController::GetFlag(id)) << id;
  EXPECT_TRUE(Open<AIPrinterNewPrinterUI>().empty());
  EXPECT_TRUE(Open<AIPrinterPicRewardUI>().empty());
}

}  // namespace
}  // namespace printertest
