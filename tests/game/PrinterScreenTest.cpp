// The picture printer screen: cells, head and paper as cells are printed by tap and by the
// automatic printer, a finished picture and the next one, the piggy bank, the countdown, the tap
// hint and the gallery.
#include <gtest/gtest.h>

#include <cmath>

#include "Controllers/WindowQueue.h"
#include "PrinterTestSupport.h"
#include "UI/TutorialHighlight.h"
#include "engine/ui/Button.h"

namespace printertest {
namespace {

using engine::Node;

// Cells printed so far are clear, the rest white; the head stands over the last printed cell
// (one left of the first column before any) and the paper has risen one cell per printed row.
struct GeometryCase {
  // Index into the test table's three printers, 0 to 2. It is used both for the saved record and
  // for the row whose progress is set.
  int printer;
  // Cells already printed, from 0 to the square of the picture's side. The last printed cell has
  // index progress - 1, so 5 cells on a 4 x 4 picture end at index 4, which is row 1, column 0.
  int progress;
  // Column of the last printed cell times the cell width, less 250. A cell is 500 / side wide, so
  // column 3 of a 4 x 4 picture gives 3 * 125 - 250 = 125.
  float headX;
  // Row of the last printed cell times the paper's step, less 165. The step is 187.5 for four rows
  // and 250 for three, so row 3 of four gives 562.5 - 165 = 397.5.
  float pictureY;
};

class PrinterGeometryTest : public PrinterWindowTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(PrinterGeometryTest, CellsHeadAndPaperFollowTheSavedProgress) {
  const GeometryCase c = GetParam();
  SavePrinting(c.printer);
  // Progress is kept per printer, apart from the saved record that names the current one, so both
  // are set up before the start.
  Printer(c.printer).SetPrintProgress(c.progress);
  Start();
  ASSERT_NE(OpenPrinter(), nullptr) << Errors();
  const int length = Printer(c.printer).printerPicLength;
  ASSERT_EQ(screen->CoverCells().size(), static_cast<size_t>(length * length));
  // Cells are numbered row by row from zero, so index progress is the first one still white. At 0
  // no cell is clear and at 16 of 16 all are, which covers both ends of the comparison.
  for (int i = 0; i < length * length; ++i) EXPECT_FLOAT_EQ(CellAlpha(i), i < c.progress ? 0.0f : 1.0f) << i;
  EXPECT_FLOAT_EQ(HeadPosition().x, c.headX);
  EXPECT_FLOAT_EQ(HeadPosition().y, AIPrinterUI::HeadY);
  EXPECT_FLOAT_EQ(PicturePosition().x, 0);
  EXPECT_FLOAT_EQ(PicturePosition().y, c.pictureY);
  EXPECT_EQ(screen->pic->sprite, "printerPic/" + Printer(c.printer).printerID + "_1");
}

// The cases cover the start of a row, the state before any cell, the full picture and a side of
// three, whose width of 500 / 3 is not a whole number. Progress 0 is the one where a plain
// division of index -1 could go wrong.
INSTANTIATE_TEST_SUITE_P(
    Progress, PrinterGeometryTest,
    ::testing::Values(GeometryCase{2, 5, -250, 187.5f - 165},      // 4 x 4 at 5: column 0 of row 1
                      GeometryCase{2, 0, -125 - 250, -165},        // nothing printed: left of column 0, row 0
                      GeometryCase{2, 16, 375 - 250, 187.5f * 3 - 165},  // every cell: last column of the last row
                      GeometryCase{0, 5, 500.0f / 3 - 250, 250 - 165}));  // 3 x 3 at 5: column 1 of row 1

TEST_F(PrinterWindowTest, APictureOfOneCellStartsOnTheFirstRowNotAboveIt) {
  GameSettings settings = PrinterSettings();
  // With a side of one the only cell is 500 wide, so "one cell left" is -500 - 250 = -750. The row
  // before any print has to count as row 0, otherwise the paper would sit a whole step below its
  // rest position.
  settings.printData[0].printerPicLength = 1;
  GameSettings::SetActive(settings);
  SavePrinting(0);
  Start();
  ASSERT_NE(OpenPrinter(), nullptr) << Errors();
  EXPECT_FLOAT_EQ(PicturePosition().y, AIPrinterUI::SheetRestY);
  EXPECT_FLOAT_EQ(HeadPosition().x, -500 - 250) << "one cell left of the only column";
  ASSERT_EQ(screen->CoverCells().size(), 1u);
  EXPECT_FLOAT_EQ(CellAlpha(0), 1);
}

TEST_F(PrinterWindowTest, ATapPrintsTheNextCellMovesTheHeadAndFillsThePiggyBank) {
  SavePrinting(2, 40);
  Printer(2).SetPrintProgress(5);
  Start();
  ASSERT_NE(OpenPrinter(), nullptr) << Errors();
  // Sounds are compared with a count taken just before the tap, so effects played while the game
  // and the window opened don't matter.
  const int printerSounds = EffectCount("printer");
  TapPad();
  EXPECT_EQ(Printer(2).GetPrintProgress(), 6) << "saved at once";
  EXPECT_EQ(DataController::printInfo.pigClick, 41);
  EXPECT_EQ(EffectCount("printer"), printerSounds + 1);
  // Five cells were printed, so the tap prints index 5, which is row 1, column 1. The head moves
  // one cell of 125 to the right while the paper stays at the height of row 1.
  EXPECT_FLOAT_EQ(HeadPosition().x, 125 - 250);
  EXPECT_FLOAT_EQ(PicturePosition().y, 187.5f - 165);
  // The new cell fades out over a fifth of a second; the next one stays white.
  EXPECT_GT(CellAlpha(5), 0.0f);
  // 0.3 s is longer than the quick fade of 0.2 s, so the cell must be fully clear by now. No
  // automatic time was saved, which is what selects the quick fade.
  Run(0.3f);
  EXPECT_FLOAT_EQ(CellAlpha(5), 0);
  EXPECT_FLOAT_EQ(CellAlpha(6), 1);
  // Each tap is worth 100 in the bank: 1000 taps fill it with 100000. The 40 saved taps and this
  // one make 4100.
  EXPECT_EQ(screen->pigText->text, DataController::FormatMoney(41 * 100));
  // A second finger on the pad while the first is down prints nothing more.
  Pointer().Press(1, Pad()->WorldPosition());
  Pointer().Press(2, Pad()->WorldPosition());
  Frame();
  Pointer().Release(1, Pad()->WorldPosition());
  Pointer().Release(2, Pad()->WorldPosition());
  Frame();
  EXPECT_EQ(Printer(2).GetPrintProgress(), 7);
}

TEST_F(PrinterWindowTest, TheLastCellFinishesThePictureAndTheScreenStartsTheNextOneCovered) {
  SavePrinting(0);
  // A 3 x 3 picture has nine cells, so at 8 a single tap finishes it. That one tap has to count
  // the picture, reset the progress, open the reward and cover the next picture.
  Printer(0).SetPrintProgress(8);
  Start();
  ASSERT_NE(OpenPrinter(), nullptr) << Errors();
  TapPad();
  AIPrinterPicRewardUI* reward = OnlyOpen<AIPrinterPicRewardUI>();
  ASSERT_NE(reward, nullptr) << Errors();
  EXPECT_EQ(reward->image->sprite, "printerPic/printerA_1") << "the picture just finished";
  // Picture indexes start at 0 and sprite names at 1, so index 0 is the sprite ending in _1. The
  // window must keep showing this picture although the screen behind it has already moved on to
  // _2.
  EXPECT_EQ(reward->RewardPicIndex(), 0);
  EXPECT_EQ(reward->rewardText->text, "+" + DataController::FormatMoney(100));
  EXPECT_EQ(Printer(0).GetPrintedCount(), 1);
  EXPECT_EQ(Printer(0).GetPrintProgress(), 0);
  EXPECT_EQ(screen->pic->sprite, "printerPic/printerA_2");
  // All nine cells are checked because they now cover the next picture. A fade still running on
  // the last cell would uncover a corner of a picture that has not been started.
  for (size_t i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(CellAlpha(i), 1) << "the last cell is never faded on its own: " << i;
  EXPECT_FLOAT_EQ(PicturePosition().y, AIPrinterUI::SheetRestY);
}

// The claim takes two windows: the button of the picture window opens the general reward window,
// and closing that one pays. The money is checked before and after the close to pin down the
// moment.
TEST_F(PrinterWindowTest, ThePlainRewardPaysWhenItsWindowClosesAndTheFirstPictureGrantsTheFirstPrinterQuietly) {
  SavePrinting(0);
  Printer(0).SetPrintProgress(8);
  Start();
  ASSERT_NE(OpenPrinter(), nullptr) << Errors();
  TapPad();
  AIPrinterPicRewardUI* reward = OnlyOpen<AIPrinterPicRewardUI>();
  ASSERT_NE(reward, nullptr);
  ASSERT_TRUE(Pointer().Tap(reward->node().FindDescendant("getButton")));
  Frame();
  ASSERT_NE(OnlyOpen<RewardUI>(), nullptr);
  EXPECT_EQ(OnlyOpen<RewardUI>()->rewardText->text, DataController::FormatMoney(100));
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1000) << "paid when the reward window closes";
  CloseRewardWindows();
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1100);
  // Reads the player record back from storage, so the payment must have been saved as well as
  // added to the running total.
  EXPECT_DOUBLE_EQ(DataController::Load(std::string(GameConstants::kPlayerInfoKey), PlayerInfo()).money, 1100);
  EXPECT_TRUE(Open<AIPrinterPicRewardUI>().empty());
  EXPECT_TRUE(DataController::GetFlag("printerA")) << "printer 0 owned from its first picture";
  EXPECT_TRUE(Open<AIPrinterNewPrinterUI>().empty()) << "the first printer is not announced";
}

TEST_F(PrinterWindowTest, CompletingAPrintersSetMovesToTheNextPrinterOwnedAtOnceAndAnnouncedOnClosing) {
  SavePrinting(0);
  // One of printerA's two pictures is done and the second lacks one cell, so a single tap
  // completes the set. Its flag is set beforehand so that the first printer's quiet grant plays no
  // part here.
  Printer(0).SetPrintedCount(1);
  Printer(0).SetPrintProgress(8);
  DataController::SetFlag("printerA");
  Start();
  ASSERT_NE(OpenPrinter(), nullptr) << Errors();
  TapPad();
  EXPECT_EQ(DataController::printInfo.printerIndex, 1);
  EXPECT_EQ(screen->pic->sprite, "printerPic/printerB_1") << "the next printer's first picture";
  AIPrinterPicRewardUI* reward = OnlyOpen<AIPrinterPicRewardUI>();
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->image->sprite, "printerPic/printerA_2");
  EXPECT_TRUE(DataController::GetFlag("printerB")) << "owned in the commit that counts the picture, under its text id";
  // The ownership flag is named by the printer's text id. A flag named by its index in the table
  // would be a different key.
  EXPECT_FALSE(DataController::GetFlag("1"));
  EXPECT_TRUE(Open<AIPrinterNewPrinterUI>().empty()) << "announced only once the picture is taken";
  // Closes the window directly instead of tapping its button. The announcement must follow either
  // way, but the reward is given up, so the money stays at 1000.
  reward->Close();
  Frame();
  AIPrinterNewPrinterUI* announcement = OnlyOpen<AIPrinterNewPrinterUI>();
  ASSERT_NE(announcement, nullptr);
  EXPECT_EQ(announcement->text->text, "美食印机");
  EXPECT_GE(EffectCount("reward"), 1);
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1000) << "closed without a claim: nothing paid";
}

