// The economy rules: player level, prices, tap money, the money text, offline earnings and the
// move to the next printer. Curves come from the small configuration of GameTestSupport.h:
// levels 100 + 50k, tap costs 10 + 2(L-1), upgrades 1000 + 100n, tap money 10 + 5(level-1).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "Data/GameConstants.h"
#include "game/GameTestSupport.h"

namespace gc = GameConstants;
using DC = DataController;

namespace {

class EconomyTest : public testsupport::GameStateTest {
 protected:
  ExpData& Curve() { return GameSettings::Active().expdata; }
  // Experience at which the small curve's level L begins.
  static float ExpAtLevel(int level) {
    int k = level - 1;
    return 100.0f * k + 25.0f * k * (k - 1);
  }
  void SaveQuitTime(DC::TimePoint time) { DC::Save(std::string(gc::kQuitTimeKey), DC::FormatUniversalTime(time)); }
};

TEST_F(EconomyTest, PlayerLevelAndRemainderFromExperience) {
  struct Case {
    float exp;
    int level;
    float remainder;
  };
  for (const Case& c : {Case{0, 1, 0}, Case{99, 1, 99}, Case{100, 2, 0}, Case{249, 2, 149}, Case{250, 3, 0},
                        Case{251.5f, 3, 1.5f}}) {
    DC::playerInfo.exp = c.exp;
    EXPECT_EQ(DC::PlayerLevel(), c.level) << c.exp;
    EXPECT_EQ(DC::levelExpRemainder, c.remainder) << c.exp;
  }
}

TEST_F(EconomyTest, PlayerLevelCountsHugeTotalsWithoutStalling) {
  // On a flat curve single precision cannot take 100 off 1e10; the level must still be right.
  Curve().LevelExpAdd = 0;
  DC::playerInfo.exp = 1e10f;
  EXPECT_EQ(DC::PlayerLevel(), 100000001);
  EXPECT_EQ(DC::levelExpRemainder, 0.0f);

  // On a rising curve the level is the last one whose start is within the total.
  Curve().LevelExpAdd = 50;
  DC::playerInfo.exp = 1e12f;
  const int level = DC::PlayerLevel();
  const double k = level - 1;
  const double start = 100 * k + 25 * k * (k - 1);
  EXPECT_LE(start, 1e12);
  EXPECT_GT(start + 100 + 50 * k, 1e12);
  EXPECT_GE(DC::levelExpRemainder, 0.0f);
  EXPECT_LT(DC::levelExpRemainder, 100 + 50 * k);
}

TEST_F(EconomyTest, ExpTapCostAddsTheHighLevelTermFromLevel11) {
  struct Case {
    int level;
    double cost;
  };
  for (const Case& c : {Case{1, 10}, Case{2, 12}, Case{10, 28}, Case{11, 30 + 800}, Case{12, 32 + 1600}}) {
    DC::playerInfo.exp = ExpAtLevel(c.level);
    ASSERT_EQ(DC::PlayerLevel(), c.level);
    EXPECT_EQ(DC::ExpTapCost(), c.cost) << "level " << c.level;
  }
}

TEST_F(EconomyTest, ExpTapCostStaysPositiveBeyondTheIntRangeOfItsTerm) {
  Curve() = {1, 0, 1, 0, 10, 2, 1000, 100};
  DC::playerInfo.exp = 3000000;  // level 3000001: 800 x level no longer fits 32 bits
  ASSERT_EQ(DC::PlayerLevel(), 3000001);
  EXPECT_NEAR(DC::ExpTapCost(), 10.0 + 2.0 * 3000000 + (3000001.0 * 800 - 8000), 1e3);
}

TEST_F(EconomyTest, ExpUpgradeCostTerms) {
  struct Case {
    int expLevel;
    double cost;
  };
  for (const Case& c : {Case{0, 1000}, Case{10, 2000}, Case{11, 1000 + 1100 + 100000},
                        Case{100, 1000 + 10000 + (100.0 * 100000 - 1000000)}, Case{101, 1000 + 10100 + 1000000},
                        // Past expLevel 2147 the term leaves the 32-bit range; the price must keep rising.
                        Case{3000, 1000 + 300000 + (3000.0 * 1000000 - 100000000)}}) {
    DC::playerInfo.expLevel = c.expLevel;
    EXPECT_NEAR(DC::ExpUpgradeCost(), c.cost, c.cost * 1e-7) << "expLevel " << c.expLevel;
  }
}

TEST_F(EconomyTest, CanExpTapNeedsTheStoryAndTheMoney) {
  struct Case {
    int plot, step;
    double money;
    bool allowed;
  };
  // At level 1 a tap costs 10.
  for (const Case& c : {Case{5, 4, 1e9, false}, Case{4, 9, 1e9, false}, Case{5, 5, 1e9, true}, Case{6, 0, 1e9, true},
                        Case{6, 0, 10, true}, Case{6, 0, 9.99, false}, Case{20, 3, 0, false}}) {
    DC::playerInfo.currentPlot = c.plot;
    DC::playerInfo.currentPlotStep = c.step;
    DC::playerInfo.money = c.money;
    EXPECT_EQ(DC::CanExpTap(), c.allowed) << c.plot << "/" << c.step << " money " << c.money;
  }
}

TEST_F(EconomyTest, MoneyPerTapWithBonusesAndTripleMoney) {
  EXPECT_EQ(DC::BaseTapMoney(), 10.0f);
  EXPECT_EQ(DC::MoneyPerTap(), 10.0f);
  for (int seconds : {0, -5}) {
    DC::tripleMoneySeconds = seconds;
    EXPECT_EQ(DC::MoneyPerTap(), 10.0f) << seconds;
  }
  DC::tripleMoneySeconds = 1;
  EXPECT_EQ(DC::MoneyPerTap(), 30.0f);

  DC::tripleMoneySeconds = 0;
  DC::makeMoneyInfo.level = 3;
  DC::makeMoneyInfo.carAddIncome = 0.25f;
  DC::makeMoneyInfo.secClickIncome = 0.25f;
  DC::playerInfo.sceneAddIncome = 0.5f;
  EXPECT_EQ(DC::TapBonus(), 1.0f);
  EXPECT_EQ(DC::MoneyPerTap(), 2.0f * 20.0f);
}

TEST_F(EconomyTest, BaseTapMoneyStaysPositiveAtLevelsBeyondTheIntRange) {
  DC::makeMoneyInfo.level = 500000000;  // 10 + 5 x 499999999 does not fit 32 bits
  EXPECT_NEAR(DC::BaseTapMoney(), 2500000005.0, 1e3);
}

TEST_F(EconomyTest, MoneyLevelUpCost) {
  DC::makeMoneyInfo.level = 1;
  EXPECT_EQ(DC::MoneyLevelUpCost(), 210.0);
  DC::makeMoneyInfo.level = 2;
  EXPECT_EQ(DC::MoneyLevelUpCost(), 340.0);
  DC::makeMoneyInfo.level = 300000000;  // the term 100 + 10 x level leaves the int range
  EXPECT_DOUBLE_EQ(DC::MoneyLevelUpCost(), 100.0 + 3e8 * 3000000100.0);
}

TEST_F(EconomyTest, MoneyOperationsChangeMoneyAndAnnounceIt) {
  int changes = 0;
  DC::MoneyChanged.Add([&] { ++changes; });
  DC::AddMoney(250.5);
  EXPECT_EQ(DC::playerInfo.money, 1250.5);
  DC::SpendMoney(2000);  // callers check the balance; the operation does not
  EXPECT_EQ(DC::playerInfo.money, -749.5);
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(store->Has(std::string(gc::kPlayerInfoKey)));
}

TEST_F(EconomyTest, FormatMoneyGroupsTheExponentByFourDigits) {
  struct Case {
    double amount;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},           {0.5, "0.5"},          {0.001, "0"},          {-0.001, "0"},
      {100, "100"},       {1000.5, "1000.5"},    {9999, "9999"},        {10000, "1U0"},
      {50000, "5U0"},     {1234567, "123.46U0"}, {12345678, "1234.57U0"}, {-20000, "-2U0"},
      {1e8, "1U1"},       {123456789012.0, "1234.57U1"}, {1e12, "1U2"}, {1e36, "1U8"},
      {1e39, "1000U8"},   {1e40, "1U8"},         {1e44, "1U8"},         {99999.9999, "10U0"},
  };
  for (const Case& c : cases) EXPECT_EQ(DC::FormatMoney(c.amount), c.text) << c.amount;
}

