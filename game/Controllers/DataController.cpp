/*
 * Keeps the player's progress in one static Memory object, exposes it through references, and ties
 * it to the save store, the settings curves and the clock. SetStore has to come before LoadAll,
 * because without a store every load returns its fallback. Prices and incomes are computed afresh
 * from the records and GameSettings at each call; money and experience changes update the record
 * first and then raise their event. Writes that belong together share a SaveBatch. Offline
 * earnings go through two steps: computed and stored as unpaid, then paid and cleared.
 */
#include "Controllers/DataController.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <new>

#include "Data/GameConstants.h"
#include "Data/GameSettings.h"
#include "Data/Texts.h"
#include "Data/UpgradeLimits.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"

namespace gc = GameConstants;

// Everything the class holds, in one object: ResetForTests builds it anew. Until LoadAll runs the
// records are zero, as when the class is first used.
struct DataController::Memory {
  engine::Event<> expChanged;
  engine::Event<> moneyChanged;
  engine::Event<> expTap;
  engine::Event<> moneyTap;
  engine::Event<> challengeTap;
  engine::Event<> printerTap;
  engine::Event<> printerPictureChanged;
  engine::Event<> autoPrintTimeChanged;
  engine::Event<> printerSelected;
  engine::Event<> secondTick;
  engine::Event<> staffChanged;
  engine::Event<> clothChanged;
  engine::Event<> sceneChanged;
  engine::Event<> challengeFinished;
  engine::Event<> itemReturned;
  engine::Event<int> exceptionFound;
  engine::Event<> levelUp;
  engine::Event<> tapIncomeChanged;
  engine::Event<> shopClosed;
  float todayOnlineSeconds = 0;
  Setting setting{false, false};
  PlayerInfo playerInfo{0.0, 0, 0};
  // Experience gained inside the current level. PlayerLevel writes it as a side effect, so it is
  // as fresh as the last call to that method.
  float levelExpRemainder = 0;
  MakeMoneyInfo makeMoneyInfo{0};
  AIPrintInfo printInfo;
  int tripleMoneySeconds = 0;
  bool isChallengeRunning = false;
  // Indexed by powers of 10,000: entry 0 stands for 10^4, entry 8 for 10^36. FormatMoney relies on
  // this order.
  std::array<std::string, 9> numberUnits;
  std::function<void(const std::string&)> toastHook;
  // Set by ComputeOfflineEarnings so that one absence is looked at once;
  // ReturnUnpaidOfflineEarnings clears it to allow another look.
  bool offlineChecked = false;
  // Borrowed, not owned: nothing here deletes it, so the store must outlive its use or be replaced
  // through SetStore.
  engine::SaveStore* store = nullptr;
  bool reportedNoStore = false;
  Clock gameClock;
};

namespace {
DataController::Memory memory;
}  // namespace

// References into memory, bound before any code runs (they are constant-initialised), so they
// stay valid across ResetForTests, which builds memory anew in place.
engine::Event<>& DataController::ExpChanged = memory.expChanged;
engine::Event<>& DataController::MoneyChanged = memory.moneyChanged;
engine::Event<>& DataController::ExpTap = memory.expTap;
engine::Event<>& DataController::MoneyTap = memory.moneyTap;
engine::Event<>& DataController::ChallengeTap = memory.challengeTap;
engine::Event<>& DataController::PrinterTap = memory.printerTap;
engine::Event<>& DataController::PrinterPictureChanged = memory.printerPictureChanged;
engine::Event<>& DataController::AutoPrintTimeChanged = memory.autoPrintTimeChanged;
engine::Event<>& DataController::PrinterSelected = memory.printerSelected;
engine::Event<>& DataController::SecondTick = memory.secondTick;
engine::Event<>& DataController::StaffChanged = memory.staffChanged;
engine::Event<>& DataController::ClothChanged = memory.clothChanged;
engine::Event<>& DataController::SceneChanged = memory.sceneChanged;
engine::Event<>& DataController::ChallengeFinished = memory.challengeFinished;
engine::Event<>& DataController::ItemReturned = memory.itemReturned;
engine::Event<int>& DataController::ExceptionFound = memory.exceptionFound;
engine::Event<>& DataController::LevelUp = memory.levelUp;
engine::Event<>& DataController::TapIncomeChanged = memory.tapIncomeChanged;
engine::Event<>& DataController::ShopClosed = memory.shopClosed;
float& DataController::todayOnlineSeconds = memory.todayOnlineSeconds;
Setting& DataController::setting = memory.setting;
PlayerInfo& DataController::playerInfo = memory.playerInfo;
float& DataController::levelExpRemainder = memory.levelExpRemainder;
MakeMoneyInfo& DataController::makeMoneyInfo = memory.makeMoneyInfo;
AIPrintInfo& DataController::printInfo = memory.printInfo;
int& DataController::tripleMoneySeconds = memory.tripleMoneySeconds;
bool& DataController::isChallengeRunning = memory.isChallengeRunning;
std::array<std::string, 9>& DataController::numberUnits = memory.numberUnits;
std::function<void(const std::string&)>& DataController::toastHook = memory.toastHook;
bool& DataController::offlineChecked = memory.offlineChecked;