TEST_F(PrinterWindowTest, APictureThatIsNotTheLastOfAnOwnedPrinterGrantsNothing) {
  SavePrinting(0);
  // This finishes the first of printerA's two pictures. The printer is already owned and its set
  // is not complete, so neither of the two reasons for a grant applies.
  Printer(0).SetPrintProgress(8);
  DataController::SetFlag("printerA");
  Start();
  ASSERT_NE(OpenPrinter(), nullptr) << Errors();
  TapPad();
  ASSERT_NE(OnlyOpen<AIPrinterPicRewardUI>(), nullptr);
  OnlyOpen<AIPrinterPicRewardUI>()->Close();
  Frame();
  EXPECT_TRUE(Open<AIPrinterNewPrinterUI>().empty());
  EXPECT_FALSE(DataController::GetFlag("printerB"));
  EXPECT_EQ(DataController::printInfo.printerIndex, 0);
}

TEST_F(PrinterWindowTest, TheLastPrinterNeverRunsOutAndStartsItsPicturesAgain) {
  SavePrinting(2);
  // The count may go past the number of pictures the last printer has. With one picture and a
  // count of 1, a sprite number taken straight from the count would be _2, so the screen has to
  // stay within the set.
  Printer(2).SetPrintedCount(1);  // its one picture is done already
  Printer(2).SetPrintProgress(15);
  Start();
  ASSERT_NE(OpenPrinter(), nullptr) << Errors();
  EXPECT_EQ(screen->pic->sprite, "printerPic/printerC_1") << "not a second picture it does not have";
  TapPad();
  AIPrinterPicRewardUI* reward = OnlyOpen<AIPrinterPicRewardUI>();
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->image->sprite, "printerPic/printerC_1");
  EXPECT_EQ(DataController::printInfo.printerIndex, 2) << "still the current printer";
  EXPECT_EQ(Printer(2).GetPrintedCount(), 2);
  EXPECT_EQ(screen->pic->sprite, "printerPic/printerC_1");
}

