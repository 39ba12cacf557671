#pragma once
// The one holder of the game's mutable state: the saved records, the values that live only
// while the game runs, the change events, the save layer and the economy rules. Static: every
// window reads the fields directly and changes them only through these operations.
//
// All of that state lives in one object (Memory, in DataController.cpp); the static fields are
// references into it. Reset builds the object anew, so no field can be left out of it: new
// state goes into Memory too.
#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Data/PrintData.h"
#include "Model/AIPrintInfo.h"
#include "Model/MakeMoneyInfo.h"
#include "Model/PlayerInfo.h"
#include "Model/Setting.h"
#include "engine/core/Event.h"

namespace engine {
class SaveStore;
}

class DataController {
 public:
  DataController() = delete;

  using TimePoint = std::chrono::system_clock::time_point;

  // Change events: handlers run synchronously in the order they were added.
  static engine::Event<>& ExpChanged;
  static engine::Event<>& MoneyChanged;
  static engine::Event<>& ExpTap;
  static engine::Event<>& MoneyTap;
  static engine::Event<>& ChallengeTap;
  static engine::Event<>& PrinterTap;
  static engine::Event<>& PrinterPictureChanged;
  static engine::Event<>& AutoPrintTimeChanged;
  static engine::Event<>& PrinterSelected;
  static engine::Event<>& SecondTick;
  static engine::Event<>& StaffChanged;
  static engine::Event<>& ClothChanged;
  static engine::Event<>& SceneChanged;
  static engine::Event<>& ChallengeFinished;
  static engine::Event<>& ItemReturned;
  static engine::Event<int>& ExceptionFound;  // index of the spot found
  static engine::Event<>& LevelUp;
  static engine::Event<>& TapIncomeChanged;
  static engine::Event<>& ShopClosed;

  static float& todayOnlineSeconds;  // saved per day under kOnlineSecondsPrefix + today's date
  static Setting& setting;
  static PlayerInfo& playerInfo;
  static float& levelExpRemainder;  // experience inside the current player level (PlayerLevel)
  static MakeMoneyInfo& makeMoneyInfo;
  static AIPrintInfo& printInfo;
  static int& tripleMoneySeconds;    // tap money tripled while above 0; never saved
  static bool& isChallengeRunning;   // never saved
  static std::array<std::string, 9>& numberUnits;  // money units for 10^4 ... 10^36

  // --- Seams for the game controller and tests ---

  // Where everything is saved; not owned. Without a store nothing is saved and every load
  // yields its default.
  static void SetStore(engine::SaveStore* store);
  static engine::SaveStore* Store();

  // The clock: current universal time and today's local date as short date text
  // (GameConstants::kShortDatePattern). An empty member falls back to the device clock.
  struct Clock {
    std::function<TimePoint()> utcNow;
    std::function<std::string()> localDate;
  };
  static void SetClock(Clock clock);
  static TimePoint UtcNow();
  static std::string TodayText();
  // Local calendar date in the short date pattern (2024/5/1).
  static std::string ShortDateText(int year, int month, int day);
  // Universal time as stored for the quit time (GameConstants::kUniversalTimeFormat), and back.
  static std::string FormatUniversalTime(TimePoint time);
  // Whole seconds: a clock time point counts nanoseconds and ends in the year 2262, but a saved
  // time may name any year up to 9999.
  static std::optional<std::chrono::sys_seconds> ParseUniversalTime(std::string_view text);

  // Shows the level-up toast; the game controller sets it to its ShowToast. When empty the
  // text is only logged.
  static std::function<void(const std::string&)>& toastHook;

  // Back to "class first used": records zeroed, events without handlers, no store, device
  // clock, no toast hook, offline earnings not yet checked. (GameState::FreshStart resets this
  // and every other part of the game's process-wide state.)
  static void ResetForTests();

  // --- Save layer ---

  static void Save(const std::string& key, bool value);
  static void Save(const std::string& key, int value);
  static void Save(const std::string& key, float value);
  static void Save(const std::string& key, double value);
  static void Save(const std::string& key, const std::string& value);
  static void Save(const std::string& key, const char* value);
  static void Save(const std::string& key, const PlayerInfo& value);
  static void Save(const std::string& key, const MakeMoneyInfo& value);
  static void Save(const std::string& key, const Setting& value);
  static void Save(const std::string& key, const AIPrintInfo& value);

  // The stored value, or fallback when the key holds nothing readable. In a stored record, a
  // field that cannot be used (wrong type, out of its range) takes the fallback's value and
  // every other field keeps its stored one; the record as stored is kept aside (never lost) and
  // one warning names the key and the fields.
  static bool Load(const std::string& key, bool fallback);
  static int Load(const std::string& key, int fallback);
  static float Load(const std::string& key, float fallback);
  static double Load(const std::string& key, double fallback);
  static std::string Load(const std::string& key, const std::string& fallback);
  static std::string Load(const std::string& key, const char* fallback);
  static PlayerInfo Load(const std::string& key, const PlayerInfo& fallback);
  static MakeMoneyInfo Load(const std::string& key, const MakeMoneyInfo& fallback);
  static Setting Load(const std::string& key, const Setting& fallback);
  static AIPrintInfo Load(const std::string& key, const AIPrintInfo& fallback);

  static void SetFlag(const std::string& key);
  static bool GetFlag(const std::string& key);

  // The four records and today's online seconds, in one store transaction.
  static void SaveAll();
  // Resets the run-time values and loads the four records and today's online seconds.
  static void LoadAll();

  // --- Economy ---

  static int PlayerLevel();
  static float ExpPerTap();
  static double ExpTapCost();
  static bool CanExpTap();
  static void DoExpTap();
  static double ExpUpgradeCost();
  static float BaseTapMoney();
  static float TapBonus();
  static float MoneyPerTap();
  static double MoneyLevelUpCost();
  static void AddMoney(double amount);
  static void SpendMoney(double amount);
  static std::string FormatMoney(double amount);
  // A percentage as the player reads it: at most two decimals, no trailing zeros, so sums of
  // float fractions never show as 30.000002 (0.3 -> "30", 0.125 -> "12.5").
  static std::string FormatPercent(float fraction);
  // The money earned while the game was closed, once per run (0 on later calls): what the
  // time since the saved quit time earned plus whatever an earlier run worked out and never
  // paid. The amount stays saved as unpaid until PayOfflineEarnings, and the quit time it came
  // from is used up, so it is paid once, never twice and never zero times.
  static int ComputeOfflineEarnings();
  // The amount could not be shown (no window): the next call of this run hands it out again.
  static void ReturnUnpaidOfflineEarnings();
  // Pays `total` (the unpaid amount, or a multiple of it after a video) and clears the unpaid
  // amount, in one save.
  static void PayOfflineEarnings(double total);
  static void AdvancePrinter();
  static void ToggleMusic();
  static void ToggleAudio();

  // The printer row at printInfo.printerIndex, or nullptr when none is current (-1, or an index
  // the configuration no longer has).
  static const PrintData* CurrentPrinter();

 // Every field above and everything else the class keeps; defined (and only used) in
  // DataController.cpp.
  struct Memory;

 private:
  static void FillNumberUnits();
  static bool& offlineChecked;
};