TEST_F(EconomyTest, FormatMoneyAppendsTheSuffix) {
  Texts::LoadFiles({{"a.json", R"({"money.suffix": "元", "money.unit.1e4": "万"})"}});
  DC::LoadAll();  // takes the units of the texts now loaded
  EXPECT_EQ(DC::FormatMoney(50000), "5万元");
  EXPECT_EQ(DC::FormatMoney(3), "3元");
}

TEST_F(EconomyTest, AnExperienceTapWithoutLevelChangeAnnouncesMoneyThenExperienceAndSavesNothing) {
  std::vector<std::string> order;
  DC::MoneyChanged.Add([&] { order.push_back("MoneyChanged"); });
  DC::ExpChanged.Add([&] { order.push_back("ExpChanged"); });
  DC::LevelUp.Add([&] { order.push_back("LevelUp"); });
  DC::toastHook = [&](const std::string& text) { order.push_back("toast " + text); };
  DC::playerInfo.currentPlot = 6;
  DC::playerInfo.expLevel = 2;        // 1 + 0.5 x 2 = 2 experience per tap
  DC::playerInfo.doubleExpLevel = 3;  // times 3

  DC::DoExpTap();

  EXPECT_EQ(order, (std::vector<std::string>{"MoneyChanged", "ExpChanged"}));
  EXPECT_EQ(DC::playerInfo.exp, 6.0f);
  EXPECT_EQ(DC::playerInfo.money, 990.0);
  EXPECT_TRUE(audio.groups.empty());
  EXPECT_FALSE(store->Has(std::string(gc::kPlayerInfoKey)));
}