TEST_F(PrinterWindowTest, WithNoPrinterThePictureIsHiddenAndPrintsNothingUntilAPrinterIsCurrentAgain) {
  // An index of -1 means no printer is current. The ten saved taps show that a tap on the pad
  // neither prints nor feeds the piggy bank in this state.
  SavePrinting(-1, 10);
  Start();
  ASSERT_NE(OpenPrinter(), nullptr) << Errors();
  EXPECT_FALSE(screen->pic->node().ActiveSelf());
  const int printerSounds = EffectCount("printer");
  TapPad();
  EXPECT_EQ(EffectCount("printer"), printerSounds);
  EXPECT_EQ(DataController::printInfo.pigClick, 10);
  // A printer made current (from the list) brings the picture back.
  DataController::printInfo.printerIndex = 1;
  // Writing the index does not tell the screen anything by itself. The event makes it show the
  // picture again and lay out the nine covers of printerB's 3 x 3 picture.
  DataController::PrinterPictureChanged.Raise();
  EXPECT_TRUE(screen->pic->node().ActiveSelf());
  EXPECT_EQ(screen->pic->sprite, "printerPic/printerB_1");
  EXPECT_EQ(screen->CoverCells().size(), 9u);
}

// --- Finished pictures that wait for the player ---

// What the player may be busy with when a picture is finished: its window waits until it is
// over, then opens on the printer screen.
enum class Busy { Racing, RewardWindow, TutorialDim };