namespace {

// Saves and loads reach the store through here, so a missing store is reported once rather than at
// each call. Callers must handle null.
engine::SaveStore* StoreOrNull() {
  if (!memory.store && !memory.reportedNoStore) {
    memory.reportedNoStore = true;
    engine::Log::Error("save: no save store set; nothing is saved or loaded");
  }
  return memory.store;
}

std::string Key(std::string_view text) { return std::string(text); }

// Reads a whole record, or returns the fallback when there is no store or nothing saved under the
// key. A new record type needs a static FromJson that takes the fallback for its bad fields and
// lists each of them in problems; an empty list means the record was read in full.
template <typename Record>
Record LoadRecord(const std::string& key, const Record& fallback) {
  engine::SaveStore* s = StoreOrNull();
  if (!s) return fallback;
  std::optional<nlohmann::ordered_json> stored = s->LoadRecord(key);
  if (!stored) return fallback;
  std::vector<std::string> problems;
  Record record = Record::FromJson(*stored, fallback, &problems);
  if (problems.empty()) return record;
  // Only the unusable fields start from their defaults; the next save writes the record with
  // them and every other field as it was. The record as it was saved is kept aside, so the old
  // values can still be recovered.
  constexpr size_t kNamed = 3;
  // Names at most three problems to keep the message short: five of them read "a; b; c; and 2
  // more".
  std::string text;
  for (size_t i = 0; i < problems.size() && i < kNamed; ++i) text += (i ? "; " : "") + problems[i];
  if (problems.size() > kNamed) text += "; and " + std::to_string(problems.size() - kNamed) + " more";
  s->CopyAside(key, text);
  engine::Log::Warning("save: record " + key + ": " + text + "; " +
                       (problems.size() == 1 ? "that field starts from its default"
                                             : "those fields start from their defaults") +
                       ", every other field keeps its saved value (the saved record is kept aside)");
  return record;
}

// Exact 10^k for the grouping of the money text, in single precision.
constexpr float kPowersOfTen[4] = {1.0f, 10.0f, 100.0f, 1000.0f};

// Up to two decimals, trailing zeros dropped ("123.46", "5", "0.5").
std::string AmountText(float value) {
  if (std::isnan(value)) return "0";
  if (std::isinf(value)) return value > 0 ? "\u221E" : "-\u221E";
  char buffer[64];
  // The largest float has 39 digits before the point, so with a sign and two decimals it needs 43
  // characters and fits the buffer.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  if (error != std::errc()) return "0";
  std::string text(buffer, end);
  // Zeros are stripped only after a decimal point, so "100.00" becomes "100" and not "1".
  if (auto dot = text.find('.'); dot != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // A small negative such as -0.001 is written "-0.00" and stripped to "-0"; the sign would mean
  // nothing to the player.
  if (text == "-0") text = "0";
  return text;
}

// Levels of an experience total, from the sums of the needs. Only used where single precision
// can no longer count level by level.
void LevelsInClosedForm(double exp, double base, double add, long long& levels, double& rest) {
  // Total experience for the first k levels, whose needs are base, base + add, base + 2 * add and
  // so on. With base 100 and add 50, needed(3) = 300 + 150 = 450, which is 100 + 150 + 200.
  auto needed = [&](double k) { return base * k + add * k * (k - 1) / 2; };
  double k;
  if (add <= 0) {
    // With no growth each level costs the same, and the quadratic below would divide by zero at
    // add = 0.
    k = std::floor(exp / base);
  } else {
    // Solves needed(k) = exp for k. With base 100, add 50 and exp 450, b is 75, the root is 225
    // and k = (225 - 75) / 50 = 3.
    double b = base - add / 2;
    k = std::floor((-b + std::sqrt(b * b + 2 * add * exp)) / add);
  }
  // The cap leaves room for the + 1 in PlayerLevel to fit an int. The two loops after it correct a
  // k that rounding in the square root or division put just beside the right level, so that rest
  // ends up inside one level's need.
  k = std::max(0.0, std::min(k, static_cast<double>(INT_MAX - 1)));
  while (k > 0 && needed(k) > exp) k -= 1;
  while (k < INT_MAX - 1 && needed(k + 1) <= exp) k += 1;
  levels = static_cast<long long>(k);
  rest = exp - needed(k);
}

}  // namespace

// --- Seams ---

void DataController::SetStore(engine::SaveStore* newStore) {
  memory.store = newStore;
  // A new store, or null, earns a fresh error if it turns out to be missing later.
  memory.reportedNoStore = false;
}

engine::SaveStore* DataController::Store() { return memory.store; }

void DataController::SetClock(Clock newClock) { memory.gameClock = std::move(newClock); }

DataController::TimePoint DataController::UtcNow() {
  // Either clock function may be left empty; the system time then takes its place, and the same
  // holds for localDate in TodayText.
  return memory.gameClock.utcNow ? memory.gameClock.utcNow() : std::chrono::system_clock::now();
}

std::string DataController::ShortDateText(int year, int month, int day) {
  return std::to_string(year) + "/" + std::to_string(month) + "/" + std::to_string(day);
}

std::string DataController::TodayText() {
  if (memory.gameClock.localDate) return memory.gameClock.localDate();
  std::time_t now = std::chrono::system_clock::to_time_t(UtcNow());
  std::tm local{};
  // The day follows the device's time zone, while quit times are kept in universal time. The
  // online seconds therefore roll over at the player's own midnight.
  localtime_r(&now, &local);
  return ShortDateText(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::string DataController::FormatUniversalTime(TimePoint time) {
  using namespace std::chrono;
  // floor rounds towards the past even before 1970, so seconds - days is never negative and the
  // clock part stays between 00:00:00 and 23:59:59.
  auto seconds = floor<std::chrono::seconds>(time);
  auto days = floor<std::chrono::days>(seconds);
  year_month_day date(days);
  hh_mm_ss clockTime(seconds - days);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clockTime.hours().count()), static_cast<int>(clockTime.minutes().count()),
                static_cast<int>(clockTime.seconds().count()));
  return buffer;
}

std::optional<std::chrono::sys_seconds> DataController::ParseUniversalTime(std::string_view text) {
  using namespace std::chrono;
  // yyyy-MM-dd HH:mm:ss exactly.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  // from_chars accepts a minus sign and stops at the first character that is not a digit. The end
  // test therefore refuses "1x", and out >= 0 refuses "-1".
  auto number = [&](size_t at, size_t length, int& out) {
    auto [end, error] = std::from_chars(text.data() + at, text.data() + at + length, out);
    return error == std::errc() && end == text.data() + at + length && out >= 0;
  };
  int y, mo, d, h, mi, s;
  if (!number(0, 4, y) || !number(5, 2, mo) || !number(8, 2, d) || !number(11, 2, h) || !number(14, 2, mi) ||
      !number(17, 2, s))
    return std::nullopt;
  year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
  // ok() refuses days the calendar lacks, such as 30 February. The time parts need only upper
  // bounds because number has already refused negatives.
  if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return sys_days(date) + hours(h) + minutes(mi) + seconds(s);
}

void DataController::ResetForTests() {
  // Destroying and rebuilding in the same storage also drops event subscribers, the toast hook,
  // the clock and the store pointer, so a test must set again whatever it needs.
  memory.~Memory();
  new (&memory) Memory();
}

void DataController::FillNumberUnits() {
  for (size_t i = 0; i < numberUnits.size(); ++i) numberUnits[i] = Texts::Get(gc::kMoneyUnitRoles[i]);
}

// --- Save layer ---

void DataController::Save(const std::string& key, bool value) {
  if (auto* s = StoreOrNull()) s->Save(key, value);
}
void DataController::Save(const std::string& key, int value) {
  if (auto* s = StoreOrNull()) s->Save(key, value);
}
void DataController::Save(const std::string& key, float value) {
  if (auto* s = StoreOrNull()) s->Save(key, value);
}
void DataController::Save(const std::string& key, double value) {
  if (auto* s = StoreOrNull()) s->Save(key, value);
}
void DataController::Save(const std::string& key, const std::string& value) {
  if (auto* s = StoreOrNull()) s->Save(key, value);
}
// Without this overload a string literal would pick the bool version, since a pointer converts to
// bool ahead of std::string, and true would be saved instead of the text.
void DataController::Save(const std::string& key, const char* value) { Save(key, std::string(value)); }
void DataController::Save(const std::string& key, const PlayerInfo& value) {
  if (auto* s = StoreOrNull()) s->Save(key, value.ToJson());
}
void DataController::Save(const std::string& key, const MakeMoneyInfo& value) {
  if (auto* s = StoreOrNull()) s->Save(key, value.ToJson());
}
void DataController::Save(const std::string& key, const Setting& value) {
  if (auto* s = StoreOrNull()) s->Save(key, value.ToJson());
}
void DataController::Save(const std::string& key, const AIPrintInfo& value) {
  if (auto* s = StoreOrNull()) s->Save(key, value.ToJson());
}

bool DataController::Load(const std::string& key, bool fallback) {
  auto* s = StoreOrNull();
  return s ? s->Load(key, fallback) : fallback;
}
int DataController::Load(const std::string& key, int fallback) {
  auto* s = StoreOrNull();
  return s ? s->Load(key, fallback) : fallback;
}
float DataController::Load(const std::string& key, float fallback) {
  auto* s = StoreOrNull();
  return s ? s->Load(key, fallback) : fallback;
}
double DataController::Load(const std::string& key, double fallback) {
  auto* s = StoreOrNull();
  return s ? s->Load(key, fallback) : fallback;
}
std::string DataController::Load(const std::string& key, const std::string& fallback) {
  auto* s = StoreOrNull();
  return s ? s->Load(key, fallback) : fallback;
}
// Needed for the same reason as the const char* Save: a literal fallback would otherwise select
// the bool overload.
std::string DataController::Load(const std::string& key, const char* fallback) {
  return Load(key, std::string(fallback));
}
PlayerInfo DataController::Load(const std::string& key, const PlayerInfo& fallback) {
  return LoadRecord(key, fallback);
}
MakeMoneyInfo DataController::Load(const std::string& key, const MakeMoneyInfo& fallback) {
  return LoadRecord(key, fallback);
}
Setting DataController::Load(const std::string& key, const Setting& fallback) { return LoadRecord(key, fallback); }
AIPrintInfo DataController::Load(const std::string& key, const AIPrintInfo& fallback) {
  return LoadRecord(key, fallback);
}

void DataController::SetFlag(const std::string& key) { Save(key, true); }

// A flag that was never set reads as false, so a new flag needs no entry in older saves.
bool DataController::GetFlag(const std::string& key) { return Load(key, false); }

void DataController::SaveAll() {
  engine::SaveStore* s = StoreOrNull();
  if (!s) return;
  // One transaction: a crash in the middle leaves the previous save whole.
  engine::SaveBatch batch(*s);
  Save(Key(gc::kPlayerInfoKey), playerInfo);
  Save(Key(gc::kSettingKey), setting);
  Save(Key(gc::kMakeMoneyInfoKey), makeMoneyInfo);
  Save(Key(gc::kPrintInfoKey), printInfo);
  // The date is part of the key, so each day has its own total and a new day finds no entry and
  // starts from 0.
  Save(Key(gc::kOnlineSecondsPrefix) + TodayText(), todayOnlineSeconds);
}

void DataController::LoadAll() {
  // SaveAll writes neither of these two, so a load puts them back to their idle state instead of
  // keeping values from earlier play.
  tripleMoneySeconds = 0;
  isChallengeRunning = false;
  // The texts table is loaded by now; before, the units could only be the bare roles.
  FillNumberUnits();
  playerInfo = Load(Key(gc::kPlayerInfoKey), PlayerInfo(1000.0, 1, 1));
  setting = Load(Key(gc::kSettingKey), Setting(true, true));
  makeMoneyInfo = Load(Key(gc::kMakeMoneyInfoKey), MakeMoneyInfo(1));
  // Built once, so that the value read and the one kept aside share a key even if midnight passes
  // in between.
  const std::string onlineKey = Key(gc::kOnlineSecondsPrefix) + TodayText();
  todayOnlineSeconds = Load(onlineKey, 0.0f);
  // Not a time play can count (NaN, infinite, below zero): kept aside, and today starts from 0
  // instead of a NaN that no online reward would ever reach.
  if (!std::isfinite(todayOnlineSeconds) || todayOnlineSeconds < 0) {
    if (auto* s = StoreOrNull()) s->CopyAside(onlineKey, "not a number of seconds play can count");
    engine::Log::Warning("save: today's online seconds under " + onlineKey + " are " +
                         std::to_string(todayOnlineSeconds) + " (kept aside); today starts from 0");
    todayOnlineSeconds = 0;
  }
  printInfo = Load(Key(gc::kPrintInfoKey), AIPrintInfo());
}

// --- Economy ---

int DataController::PlayerLevel() {
  const ExpData& curve = GameSettings::Active().expdata;
  const float base = curve.LevelExpBase;
  const float add = curve.LevelExpAdd;
  float rest = playerInfo.exp;
  long long k = 0;
  float need = base + add * static_cast<float>(k);
  while (rest >= need) {
    // A curve whose need is not positive would never end (the asset is checked for this).
    if (!(need > 0)) break;
    const float next = rest - need;
    // Once a level's need is below the spacing of single-precision numbers at rest, counting
    // one level at a time would never finish; count the whole total at once instead.
    if (next == rest || k > (1LL << 24)) {
      // 2^24 = 16,777,216 is where a float stops telling neighbouring whole numbers apart, so
      // beyond it the need would no longer grow at every step. The closed form restarts from the
      // full total, not from rest.
      double restInLevel = 0;
      LevelsInClosedForm(playerInfo.exp, base, add, k, restInLevel);
      rest = static_cast<float>(restInLevel);
      break;
    }
    rest = next;
    k += 1;
    need = base + add * static_cast<float>(k);
  }
  levelExpRemainder = rest;
  // k counts completed levels and levels start at 1, hence the + 1.
  return static_cast<int>(std::min<long long>(k + 1, INT_MAX));
}

float DataController::ExpPerTap() {
  const ExpData& curve = GameSettings::Active().expdata;
  return curve.ClickAddExpBase + curve.ClickAddExpAdd * static_cast<float>(playerInfo.expLevel);
}

// Grows by ClickCostAdd per level, plus a surcharge from level 11 on: level * 800 - 8000 gives 800
// at level 11 and 1600 at level 12. The formula is 0 at level 10, so the surcharge sets in without
// a jump.
double DataController::ExpTapCost() {
  const ExpData& curve = GameSettings::Active().expdata;
  const int level = PlayerLevel();
  float cost = curve.ClickCostBase + curve.ClickCostAdd * static_cast<float>(level - 1);
  // 64-bit so that very high levels keep raising the price instead of wrapping negative.
  if (level >= 11) cost += static_cast<float>(static_cast<long long>(level) * 800 - 8000);
  return cost;
}

bool DataController::CanExpTap() {
  // The story opens tapping at step 5 of plot 5; any later plot allows it whatever its step.
  const bool storyAllows =
      playerInfo.currentPlot > 5 || (playerInfo.currentPlot == 5 && playerInfo.currentPlotStep > 4);
  return storyAllows && playerInfo.money >= ExpTapCost();
}

// Callers have to check CanExpTap first, as the price is taken here without a look at the balance.
// The price comes off before the experience is added because it depends on the level, which this
// tap may raise.
void DataController::DoExpTap() {
  SpendMoney(ExpTapCost());
  const int before = PlayerLevel();
  playerInfo.exp += ExpPerTap() * static_cast<float>(playerInfo.doubleExpLevel);
  ExpChanged.Raise();
  // This call also refreshes levelExpRemainder. ExpChanged has already been raised by then, so a
  // listener that shows the remainder has to call PlayerLevel itself first.
  const int after = PlayerLevel();
  // Only a level-up reaches the save below; an ordinary tap changes the records in memory and
  // waits for some later SaveAll.
  if (after == before) return;
  LevelUp.Raise();
  const std::string toast = Texts::Format(gc::kLevelUpToastRole, after);
  if (toastHook)
    toastHook(toast);
  else
    engine::Log::Info("toast: " + toast);
  engine::AudioManager::Get().PlayEffectGroup(std::string(gc::kLevelUpSoundGroup));
  SaveAll();
}

double DataController::ExpUpgradeCost() {
  const ExpData& curve = GameSettings::Active().expdata;
  const long long n = playerInfo.expLevel;
  float cost = curve.ExpUpgradeBase + curve.ExpUpgradeAdd * static_cast<float>(n);
  // 64-bit: from expLevel 2148 on the term leaves the 32-bit range.
  if (n >= 101)
    cost += static_cast<float>(n * 1000000 - 100000000);
  else if (n >= 11)
    cost += static_cast<float>(n * 100000 - 1000000);
  return cost;
}

float DataController::BaseTapMoney() {
  const MakeMoneyData& curve = GameSettings::Active().makeMoneyData;
  // Level 1 earns exactly ClickMoneyBase. The 1LL makes the product 64-bit, so a high level cannot
  // wrap it negative.
  return static_cast<float>(curve.ClickMoneyBase +
                            static_cast<long long>(makeMoneyInfo.level - 1LL) * curve.ClickMoneyAdd);
}

// The three bonuses are fractions that add up instead of multiplying each other: 0.2, 0.3 and 0
// give 0.5, or 50% more per tap.
float DataController::TapBonus() {
  return makeMoneyInfo.carAddIncome + makeMoneyInfo.secClickIncome + playerInfo.sceneAddIncome;
}

float DataController::MoneyPerTap() {
  const int triple = tripleMoneySeconds > 0 ? 3 : 1;
  // The + 1 is the tap's own income, so no bonus still pays the base. With a bonus of 0.5, the
  // triple running and a base of 10, a tap pays 1.5 * 3 * 10 = 45.
  return (TapBonus() + 1) * static_cast<float>(triple) * BaseTapMoney();
}

double DataController::MoneyLevelUpCost() {
  const MakeMoneyData& curve = GameSettings::Active().makeMoneyData;
  const long long level = makeMoneyInfo.level;
  const long long term = curve.LevelCostBase + level * curve.LevelCostAdd;
  // The price grows with the square of the level: base 100, add 10 and level 2 give term 120 and a
  // price of 100 + 2 * 120 = 340. The last product is taken in double because it could leave the
  // 64-bit range.
  return static_cast<double>(curve.LevelCostBase) + static_cast<double>(level) * static_cast<double>(term);
}

void DataController::AddMoney(double amount) {
  playerInfo.money += amount;
  MoneyChanged.Raise();
}

// Does not compare the amount with the balance, so whoever spends must have checked the price
// beforehand.
void DataController::SpendMoney(double amount) {
  playerInfo.money -= amount;
  MoneyChanged.Raise();
}

// Groups by powers of 10,000 by reading the amount's decimal exponent from its scientific form.
// 1,234,567 is written 1.234567e+06; 6 % 4 = 2 makes the value 123.4567 and 6 / 4 - 1 = 0 picks
// the first unit, so the text is "123.46" followed by that unit and the suffix.
std::string DataController::FormatMoney(double amount) {
  // Covers a call made before LoadAll has filled the units.
  if (numberUnits[0].empty()) FillNumberUnits();
  const std::string suffix = Texts::Get(gc::kMoneySuffixRole);
  // An amount that is not finite has no exponent to parse; AmountText turns NaN into "0" and
  // infinity into its sign.
  if (!std::isfinite(amount)) return AmountText(static_cast<float>(amount)) + suffix;

  // Exponent notation with six mantissa digits; 'e' separates mantissa and exponent.
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, amount, std::chars_format::scientific, 6);
  if (error != std::errc()) return AmountText(0) + suffix;
  std::string_view written(buffer, static_cast<size_t>(end - buffer));
  const size_t marker = written.find('e');
  std::string_view mantissaText = written.substr(0, marker);
  std::string_view exponentText = written.substr(marker + 1);
  // from_chars does not accept a leading plus; left in place, it would make the parse fail and the
  // exponent stay 0.
  if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
  float mantissa = 0;
  int exponent = 0;
  std::from_chars(mantissaText.data(), mantissaText.data() + mantissaText.size(), mantissa);
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

