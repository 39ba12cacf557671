// The save layer: fresh defaults, what survives a kill and what only a save keeps, flags,
// today's online seconds and the run-time values.
#include <gtest/gtest.h>

#include "Data/GameConstants.h"
#include "game/GameTestSupport.h"

namespace gc = GameConstants;
using DC = DataController;

namespace {

// Checks which parts of DataController's static state reach the store and which live only in
// memory. The tests change the static records, then call StartProcess, which stands for a kill and
// a new start: what was not written is gone afterwards. SaveAll writes the records, while flags,
// printer counters and the two toggles write themselves. The fixture's store and today can be read
// or set directly, so a test can look at the keys or move to another day. The time and date text
// tests at the end need no fixture.
class DataControllerTest : public testsupport::GameStateTest {};

TEST_F(DataControllerTest, AnEmptyStoreStartsAFreshGame) {
  EXPECT_EQ(DC::playerInfo.money, 1000.0);
  EXPECT_EQ(DC::playerInfo.doubleExpLevel, 1);
  EXPECT_EQ(DC::playerInfo.doubleMoneyLevel, 1);
  EXPECT_EQ(DC::playerInfo.exp, 0.0f);
  EXPECT_EQ(DC::playerInfo.expLevel, 0);
  EXPECT_EQ(DC::playerInfo.autoExpLevel, 0);
  EXPECT_EQ(DC::playerInfo.currentPlot, 0);
  EXPECT_EQ(DC::playerInfo.currentPlotStep, 0);
  EXPECT_EQ(DC::makeMoneyInfo, MakeMoneyInfo(1));
  EXPECT_TRUE(DC::setting.isMusicOn);
  EXPECT_TRUE(DC::setting.isAudioOn);
  EXPECT_EQ(DC::printInfo, AIPrintInfo());
  EXPECT_EQ(DC::todayOnlineSeconds, 0.0f);
  EXPECT_EQ(DC::tripleMoneySeconds, 0);
  EXPECT_FALSE(DC::isChallengeRunning);
  ASSERT_NE(DC::CurrentPrinter(), nullptr);
  EXPECT_EQ(DC::CurrentPrinter()->printerID, "printerA");
}

// Each record gets at least one value that differs from its default, because a field left alone
// would compare equal after the restart even if it had never been saved.
TEST_F(DataControllerTest, SaveAllWritesEachRecordUnderItsKeyAndTheyLoadBack) {
  DC::playerInfo.exp = 321.5f;
  DC::playerInfo.currentPlot = 4;
  DC::makeMoneyInfo.level = 17;
  DC::makeMoneyInfo.houseAddIncome = 33.25;
  DC::setting.isMusicOn = false;
  DC::printInfo = {120.0f, 2, 9};
  DC::todayOnlineSeconds = 61.2f;
  DC::SaveAll();

  EXPECT_TRUE(store->Has(std::string(gc::kPlayerInfoKey)));
  EXPECT_TRUE(store->Has(std::string(gc::kSettingKey)));
  EXPECT_TRUE(store->Has(std::string(gc::kMakeMoneyInfoKey)));
  EXPECT_TRUE(store->Has(std::string(gc::kPrintInfoKey)));
  // The online seconds have one key per day: the prefix followed by the short date.
  std::string onlineSecondsKey(gc::kOnlineSecondsPrefix);
  onlineSecondsKey += "2024/5/1";
  EXPECT_TRUE(store->Has(onlineSecondsKey));

  // Copies are needed because StartProcess loads over the static records, and comparing those with
  // themselves would prove nothing.
  const PlayerInfo player = DC::playerInfo;
  const MakeMoneyInfo money = DC::makeMoneyInfo;
  StartProcess();
  EXPECT_EQ(DC::playerInfo, player);
  EXPECT_EQ(DC::makeMoneyInfo, money);
  EXPECT_FALSE(DC::setting.isMusicOn);
  EXPECT_TRUE(DC::setting.isAudioOn);
  EXPECT_EQ(DC::printInfo, (AIPrintInfo{120.0f, 2, 9}));
  EXPECT_EQ(DC::todayOnlineSeconds, 61.2f);
}

// The second round ends at 1500 and not 2000, so the tap lost in the first round does not come
// back later.
TEST_F(DataControllerTest, TapMoneyIsLostByAKillAndKeptByAPause) {
  DC::AddMoney(500.0);  // an ordinary tap: memory only
  StartProcess();        // killed without a pause
  EXPECT_EQ(DC::playerInfo.money, 1000.0);

  DC::AddMoney(500.0);
  DC::SaveAll();  // the pause
  StartProcess();
  EXPECT_EQ(DC::playerInfo.money, 1500.0);
}

// SetPrintProgress writes straight to the store, while pigClick is a plain field of printInfo that
// waits for SaveAll. A kill between the two keeps the cell and loses the count.
TEST_F(DataControllerTest, APrintedCellSurvivesAKillButItsPiggyBankCountNeedsASave) {
  const PrintData& printer = *DC::CurrentPrinter();
  printer.SetPrintProgress(printer.GetPrintProgress() + 1);
  DC::printInfo.pigClick += 1;

  StartProcess();
  EXPECT_EQ(DC::CurrentPrinter()->GetPrintProgress(), 1);
  EXPECT_EQ(DC::printInfo.pigClick, 0);
}

// The writes are crossed, a count on one printer and progress on the other. A key that left out
// the printer's id or the suffix would show up in one of the two counters expected to be 0.
TEST_F(DataControllerTest, PerPrinterCountersUseTheirOwnKeys) {
  const auto& printers = GameSettings::Active().printData;
  printers[0].SetPrintedCount(3);
  printers[1].SetPrintProgress(5);
  EXPECT_EQ(printers[0].GetPrintedCount(), 3);
  EXPECT_EQ(printers[0].GetPrintProgress(), 0);
  EXPECT_EQ(printers[1].GetPrintedCount(), 0);
  EXPECT_EQ(printers[1].GetPrintProgress(), 5);
  // The default of -1 is no possible counter, so a missing key cannot pass for a stored value.
  EXPECT_EQ(store->Load(std::string("printerA") + std::string(gc::kPrintedCountSuffix), -1), 3);
  EXPECT_EQ(store->Load(std::string("printerB") + std::string(gc::kPrintProgressSuffix), -1), 5);
}

// SetFlag needs no SaveAll to outlive a restart. The id alone identifies a flag, so two items with
// equal ids are both marked as soon as one of them is.
TEST_F(DataControllerTest, FlagsAreStoredAtOnceAndEqualIdsShareOneFlag) {
  EXPECT_FALSE(DC::GetFlag("shared"));
  // A car and a house that were given the same id.
  DC::SetFlag("shared");
  StartProcess();
  EXPECT_TRUE(DC::GetFlag("shared"));
  EXPECT_FALSE(DC::GetFlag("other"));
}

// The same key is read twice with different defaults and yields each in turn, so a load does not
// store the default it hands back.
TEST_F(DataControllerTest, LoadOfPlainValuesYieldsTheDefaultWhenNothingIsStored) {
  EXPECT_EQ(DC::Load("house1_level", 1), 1);
  EXPECT_EQ(DC::Load("f", 2.5f), 2.5f);
  EXPECT_EQ(DC::Load("text", ""), "");
  EXPECT_EQ(DC::Load("text", "cloth1"), "cloth1");
  DC::Save("house1_level", 4);
  DC::Save("text", "bed1");
  EXPECT_EQ(DC::Load("house1_level", 1), 4);
  EXPECT_EQ(DC::Load("text", ""), "bed1");
}

// The day is looked up both when saving and when loading. Traced: 30 goes under the first day, the
// second day finds nothing and gives 0, the first day gives 30 again, and 30 + 10 = 40 goes under
// the second day while the first day's record stays at 30.
TEST_F(DataControllerTest, OnlineSecondsBelongToTheDayOnWhichTheyAreSaved) {
  DC::todayOnlineSeconds = 30.0f;
  DC::SaveAll();

  // Started again the next day: a new count.
  today = "2024/5/2";
  StartProcess();
  EXPECT_EQ(DC::todayOnlineSeconds, 0.0f);

  // Started again on the first day: that day's count.
  today = "2024/5/1";
  StartProcess();
  EXPECT_EQ(DC::todayOnlineSeconds, 30.0f);

  // Left running across midnight: the running count is saved under the new day.
  DC::todayOnlineSeconds += 10.0f;
  today = "2024/5/2";
  DC::SaveAll();
  StartProcess();
  EXPECT_EQ(DC::todayOnlineSeconds, 40.0f);
  std::string firstDay(gc::kOnlineSecondsPrefix);
  firstDay += "2024/5/1";
  EXPECT_EQ(store->Load(firstDay, -1.0f), 30.0f);
}

// Neither value is restored by a load. LoadAll has to reset them itself, because statics keep
// their values when it is called again within one process.
TEST_F(DataControllerTest, RunTimeValuesStartFromZeroWhateverWasLeft) {
  DC::tripleMoneySeconds = 150;
  DC::isChallengeRunning = true;
  DC::SaveAll();
  DC::LoadAll();
  EXPECT_EQ(DC::tripleMoneySeconds, 0);
  EXPECT_FALSE(DC::isChallengeRunning);
  DC::tripleMoneySeconds = 150;
  StartProcess();
  EXPECT_EQ(DC::tripleMoneySeconds, 0);
}

// Music is toggled in two separate runs, so the second toggle starts from the loaded setting.
// Audio is toggled once, which shows that neither switch disturbs the other.
TEST_F(DataControllerTest, TogglesFlipTheSettingAndSaveIt) {
  DC::ToggleMusic();
  StartProcess();
  EXPECT_FALSE(DC::setting.isMusicOn);
  EXPECT_TRUE(DC::setting.isAudioOn);
  DC::ToggleAudio();
  DC::ToggleMusic();
  StartProcess();
  EXPECT_TRUE(DC::setting.isMusicOn);
  EXPECT_FALSE(DC::setting.isAudioOn);
}

// Without a store, writes are dropped and reads give the caller's default. The fixture still holds
// the detached store, so the last check can show that SaveAll did not reach it.
TEST_F(DataControllerTest, WithoutAStoreNothingIsSavedAndLoadsYieldDefaults) {
  DC::SetStore(nullptr);
  DC::SetFlag("car1");
  DC::SaveAll();
  EXPECT_FALSE(DC::GetFlag("car1"));
  EXPECT_EQ(DC::Load("n", 7), 7);
  DC::LoadAll();
  EXPECT_EQ(DC::playerInfo.money, 1000.0);
  EXPECT_FALSE(store->Has(std::string(gc::kPlayerInfoKey)));
}

TEST(UniversalTimeTest, WritesAFixedPatternAndReadsItBack) {
  auto time = testsupport::Utc(2024, 3, 9, 7, 5, 3);
  EXPECT_EQ(DC::FormatUniversalTime(time), "2024-03-09 07:05:03");
  EXPECT_EQ(DC::ParseUniversalTime("2024-03-09 07:05:03"), time);
  // Parts of a second are dropped, not rounded: 999 ms more still prints 03, not 04.
  EXPECT_EQ(DC::FormatUniversalTime(time + std::chrono::milliseconds(999)), "2024-03-09 07:05:03");
}

// The parsed time counts whole seconds, so the year 9999 fits. A 64-bit count of nanoseconds would
// end in 2262.
TEST(UniversalTimeTest, ReadsYearsBeyondTheClocksRange) {
  const auto read = DC::ParseUniversalTime("9999-12-31 23:59:59");
  ASSERT_TRUE(read);
  // 2932896 days from 1970-01-01 to 9999-12-31, and the last second of that day.
  EXPECT_EQ(read->time_since_epoch().count(), 2932896LL * 86400 + 86399);
}

// The texts cover missing parts, a month, day or hour out of range, wrong separators, a letter in
// place of a digit and trailing characters. In the last one a lenient number reader would accept
// "-9" as the day.
TEST(UniversalTimeTest, RejectsTextsThatAreNotATime) {
  for (const char* text : {"", "2024-03-09", "2024-13-01 00:00:00", "2024-02-30 00:00:00", "2024-03-09 24:00:00",
                           "2024/03/09 07:05:03", "2024-03-09T07:05:03", "x024-03-09 07:05:03",
                           "2024-03-09 07:05:03Z", "2024-03--9 07:05:03"})
    EXPECT_FALSE(DC::ParseUniversalTime(text)) << text;
}

// Keys that belong to a day end in this form, so padding it to 2024/05/01 would miss the records
// already stored.
TEST(ShortDateTest, HasNoLeadingZeros) {
  EXPECT_EQ(DC::ShortDateText(2024, 5, 1), "2024/5/1");
  EXPECT_EQ(DC::ShortDateText(2024, 12, 31), "2024/12/31");
}

}  // namespace