struct BusyCase {
  // Becomes the last part of the test's name, where the test library accepts only letters, digits
  // and underscores.
  const char* name;
  Busy busy;
};

// Puts the player into one of the busy states and takes them out again, so one test body covers
// them all. The tutorial case points at a button of the printer screen, so BeginBusy must run
// after OpenPrinter.
class PictureWaitTest : public PrinterWindowTest, public ::testing::WithParamInterface<BusyCase> {
 protected:
  void BeginBusy() {
    switch (GetParam().busy) {
      case Busy::Racing: DataController::isChallengeRunning = true; break;
      case Busy::RewardWindow: controller->OpenRewardPopup(RewardData{}, nullptr); break;
      case Busy::TutorialDim: controller->HighlightButton(&screen->autoBtn->node()); break;
    }
  }
  void EndBusy() {
    switch (GetParam().busy) {
      case Busy::Racing: DataController::isChallengeRunning = false; break;
      case Busy::RewardWindow: CloseRewardWindows(); break;
      case Busy::TutorialDim: controller->Highlight()->OnHighlightClicked(); break;
    }
  }
};

TEST_P(PictureWaitTest, APictureFinishedWhileThePlayerIsBusyOpensOnceThePrinterScreenIsBack) {
  SavePrinting(0);
  Printer(0).SetPrintProgress(8);
  Start();
  ASSERT_NE(OpenPrinter(), nullptr) << Errors();
  BeginBusy();
  Frame();
  // Raises the event instead of tapping the pad, because a reward window or the tutorial's dim may
  // cover the pad. Progress goes from 8 to 9, which finishes the picture.
  DataController::PrinterTap.Raise();  // as the automatic printer does
  Run(2);
  EXPECT_TRUE(Open<AIPrinterPicRewardUI>().empty()) << "no window over what the player is doing";
  EXPECT_EQ(Printer(0).GetPrintedCount(), 1) << "the picture is counted all the same";
  ASSERT_NE(WindowQueue::Instance(), nullptr);
  // The entry holds the printer's id and the picture's index from 0, fixed when the picture was
  // finished. The screen has since moved to index 1, so the current state could not tell which
  // picture is owed.
  EXPECT_EQ(WindowQueue::Instance()->Owed(), (std::deque<OwedPicture>{{"printerA", 0, ""}}));
  EXPECT_NE(DataController::Load(std::string(GameConstants::kOwedPicturesKey), std::string()), "") << "saved as owed";
  EndBusy();
  Run(1);
  AIPrinterPicRewardUI* reward = OnlyOpen<AIPrinterPicRewardUI>();
  ASSERT_NE(reward, nullptr) << Errors();
  EXPECT_EQ(reward->image->sprite, "printerPic/printerA_1") << "the picture that waited, not the next one";
  ASSERT_TRUE(Pointer().Tap(reward->node().FindDescendant("getButton")));
  Frame();
  CloseRewardWindows();
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1100);
  EXPECT_TRUE(WindowQueue::Instance()->Owed().empty());
  EXPECT_EQ(DataController::Load(std::string(GameConstants::kOwedPicturesKey), std::string("x")), "");
  // Further time with nothing in the way: if the entry had stayed in the queue, its window would
  // open again here and could be claimed twice.
  Run(2);
  EXPECT_TRUE(Open<AIPrinterPicRewardUI>().empty()) << "paid once, shown once";
}