TEST_F(EconomyTest, AnExperienceTapThatRaisesTheLevelAlsoAnnouncesItShowsAToastPlaysAndSaves) {
  std::vector<std::string> order;
  DC::MoneyChanged.Add([&] { order.push_back("MoneyChanged"); });
  DC::ExpChanged.Add([&] { order.push_back("ExpChanged"); });
  DC::LevelUp.Add([&] { order.push_back("LevelUp"); });
  DC::toastHook = [&](const std::string& text) { order.push_back("toast " + text); };
  DC::playerInfo.currentPlot = 6;
  DC::playerInfo.exp = 99.5f;

  DC::DoExpTap();

  EXPECT_EQ(order, (std::vector<std::string>{"MoneyChanged", "ExpChanged", "LevelUp", "toast level 2!"}));
  EXPECT_EQ(audio.groups, (std::vector<std::string>{"levelup"}));
  StartProcess();
  EXPECT_EQ(DC::playerInfo.exp, 100.5f);
  EXPECT_EQ(DC::playerInfo.money, 990.0);
}

TEST_F(EconomyTest, OfflineEarningsPayATenthOfTheHouseIncomeForAtMostTwelveHours) {
  struct Case {
    double secondsAway;
    double houseIncome;
    int amount;
  };
  const Case cases[] = {
      {3600, 10, 3600},
      {13 * 3600, 10, 43200},            // capped at twelve hours
      {-3600, 10, 0},                    // quit time in the future: the clock was moved back
      {90, 0.15, 1},                     // 1.35, rounded down
      {12 * 3600, 1e9, INT_MAX},         // 4.32e12 does not fit an int; it must not wrap negative
      {12 * 3600, 1e300, INT_MAX},       // beyond single precision
      {3600, -5, 0},                     // a negative income is never a loss
  };
  for (const Case& c : cases) {
    SaveQuitTime(now - std::chrono::seconds(static_cast<long long>(c.secondsAway)));
    StartProcess();
    DC::makeMoneyInfo.houseAddIncome = c.houseIncome;
    EXPECT_EQ(DC::ComputeOfflineEarnings(), c.amount) << c.secondsAway << " s at " << c.houseIncome;
    DC::PayOfflineEarnings(0);  // collected: nothing carries over to the next case
  }
}