  if (exponent >= 4) {
    const float value = mantissa * kPowersOfTen[exponent % 4];
    // Exponents 4 to 7 use entry 0 and 36 to 39 use entry 8. The cap keeps larger ones inside the
    // nine entries.
    const size_t unit = exponent >= 40 ? 8 : static_cast<size_t>(exponent / 4 - 1);
    return AmountText(value) + numberUnits[unit] + suffix;
  }
  // Below 10,000 the amount is shown without a unit. Negative exponents also come here: 0.05 is
  // 5e-02 and reads "0.05".
  const float value = mantissa * std::pow(10.0f, static_cast<float>(exponent));
  return AmountText(value) + suffix;
}

std::string DataController::FormatPercent(float fraction) {
  const double percent = static_cast<double>(fraction) * 100.0;
  if (!std::isfinite(percent)) return "0";
  char buffer[64];
  // Two decimals are always written, so the zero stripping below stops at the point at the latest:
  // 1.0 gives "100.00" and then "100", while 0.125 gives "12.5".
  std::snprintf(buffer, sizeof buffer, "%.2f", std::round(percent * 100.0) / 100.0);
  std::string text(buffer);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

namespace {
// Seconds of absence since the saved quit time, as earnings (0 when there is no usable time).
int EarningsSinceQuitTime(const std::string& quitKey) {
  const std::string quitText = DataController::Load(quitKey, std::string());
  // Empty means no quit time was saved, or ComputeOfflineEarnings has already turned it into an
  // unpaid amount.
  if (quitText.empty()) return 0;
  std::optional<std::chrono::sys_seconds> quitTime = DataController::ParseUniversalTime(quitText);
  if (!quitTime) {
    if (auto* s = StoreOrNull())
      s->CopyAside(quitKey, "not a universal time (" + std::string(gc::kUniversalTimeFormat) + ")");
    engine::Log::Warning("save: quit time \"" + engine::BoundedJson::Shorten(quitText) + "\" under " + quitKey +
                         " is unreadable (kept aside); no offline earnings");
    return 0;
  }
  // In seconds as doubles: a quit time past 2262 does not fit the clock's nanoseconds, and the
  // difference taken there would wrap into a long absence.
  const double now = std::chrono::duration<double>(DataController::UtcNow().time_since_epoch()).count();
  const double away = now - static_cast<double>(quitTime->time_since_epoch().count());
  float seconds = static_cast<float>(away);
  // A quit time in the future (device clock moved back) counts as no time away.
  if (!(seconds > 0)) seconds = 0;
  // The limit applies to the time, before income is multiplied in, so a higher income still raises
  // the largest payout.
  if (seconds > gc::kOfflineEarningsMaxSeconds) seconds = gc::kOfflineEarningsMaxSeconds;
  const float amount = seconds * static_cast<float>(DataController::makeMoneyInfo.houseAddIncome) * gc::kOfflineEarningsRate;
  // The result is an int: a large income must saturate rather than wrap to a negative amount
  // (a loss), and a NaN or negative income pays nothing.
  if (!(amount > 0)) return 0;
  // The bound is 2^31 because a float cannot hold INT_MAX exactly; converting a value that large
  // to int would be undefined.
  if (amount >= 2147483648.0f) return INT_MAX;
  return static_cast<int>(std::floor(amount));
}
}  // namespace

// Returns what is owed: earlier earnings not yet paid plus those of the latest absence. With 300
// unpaid and 200 newly earned it stores 500 and blanks the quit time; if the game ends before
// payment, the next run earns 0 for that absence but still finds the 500. Further calls return 0
// until the check is reopened.
int DataController::ComputeOfflineEarnings() {
  if (offlineChecked) return 0;
  offlineChecked = true;
  const std::string quitKey = Key(gc::kQuitTimeKey);
  const std::string unpaidKey = Key(gc::kUnpaidOfflineKey);
  const int earned = EarningsSinceQuitTime(quitKey);
  int unpaid = Load(unpaidKey, 0);
  if (unpaid < 0) unpaid = 0;
  // Added in 64 bits and then capped, as two large int amounts could overflow.
  const long long total = std::min<long long>(static_cast<long long>(unpaid) + earned, INT_MAX);
  if (earned > 0) {
    if (engine::SaveStore* s = StoreOrNull()) {
      // Both at once: the absence is turned into an unpaid amount and cannot be counted again.
      engine::SaveBatch batch(*s);
      Save(unpaidKey, static_cast<int>(total));
      Save(quitKey, std::string());
    }
  }
  return static_cast<int>(total);
}

// For a total that was computed but not paid: it is still stored under the unpaid key, so the next
// ComputeOfflineEarnings returns it again.
void DataController::ReturnUnpaidOfflineEarnings() { offlineChecked = false; }

void DataController::PayOfflineEarnings(double total) {
  engine::SaveStore* s = StoreOrNull();
  if (!s) {
    AddMoney(total);
    return;
  }
  // The money and the cleared debt are committed together; apart, a crash between them could pay
  // twice or not at all. SaveAll opens its own batch inside this one, so the store's batches have
  // to nest. MoneyChanged listeners run while this batch is open.
  engine::SaveBatch batch(*s);
  AddMoney(total);
  Save(Key(gc::kUnpaidOfflineKey), 0);
  SaveAll();
}

const PrintData* DataController::CurrentPrinter() {
  const auto& rows = GameSettings::Active().printData;
  const int index = printInfo.printerIndex;
  // An index of -1 is a normal state, set by AdvancePrinter when no row has pictures left, so
  // callers must expect null. The pointer refers into the settings' rows and is good only as long
  // as they are.
  if (index < 0 || index >= static_cast<int>(rows.size())) return nullptr;
  return &rows[static_cast<size_t>(index)];
}

void DataController::AdvancePrinter() {
  const auto& rows = GameSettings::Active().printData;
  const PrintData* printer = CurrentPrinter();
  if (!printer) {
    engine::Log::Warning("printer: a picture was finished with no current printer (index " +
                         std::to_string(printInfo.printerIndex) + ")");
    return;
  }
  printer->SetPrintedCount(UpgradeLimits::SaturatingAdd(printer->GetPrintedCount(), 1));
  printer->SetPrintProgress(0);
  // The last row stays current even when its count is full, so it can go on printing.
  const bool isLastRow = printInfo.printerIndex >= static_cast<int>(rows.size()) - 1;
  if (printer->GetPrintedCount() >= printer->printPicCount && !isLastRow) {
    // The search starts at the first row, not after the current one, so an earlier unfinished
    // printer comes first. If row 1 has just filled up and row 0 stands at 2 of 5, row 0 becomes
    // current; if none is unfinished, the -1 stays.
    printInfo.printerIndex = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].GetPrintedCount() < rows[i].printPicCount) {
        printInfo.printerIndex = static_cast<int>(i);
        break;
      }
    }
  }
  // Saved before the event, so the finished picture is already stored when listeners react.
  SaveAll();
  PrinterPictureChanged.Raise();
}

void DataController::ToggleMusic() {
  // Flips and saves the preference only; no call here starts or silences the music, and
  // ToggleAudio treats effects the same way.
  setting.isMusicOn = !setting.isMusicOn;
  SaveAll();
}

void DataController::ToggleAudio() {
  setting.isAudioOn = !setting.isAudioOn;
  SaveAll();
}