INSTANTIATE_TEST_SUITE_P(Busy, PictureWaitTest,
                         ::testing::Values(BusyCase{"ARaceRuns", Busy::Racing},
                                           BusyCase{"ARewardWindowIsOpen", Busy::RewardWindow},
                                           BusyCase{"TheTutorialDims", Busy::TutorialDim}),
                         [](const ::testing::TestParamInfo<BusyCase>& info) { return std::string(info.param.name); });

TEST_F(PrinterWindowTest, APictureOwedFromAnEarlierRunIsOfferedAgainAndPaidOnce) {
  SavePrinting(1);
  // Both pictures of printerA are counted and printerB is current, as after a run that ended
  // before the claim. Picture 1 in the saved entry is the second one, sprite _2, and its
  // "announce" names the printer to present afterwards.
  Printer(0).SetPrintedCount(2);
  DataController::Save(std::string(GameConstants::kOwedPicturesKey),
                       std::string(R"([{"printer": "printerA", "picture": 1, "announce": "printerB"}])"));
  Start();
  ASSERT_NE(OpenPrinter(), nullptr) << Errors();
  Run(0.5f);
  AIPrinterPicRewardUI* reward = OnlyOpen<AIPrinterPicRewardUI>();
  ASSERT_NE(reward, nullptr) << "offered again " << Errors();
  EXPECT_EQ(reward->image->sprite, "printerPic/printerA_2");
  EXPECT_EQ(reward->RewardPicIndex(), 1);
  ASSERT_TRUE(Pointer().Tap(reward->node().FindDescendant("getButton")));
  Frame();
  CloseRewardWindows();
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1100);
  AIPrinterNewPrinterUI* announcement = OnlyOpen<AIPrinterNewPrinterUI>();
  ASSERT_NE(announcement, nullptr) << "the printer it brought is announced after it";
  EXPECT_EQ(announcement->text->text, "美食印机");
  EXPECT_EQ(DataController::Load(std::string(GameConstants::kOwedPicturesKey), std::string("x")), "");
}

TEST_F(PrinterWindowTest, AnUnreadableOwedListOwesNothingAndIsKeptAside) {
  SavePrinting(0);
  // This text is not JSON. The start must still bring up the queue, with nothing in it, instead of
  // failing on the saved value.
  DataController::Save(std::string(GameConstants::kOwedPicturesKey), std::string("not a list"));
  Start();
  Run(1);
  EXPECT_TRUE(Open<AIPrinterPicRewardUI>().empty());
  ASSERT_NE(WindowQueue::Instance(), nullptr);
  EXPECT_TRUE(WindowQueue::Instance()->Owed().empty());
}

TEST_F(PrinterWindowTest, AnOwedPictureOfNoPrinterOfTheTableIsDroppedAndTheOthersKept) {
  SavePrinting(0);
  DataController::Save(std::string(GameConstants::kOwedPicturesKey),
                       std::string(R"([{"printer": "gone", "picture": 0}, {"printer": "printerB", "picture": 0},)"
                                   R"( {"printer": "printerA", "picture": -1}, "junk"])"));
  Start();
  ASSERT_NE(WindowQueue::Instance(), nullptr);
  EXPECT_EQ(WindowQueue::Instance()->Owed(), (std::deque<OwedPicture>{{"printerB", 0, ""}}));
}

// --- The automatic printer ---