TEST_F(EconomyTest, OfflineEarningsArePaidOncePerProcess) {
  SaveQuitTime(now - std::chrono::hours(1));
  DC::makeMoneyInfo.houseAddIncome = 10;
  EXPECT_EQ(DC::ComputeOfflineEarnings(), 3600);
  const double before = DC::playerInfo.money;
  DC::PayOfflineEarnings(3600);
  EXPECT_DOUBLE_EQ(DC::playerInfo.money, before + 3600);
  // A pause and resume in the same run saves a new quit time; nothing more is paid.
  SaveQuitTime(now - std::chrono::hours(2));
  EXPECT_EQ(DC::ComputeOfflineEarnings(), 0);
  StartProcess();
  DC::makeMoneyInfo.houseAddIncome = 10;
  EXPECT_EQ(DC::ComputeOfflineEarnings(), 7200);
}

TEST_F(EconomyTest, OfflineEarningsNotCollectedAreHandedOutAgainNeverTwice) {
  SaveQuitTime(now - std::chrono::hours(1));
  DC::makeMoneyInfo.houseAddIncome = 10;
  EXPECT_EQ(DC::ComputeOfflineEarnings(), 3600);
  // No window could show them: the next ask in the same run gets them again.
  DC::ReturnUnpaidOfflineEarnings();
  EXPECT_EQ(DC::ComputeOfflineEarnings(), 3600);
  // The game is killed before the player collects (no pause, so no new quit time): the next
  // run pays the same amount, not the same absence twice.
  StartProcess();
  DC::makeMoneyInfo.houseAddIncome = 10;
  EXPECT_EQ(DC::ComputeOfflineEarnings(), 3600);
  // Closed an hour more without collecting: both absences, once each.
  SaveQuitTime(now - std::chrono::hours(1));
  StartProcess();
  DC::makeMoneyInfo.houseAddIncome = 10;
  EXPECT_EQ(DC::ComputeOfflineEarnings(), 7200);
  const double before = DC::playerInfo.money;
  DC::PayOfflineEarnings(7200 * 3);
  EXPECT_DOUBLE_EQ(DC::playerInfo.money, before + 21600);
  StartProcess();
  EXPECT_EQ(DC::ComputeOfflineEarnings(), 0) << "paid: nothing is left";
}

TEST_F(EconomyTest, OfflineEarningsWithoutAReadableQuitTimePayNothing) {
  DC::makeMoneyInfo.houseAddIncome = 10;
  EXPECT_EQ(DC::ComputeOfflineEarnings(), 0);  // never paused

  DC::Save(std::string(gc::kQuitTimeKey), "yesterday");
  StartProcess();
  DC::makeMoneyInfo.houseAddIncome = 10;
  EXPECT_EQ(DC::ComputeOfflineEarnings(), 0);
  EXPECT_TRUE(engine::Log::Contains(std::string(gc::kQuitTimeKey)));
}