TEST_F(PrinterWindowTest, TheAutomaticPrinterPrintsAtThePrintersPaceAndFadesItsCellsAsSlowly) {
  SavePrinting(2);
  Start();
  ASSERT_NE(OpenPrinter(), nullptr) << Errors();
  controller->StartAutoPrinter();
  Frame();
  EXPECT_FALSE(screen->autoBtn->interactable);
  EXPECT_TRUE(screen->autoTimer->ActiveSelf());
  EXPECT_EQ(screen->autoTimerText->text, "05:00");
  // One step of printerC takes 20 s. The extra second puts the check early in the slow fade, where
  // the cell is still mostly white, while a quick fade of 0.2 s would already have ended.
  Run(Printer(2).printerTime + 1);
  EXPECT_EQ(Printer(2).GetPrintProgress(), 1);
  EXPECT_GT(CellAlpha(0), 0.05f) << "fading over the printer's 20 s";
  EXPECT_LT(CellAlpha(0), 1.0f);
  // A tap while time remains fades as slowly.
  TapPad();
  Run(1);
  EXPECT_GT(CellAlpha(1), 0.5f);
  // Another 20 s brings the first cell past the end of its own fade, which began about 21 s
  // earlier.
  Run(Printer(2).printerTime);
  EXPECT_FLOAT_EQ(CellAlpha(0), 0);
}

TEST_F(PrinterWindowTest, TheLastAutomaticStepFadesQuicklyAndTheButtonComesBack) {
  // The saved time equals one step of printerC. Start lets a second of game time pass, and the
  // countdown must still show the full 00:20 when the screen opens.
  SavePrinting(2, 0, 20);  // one step of the last printer left
  Start();
  ASSERT_NE(OpenPrinter(), nullptr) << Errors();
  EXPECT_FALSE(screen->autoBtn->interactable);
  EXPECT_EQ(screen->autoTimerText->text, "00:20");
  Run(Printer(2).printerTime + 0.1f);
  ASSERT_EQ(Printer(2).GetPrintProgress(), 1);
  Run(0.3f);
  // The fade's length is chosen when the cell is printed. This step used up the last 20 s, so the
  // cell takes the quick fade and is clear after 0.3 s.
  EXPECT_FLOAT_EQ(CellAlpha(0), 0) << "no automatic time left when it was raised";
  Run(1.1f);
  EXPECT_TRUE(screen->autoBtn->interactable);
  EXPECT_FALSE(screen->autoTimer->ActiveSelf());
}

// Fractions are cut off, not rounded, so 59.5 s shows 00:59 and never 01:00. Time below zero shows
// as 00:00. The test has no fixture, so it loads the texts it needs and clears them for the tests
// after it.
TEST(PrinterTimer, ShowsWholeMinutesAndSecondsOfTheTimeLeft) {
  Texts::LoadFiles({{"printer.json", kPrinterTexts}});
  EXPECT_EQ(AIPrinterUI::TimerText(300), "05:00");
  EXPECT_EQ(AIPrinterUI::TimerText(59.5f), "00:59");
  EXPECT_EQ(AIPrinterUI::TimerText(61), "01:01");
  EXPECT_EQ(AIPrinterUI::TimerText(-2), "00:00");
  Texts::Clear();
}

TEST_F(PrinterWindowTest, TheAutomaticPrinterOfferDoesNothingWhileTimeRemainsAndStartsAfterItsVideo) {
  SavePrinting(0, 0, 100);
  Start();
  ASSERT_NE(OpenPrinter(), nullptr) << Errors();
  // Calls the handlers directly, since the button can't be tapped while time remains. Both the
  // opening of the offer and the start of its video have to hold back by themselves.
  screen->AutoButtonClick();
  EXPECT_FALSE(screen->autoPrintPanel->ActiveSelf());
  screen->AutoPrinterClick();
  WatchVideo();
  EXPECT_FLOAT_EQ(DataController::printInfo.curAutoPrinterTime, 100) << "no new time while time remains";

  DataController::printInfo.curAutoPrinterTime = 0;
  // The time was changed behind the screen's back, so the event is needed before the button
  // becomes usable again.
  DataController::AutoPrintTimeChanged.Raise();
  ASSERT_TRUE(screen->autoBtn->interactable);
  ASSERT_TRUE(Pointer().Tap(&screen->autoBtn->node()));
  Frame();
  ASSERT_TRUE(screen->autoPrintPanel->ActiveSelf());
  ASSERT_TRUE(Pointer().Tap(screen->autoPrintPanel->FindDescendant("videoButton")));
  WatchVideo();
  // WatchVideo runs on for a while after the reward, so some of the new time may be used by now.
  // The margin of 10 s allows for that.
  EXPECT_GT(DataController::printInfo.curAutoPrinterTime, GameController::AutoPrintSeconds - 10);
  EXPECT_FALSE(screen->autoBtn->interactable);
  EXPECT_TRUE(screen->autoTimer->ActiveSelf());
  EXPECT_TRUE(screen->autoPrintPanel->ActiveSelf()) << "the offer is closed by its own button";
}

// --- The piggy bank ---

struct PigCase {
  int clicks;
  bool full;
  // The amount before formatting: 100 for each tap, held at 100000 once full. So 999 taps show
  // 99900, while 1000 and 1500 show the same.
  double shown;
};

class PiggyBankTest : public PrinterWindowTest, public ::testing::WithParamInterface<PigCase> {};

TEST_P(PiggyBankTest, ShowsItsMoneyAndOpensOnlyWhenFull) {
  const PigCase c = GetParam();
  SavePrinting(0, c.clicks);
  Start();
  ASSERT_NE(OpenPrinter(), nullptr) << Errors();
  EXPECT_EQ(screen->pigFullIcon->ActiveSelf(), c.full);
  EXPECT_EQ(screen->pigText->text, DataController::FormatMoney(c.shown));
  ASSERT_TRUE(Pointer().Tap(screen->node().FindDescendant("pigButton")));
  Frame();
  EXPECT_EQ(screen->pigGetMoneyPanel->ActiveSelf(), c.full);
  bool toast = false;
  // The toast is looked for by node name and text among the popup root's children. It must appear
  // exactly when the panel does not, so each tap on the bank gets one answer.
  for (Node* child : PopupRoot()->Children())
    if (auto* text = child->GetComponentInChildren<engine::Text>(); child->name == "Toast" && text)
      toast = toast || text->text == "not full";
  EXPECT_EQ(toast, !c.full);
}

INSTANTIATE_TEST_SUITE_P(Counts, PiggyBankTest,
                         ::testing::Values(PigCase{999, false, 99900}, PigCase{1000, true, 100000},
                                           PigCase{1500, true, 100000}, PigCase{0, false, 0}));

TEST_F(PrinterWindowTest, EmptyingTheFullPiggyBankPaysItsFlatAmountOnceAndSaves) {
  // 500 taps more than a full bank needs. They add nothing to the payment and are not carried
  // over: the count goes back to 0.
  SavePrinting(0, 1500);
  Start();
  ASSERT_NE(OpenPrinter(), nullptr) << Errors();
  screen->PigGetMoneyClick();
  ASSERT_TRUE(Pointer().Tap(screen->pigGetMoneyPanel->FindDescendant("getButton")));
  Frame();
  ASSERT_NE(OnlyOpen<RewardUI>(), nullptr);
  EXPECT_EQ(OnlyOpen<RewardUI>()->rewardText->text, "pig " + DataController::FormatMoney(100000));
  CloseRewardWindows();
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1000 + 100000);
  EXPECT_EQ(DataController::printInfo.pigClick, 0);
  EXPECT_EQ(SavedPrinting().pigClick, 0) << "saved at once";
  EXPECT_FALSE(screen->pigGetMoneyPanel->ActiveSelf());
  EXPECT_FALSE(screen->pigFullIcon->ActiveSelf());
  EXPECT_EQ(screen->pigText->text, DataController::FormatMoney(0));
  // A second claim that reaches its window (a late video) finds the bank empty and pays nothing.
  screen->OnPigVideoRewarded();
  Frame();
  CloseRewardWindows();
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1000 + 100000);
}

TEST_F(PrinterWindowTest, TheVideoEmptiesThePiggyBankForTheLargerAmount) {
  GameSettings settings = PrinterSettings();
  // Taps to fill, plain amount and video amount. With other numbers than the defaults the test
  // shows that the screen reads the settings: 200 taps are full and show 2000, and the video pays
  // 9000.
  settings.pigData = {200, 2000, 9000};
  GameSettings::SetActive(settings);
  SavePrinting(0, 200);
  Start();
  ASSERT_NE(OpenPrinter(), nullptr) << Errors();
  EXPECT_EQ(screen->pigText->text, DataController::FormatMoney(2000));
  screen->PigGetMoneyClick();
  ASSERT_TRUE(Pointer().Tap(screen->pigGetMoneyPanel->FindDescendant("videoButton")));
  Frame();
  EXPECT_TRUE(Open<RewardUI>().empty()) << "not before the video";
  WatchVideo();
  ASSERT_NE(OnlyOpen<RewardUI>(), nullptr);
  EXPECT_EQ(OnlyOpen<RewardUI>()->rewardText->text, "pig video " + DataController::FormatMoney(9000));
  CloseRewardWindows();
  EXPECT_DOUBLE_EQ(DataController::playerInfo.money, 1000 + 9000);
  EXPECT_EQ(SavedPrinting().pigClick, 0);
}