// The clock counts nanoseconds and ends in 2262; a saved quit time may name any year to 9999.
// One far in the future is an absence of no time at all, never twelve hours.
TEST_F(EconomyTest, OfflineEarningsForAQuitTimeFarInTheFuturePayNothing) {
  for (const char* quit : {"2262-04-12 00:00:00", "3000-01-01 00:00:00", "7000-06-15 12:00:00", "9999-12-31 23:59:59"}) {
    DC::Save(std::string(gc::kQuitTimeKey), quit);
    StartProcess();
    DC::makeMoneyInfo.houseAddIncome = 10;
    EXPECT_EQ(DC::ComputeOfflineEarnings(), 0) << quit;
  }
  // And one far in the past is the longest absence.
  DC::Save(std::string(gc::kQuitTimeKey), "0001-01-01 00:00:00");
  StartProcess();
  DC::makeMoneyInfo.houseAddIncome = 10;
  EXPECT_EQ(DC::ComputeOfflineEarnings(), 43200);
}

class PrinterAdvanceTest : public EconomyTest {
 protected:
  const std::vector<PrintData>& Printers() { return GameSettings::Active().printData; }
  // Raises PrinterPictureChanged; remembers the printer index saved when it was raised.
  void Advance() {
    savedIndexWhenRaised = -99;
    auto subscription = DC::PrinterPictureChanged.Subscribe([&] {
      auto saved = store->LoadRecord(std::string(gc::kPrintInfoKey));
      savedIndexWhenRaised = saved ? (*saved)["printerIndex"].get<int>() : -100;
    });
    DC::AdvancePrinter();
  }
  int savedIndexWhenRaised = -99;
};

TEST_F(PrinterAdvanceTest, APictureIsCountedAndTheProgressReset) {
  Printers()[0].SetPrintProgress(9);
  Advance();
  EXPECT_EQ(Printers()[0].GetPrintedCount(), 1);
  EXPECT_EQ(Printers()[0].GetPrintProgress(), 0);
  EXPECT_EQ(DC::printInfo.printerIndex, 0);  // one of its two pictures left
  EXPECT_EQ(savedIndexWhenRaised, 0);        // saved before the event
}

TEST_F(PrinterAdvanceTest, AFinishedPrinterHandsOverToTheFirstRowWithPicturesLeft) {
  Printers()[0].SetPrintedCount(1);
  Advance();
  EXPECT_EQ(DC::printInfo.printerIndex, 1);
  EXPECT_EQ(savedIndexWhenRaised, 1);

  // The search starts at the first row, whatever the current one.
  Printers()[0].SetPrintedCount(0);
  Advance();  // printer 1 has its only picture now
  EXPECT_EQ(DC::printInfo.printerIndex, 0);
}

TEST_F(PrinterAdvanceTest, AMiddlePrinterFinishingLastLeavesNoPrinter) {
  Printers()[0].SetPrintedCount(2);
  Printers()[2].SetPrintedCount(1);
  DC::printInfo.printerIndex = 1;
  Advance();
  EXPECT_EQ(DC::printInfo.printerIndex, -1);
  EXPECT_EQ(savedIndexWhenRaised, -1);
  EXPECT_EQ(DC::CurrentPrinter(), nullptr);
}

TEST_F(PrinterAdvanceTest, TheLastPrinterKeepsPrintingBeyondItsPictures) {
  DC::printInfo.printerIndex = 2;
  Printers()[2].SetPrintedCount(1);
  Advance();
  EXPECT_EQ(DC::printInfo.printerIndex, 2);
  EXPECT_EQ(Printers()[2].GetPrintedCount(), 2);
}

TEST_F(PrinterAdvanceTest, NoCurrentPrinterBooksNothing) {
  DC::printInfo.printerIndex = 7;  // a save from a configuration with more printers
  EXPECT_EQ(DC::CurrentPrinter(), nullptr);
  Advance();
  EXPECT_EQ(savedIndexWhenRaised, -99);
  for (const auto& printer : Printers()) EXPECT_EQ(printer.GetPrintedCount(), 0);
}

}  // namespace