// --- The tap hint ---

TEST_F(PrinterWindowTest, TheTapHintShowsTenSecondsAfterTheLastPrintedCell) {
  SavePrinting(0);
  Start();
  ASSERT_NE(OpenPrinter(), nullptr) << Errors();
  EXPECT_FALSE(screen->CilckTip->ActiveSelf());
  Run(9);
  EXPECT_FALSE(screen->CilckTip->ActiveSelf());
  TapPad();
  // 18 s have passed since the screen opened but only 9 since the tap. A wait counted from the
  // opening would already show the hint here.
  Run(9);
  EXPECT_FALSE(screen->CilckTip->ActiveSelf()) << "the print started the wait again";
  Run(1.2f);
  EXPECT_TRUE(screen->CilckTip->ActiveSelf());
  TapPad();
  EXPECT_FALSE(screen->CilckTip->ActiveSelf()) << "hidden at once by the next cell";
}

// --- The gallery ---

TEST_F(PrinterWindowTest, TheGalleryShowsEveryFinishedPictureInPrinterOrderOnceEach) {
  Printer(0).SetPrintedCount(2);
  Printer(1).SetPrintedCount(1);
  // The count is higher than the number of pictures, so the gallery has to limit it to the set: 2
  // + 1 + 1 gives four entries, not six.
  Printer(2).SetPrintedCount(3);  // the last printer printed its one picture three times
  SavePrinting(2);
  Start();
  ASSERT_NE(OpenPrinter(), nullptr) << Errors();
  ASSERT_TRUE(Pointer().Tap(screen->node().FindDescendant("galleryButton")));
  Frame();
  ASSERT_TRUE(screen->node().Find("galleryPanel")->ActiveSelf());
  std::vector<std::string> sprites;
  for (Node* entry : screen->picParent->Children())
    if (!entry->IsDestroying()) sprites.push_back(entry->GetComponent<engine::Image>()->sprite);
  EXPECT_EQ(sprites, (std::vector<std::string>{"printerPic/printerA_1", "printerPic/printerA_2", "printerPic/printerB_1",
                                               "printerPic/printerC_1"}));
  // Opening it again rebuilds it rather than adding to it.
  screen->AddPic();
  Frame();
  // The frame before this lets the old entries go. Four children then mean the list was replaced,
  // where adding to it would leave eight.
  EXPECT_EQ(screen->picParent->ChildCount(), 4u);
  // A picture tapped is shown large.
  Node* second = screen->picParent->Child(1);
  ASSERT_TRUE(Pointer().Tap(second));
  Frame();
  EXPECT_TRUE(screen->showPicPanel->ActiveSelf());
  EXPECT_EQ(screen->showPicPanelImage->sprite, "printerPic/printerA_2");
}

TEST_F(PrinterWindowTest, AGalleryWithNoFinishedPictureIsEmpty) {
  SavePrinting(0);
  Start();
  ASSERT_NE(OpenPrinter(), nullptr) << Errors();
  screen->AddPic();
  Frame();
  EXPECT_EQ(screen->picParent->ChildCount(), 0u);
}

TEST_F(PrinterWindowTest, AClosedScreenNoLongerListensToPrinting) {
  SavePrinting(0);
  Start();
  ASSERT_NE(OpenPrinter(), nullptr) << Errors();
  // A reference that turns false once the window is destroyed. It is taken before the close
  // because the plain pointer would be left dangling and could not be tested afterwards.
  engine::Ref<AIPrinterUI> closed(screen);
  ASSERT_TRUE(Pointer().Tap(screen->node().FindDescendant("topBar")->FindDescendant("closeButton")));
  Run(1);
  EXPECT_FALSE(closed);
  const int sounds = EffectCount("printer");
  // Raises the three events the screen reacts to. A handler left behind would run on a destroyed
  // window, while the controller, which outlives it, still counts the cell.
  DataController::PrinterTap.Raise();
  DataController::PrinterPictureChanged.Raise();
  DataController::AutoPrintTimeChanged.Raise();
  EXPECT_EQ(EffectCount("printer"), sounds);
  EXPECT_EQ(Printer(0).GetPrintProgress(), 1) << "the controller still prints";
  EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace printertest
