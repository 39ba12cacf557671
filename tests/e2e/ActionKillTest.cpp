// Every player action is saved whole. Each action of the table is played through the real game
// binary from a save of its own, and killed (SIGKILL, as a phone kills an app) right after the
// save store's first commit, then after its second, and so on, until a run ends without a kill.
// After every kill the save must hold each step of the action whole or not at all: the money
// taken or paid agrees with what the save says was bought or collected (a ledger), and the
// flags, levels and bonuses of a purchase go together. The game is then started again on that
// save and played on (whatever it offers again is collected); the ledger must still hold, so
// nothing is paid twice and nothing paid is lost.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>

#include "Data/EnumNames.h"
#include "Data/GameSettings.h"
#include "Data/StoryIds.h"
#include "HeadlessGame.h"
#include "Model/AIPrintInfo.h"
#include "Model/MakeMoneyInfo.h"
#include "UI/Popup/SecItem.h"

namespace fs = std::filesystem;
namespace gc = GameConstants;
using e2e::GameRun;
using nlohmann::json;

namespace {

// Every value of a save file, read straight from its table (no game code between).
class Saved {
 public:
  explicit Saved(const fs::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* rows = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT key, value FROM save_values", -1, &rows, nullptr) == SQLITE_OK)
        while (sqlite3_step(rows) == SQLITE_ROW) {
          const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
          const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
          values_[key ? key : ""] = value ? value : "";
        }
      sqlite3_finalize(rows);
    }
    sqlite3_close(db);
  }

  json Record(std::string_view key) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return json::object();
    json record = json::parse(it->second, nullptr, false);
    return record.is_object() ? record : json::object();
  }
  json Player() const { return Record(gc::kPlayerInfoKey); }
  json MakeMoney() const { return Record(gc::kMakeMoneyInfoKey); }
  double Money() const { return Player().value("money", 0.0); }
  // The story's place as one number: chapter * 100 + step.
  int StoryPlace() const { return Player().value("currentPlot", 0) * 100 + Player().value("currentPlotStep", 0); }
  bool AnyFlagStartingWith(std::string_view prefix) const {
    for (const auto& [key, value] : values_)
      if (key.rfind(prefix, 0) == 0 && value == "true") return true;
    return false;
  }
  std::string Text(std::string_view key) const {
    auto it = values_.find(std::string(key));
    return it == values_.end() ? std::string() : it->second;
  }
  bool Flag(std::string_view key) const {
    auto it = values_.find(std::string(key));
    return it != values_.end() && it->second == "true";
  }
  long Integer(std::string_view key, long fallback) const {
    auto it = values_.find(std::string(key));
    return it == values_.end() ? fallback : std::atol(it->second.c_str());
  }

 private:
  std::map<std::string, std::string> values_;
};

// One step of an action that changes money: when the save says it happened, its money must have
// been taken or paid, once.
struct Step {
  std::string name;
  std::function<bool(const Saved&)> happened;
  double money;  // added to the balance when the step happened (a price is negative)
};

// The staff shop's top level, where stars take over from upgrades.
constexpr int kStaffTopLevel = SecItem::MaxLevel;

// A step whose amount the run without a kill tells.
constexpr double kLearned = std::numeric_limits<double>::quiet_NaN();

struct Action {
  std::string name;
  std::function<void(e2e::HeadlessGame&)> save;  // the save the action starts from
  std::string script;                            // a script of tests/e2e/scripts, or
  std::string commands;                          // the script's own commands
  double startMoney;
  std::vector<Step> steps;
  // What else must go together (a flag and the bonus it brings); "" when all is well.
  std::function<std::string(const Saved&)> together;
  // Money that time may add while the script runs (staff income): the ledger's slack. Smaller
  // than any step's amount, so a step paid twice or never is always seen.
  double slack = 1;
  // Commands for the restart after a kill: whatever the game offers again is collected. Run
  // under --automation, where a tap on a window that is not there only answers an error.
  std::string playOn = "wait 3\n";
};

std::ostream& operator<<(std::ostream& out, const Action& action) { return out << action.name; }

const GameSettings& Shipped() {
  static const GameSettings settings =
      GameSettings::LoadFile((fs::path(GAME_SOURCE_DIR) / gc::kGameSettingsPath).string());
  return settings;
}
double ChapterReward(int chapter) { return Shipped().plotData.at(static_cast<size_t>(chapter)).reward; }
double CarPrice(std::string_view id) {
  for (const auto& car : Shipped().carData)
    if (car.id == id) return car.price;
  ADD_FAILURE() << "no car " << id;
  return 0;
}
const SecData& Staff(std::string_view id) {
  for (const auto& staff : Shipped().secData)
    if (staff.id == id) return staff;
  throw std::runtime_error("no staff " + std::string(id));
}
const SceneData& RoomItem(std::string_view id) {
  for (const auto& item : Shipped().sceneData)
    if (item.id == id) return item;
  throw std::runtime_error("no room item " + std::string(id));
}
const HouseData& House(std::string_view id) {
  for (const auto& house : Shipped().houseData)
    if (house.id == id) return house;
  throw std::runtime_error("no house " + std::string(id));
}
std::string Key(std::string_view id, std::string_view suffix) { return std::string(id) + std::string(suffix); }

// The ledger: the balance is the start plus every step that happened, within the slack.
std::string LedgerProblem(const Action& action, const Saved& saved) {
  double expected = action.startMoney;
  std::string happened;
  for (const Step& step : action.steps)
    if (step.happened(saved)) {
      expected += step.money;
      happened += " " + step.name;
    }
  const double money = saved.Money();
  if (std::fabs(money - expected) <= action.slack) return "";
  std::ostringstream text;
  text << "money " << std::fixed << money << ", but the save says" << (happened.empty() ? " nothing" : happened)
       << " happened, which leaves " << expected << " (story place " << saved.StoryPlace() << ")";
  return text.str();
}

std::vector<Action> Actions() {
  std::vector<Action> actions;

  {
    // Chapter 5: the tricycle bought, the neighbour's boy upgraded, the chapter's reward taken.
    const SecData& boy = Staff(StoryIds::kTutorialStaff);
    const double upgrade = boy.priceBase + boy.priceAdd * 1;
    const std::string carId(StoryIds::kChapter5Car);
    const std::string boyLevel = Key(StoryIds::kTutorialStaff, gc::kItemLevelSuffix);
    Action a;
    a.name = "CarStaffUpgradeAndChapterReward";
    a.startMoney = 4000;
    a.save = [](e2e::HeadlessGame& game) {
      game.SaveAt(5, 1, 4000, {StoryIds::kTutorialStaff});
      MakeMoneyInfo info;
      info.level = 2;
      info.secAddIncome = 5;
      game.SaveRecord(gc::kMakeMoneyInfoKey, info.ToJson());
    };
    a.script = "chapter5_car.txt";
    a.steps = {{"car", [carId](const Saved& s) { return s.Flag(carId); }, -CarPrice(carId)},
               {"staff upgrade", [boyLevel](const Saved& s) { return s.Integer(boyLevel, 1) >= 2; }, -upgrade},
               {"chapter reward", [](const Saved& s) { return s.StoryPlace() >= 505; }, ChapterReward(5)}};
    a.together = [carId, boyLevel, boy](const Saved& s) -> std::string {
      const json info = s.MakeMoney();
      const bool bonus = info.value("carAddIncome", 0.0) > 0.05;
      if (s.Flag(carId) != bonus) return "the car's ownership and its tap bonus were saved apart";
      const bool raised = info.value("secAddIncome", 0.0) >= 5 + boy.incomeAdd - 0.01;
      if ((s.Integer(boyLevel, 1) >= 2) != raised) return "the staff level and its income were saved apart";
      return "";
    };
    a.slack = 300;  // 5 to 7 a second of staff income over the run
    actions.push_back(a);
  }
  {
    // Chapter 6: find-the-anomaly won; its reward and the story step it uses up go together.
    Action a;
    a.name = "FindTheAnomalyReward";
    a.startMoney = 50000;
    a.save = [](e2e::HeadlessGame& game) { game.SaveAt(6, 0, 50000); };
    a.script = "find_exception_win.txt";
    a.steps = {{"find reward", [](const Saved& s) { return s.StoryPlace() >= 602; }, ChapterReward(6)}};
    actions.push_back(a);
  }
  {
    // Chapter 7's gate: the four room parts upgraded once each, then the chapter's reward.
    Action a;
    a.name = "RoomItemsAndChapterReward";
    a.startMoney = 700000;
    a.save = [](e2e::HeadlessGame& game) { game.SaveAt(7, 1, 700000); };
    a.script = "room_chapter7.txt";
    for (std::string_view id : StoryIds::kGateChapter7) {
      const std::string item(id);
      a.steps.push_back({item, [item](const Saved& s) { return s.Flag(item); }, -RoomItem(item).price});
    }
    a.steps.push_back({"chapter reward", [](const Saved& s) { return s.StoryPlace() >= 800; }, ChapterReward(7)});
    a.together = [](const Saved& s) -> std::string {
      float bonus = 0;
      for (std::string_view id : StoryIds::kGateChapter7) {
        const SceneData& item = RoomItem(id);
        const bool owned = s.Flag(id);
        if (owned) bonus += item.addIncome;
        const bool current = s.Text(std::string(gc::kRoomPartPrefix) + std::string(EnumName(item.type))) == std::string(id);
        if (owned != current) return std::string(id) + ": owned and put in the room were saved apart";
      }
      if (std::fabs(s.Player().value("sceneAddIncome", 0.0) - bonus) > 1e-4) return "the room's tap bonus and its items were saved apart";
      return "";
    };
    actions.push_back(a);
  }
  {
    // A house bought and upgraded once (the story done, so nothing else moves).
    const HouseData& house = House(StoryIds::kChapter8House);
    const std::string id(house.id);
    const std::string level = Key(id, gc::kItemLevelSuffix);
    Action a;
    a.name = "HousePurchaseAndUpgrade";
    a.startMoney = 1000000;
    a.save = [](e2e::HeadlessGame& game) {
      game.SaveAt(20, 0, 1000000, {StoryIds::kTutorialStaff});
      game.SaveRecord(gc::kMakeMoneyInfoKey, MakeMoneyInfo(100).ToJson());
    };
    a.commands = "wait 1\ntap PopupRoot/GameUI/bottomObj/buttons/makeMoneyButton\nwait 1.5\ntap **/houseShopButton\nwait 1\n"
                 "tap PopupRoot/HouseShopUI/panel/scroll/itemParent/" + id + "/getBtn\nwait 0.5\n"
                 "tap PopupRoot/HouseShopUI/panel/scroll/itemParent/" + id + "/getBtn\nwait 0.5\n"
                 "tap PopupRoot/HouseShopUI/panel/closeButton\nwait 1\nquit\n";
    a.steps = {{"house bought", [id](const Saved& s) { return s.Flag(id); }, -house.priceBase},
               {"house upgraded", [level](const Saved& s) { return s.Integer(level, 1) >= 2; },
                -(house.priceBase + house.priceAdd * 1)}};
    a.together = [id, level, house](const Saved& s) -> std::string {
      const json info = s.MakeMoney();
      const double income = info.value("houseAddIncome", 0.0);
      const double expectedIncome = (s.Flag(id) ? house.incomeBase : 0) + (s.Integer(level, 1) >= 2 ? house.incomeAdd : 0);
      if (std::fabs(income - expectedIncome) > 1e-3) return "the house's level and its income were saved apart";
      const double spent = 1000000 - s.Money();
      if (std::fabs(info.value("houseCost", 0.0) - spent) > 1) return "the money spent and the house's cost were saved apart";
      return "";
    };
    actions.push_back(a);
  }
  {
    // The first race of chapter 4 won, its reward taken, then the chapter's reward.
    Action a;
    a.name = "RaceRewardAndChapterReward";
    a.startMoney = 25000;
    a.save = [](e2e::HeadlessGame& game) {
      game.SaveAt(4, 1, 25000);
      game.SaveRecord(gc::kMakeMoneyInfoKey, MakeMoneyInfo(20).ToJson());
    };
    a.script = "challenge_chapter4.txt";
    a.steps = {{"race reward", [](const Saved& s) { return s.MakeMoney().value("challengeIndex", 0) >= 1; },
                Shipped().challengeData.at(0).reward},
               {"chapter reward", [](const Saved& s) { return s.StoryPlace() >= 500; }, ChapterReward(4)}};
    actions.push_back(a);
  }
  {
    Action a;
    a.name = "LeaveHomeReward";
    a.startMoney = 50000;
    a.save = [](e2e::HeadlessGame& game) { game.SaveAt(3, 0, 50000); };
    a.script = "leave_home_win.txt";
    a.steps = {{"chapter reward", [](const Saved& s) { return s.StoryPlace() >= 400; }, ChapterReward(3)}};
    actions.push_back(a);
  }
  {
    Action a;
    a.name = "TreatWoundAndChapterReward";
    a.startMoney = 50000;
    a.save = [](e2e::HeadlessGame& game) { game.SaveAt(13, 0, 50000, {}, 5500); };
    a.script = "treat_wound_win.txt";
    a.steps = {{"chapter reward", [](const Saved& s) { return s.StoryPlace() >= 1400; }, ChapterReward(13)}};
    actions.push_back(a);
  }
  {
    // Chapter 2's rent handed over, then the chapter's reward.
    Action a;
    a.name = "RentAndChapterReward";
    a.startMoney = 12000;
    a.save = [](e2e::HeadlessGame& game) { game.SaveAt(2, 5, 12000, {StoryIds::kTutorialStaff}); };
    a.commands = "wait 3\ntap PopupRoot/DialogUI\nwait 2.5\ntap PopupRoot/DialogUI\nwait 2.5\ntap PopupRoot/DialogUI\nwait 2.5\n"
                 "tap PopupRoot/PlotRewardUI/panel/getButton\nwait 1\ntap PopupRoot/RewardUI\nwait 2\nquit\n";
    // A kill while the reward shows: the next start offers the reward again, not the rent.
    a.playOn = "wait 3\ntap PopupRoot/PlotRewardUI/panel/getButton\nwait 1\ntap PopupRoot/RewardUI\nwait 2\n";
    a.steps = {{"rent", [](const Saved& s) { return s.Flag(gc::kRentPaidKey) || s.StoryPlace() >= 300; }, -10000},
               {"chapter reward", [](const Saved& s) { return s.StoryPlace() >= 300; }, ChapterReward(2)}};
    actions.push_back(a);
  }
  {
    // Twelve hours of house income earned while the game was closed, collected on return.
    Action a;
    a.name = "OfflineEarnings";
    a.startMoney = 1000;
    a.save = [](e2e::HeadlessGame& game) {
      game.SaveAt(7, 1, 1000, {StoryIds::kGateChapter7[0]});
      MakeMoneyInfo stall(1);
      stall.houseAddIncome = 1;
      game.SaveRecord(gc::kMakeMoneyInfoKey, stall.ToJson());
      auto store = engine::SaveStore::OpenFile(game.Path("save.db").string());
      store->Save(std::string(gc::kQuitTimeKey),
                  DataController::FormatUniversalTime(std::chrono::system_clock::now() - std::chrono::hours(13)));
    };
    a.commands = "wait 1\ntap PopupRoot/OfflineEarnUI/panel/getButton\nwait 1\ntap PopupRoot/RewardUI\nwait 1.5\nquit\n";
    a.steps = {{"offline earnings", [](const Saved& s) {
                  // Worked out (the unpaid amount saved) and paid (cleared); the quit time of the
                  // run's own end does not count.
                  return s.Integer(gc::kUnpaidOfflineKey, -1) == 0;
                }, 12 * 3600 * 0.1}};
    a.playOn = "wait 1\ntap PopupRoot/OfflineEarnUI/panel/getButton\nwait 1\ntap PopupRoot/RewardUI\nwait 1.5\n";
    actions.push_back(a);
  }
  {
    // The first online reward of the day claimed (its time already played today).
    const OnlineRewardData& row = Shipped().onlineRewardDatas.at(0);
    const std::string id = row.id;
    Action a;
    a.name = "OnlineRewardClaim";
    a.startMoney = 1000;
    a.save = [](e2e::HeadlessGame& game) {
      game.SaveAt(20, 0, 1000);
      auto store = engine::SaveStore::OpenFile(game.Path("save.db").string());
      store->Save(std::string(gc::kOnlineSecondsPrefix) + DataController::TodayText(), 100000.0f);
    };
    a.commands = "wait 1\ntap PopupRoot/GameUI/sideRight/onlineRewardButton\nwait 1\n"
                 "tap PopupRoot/OnlineRewardUI/panel/scroll/content/OnlineRewardItem/getBtn\nwait 1\n"
                 "tap PopupRoot/RewardUI\nwait 1\nquit\n";
    const double paid = Shipped().makeMoneyData.ClickMoneyBase * row.RewardData.count;
    a.steps = {{"online reward", [id](const Saved& s) { return s.AnyFlagStartingWith(id); }, paid}};
    actions.push_back(a);
  }
  {
    // A full piggy bank emptied for its plain amount.
    Action a;
    a.name = "PiggyBank";
    a.startMoney = 1000;
    a.save = [](e2e::HeadlessGame& game) {
      game.SaveAt(20, 0, 1000);
      AIPrintInfo printer;
      printer.pigClick = Shipped().pigData.pigFullClick;
      game.SaveRecord(gc::kPrintInfoKey, printer.ToJson());
    };
    a.commands = "wait 1\ntap PopupRoot/GameUI/bottomObj/buttons/printerButton\nwait 1\n"
                 "tap PopupRoot/AIPrinterUI/paper/body/pigButton\nwait 0.5\n"
                 "tap PopupRoot/AIPrinterUI/pigGetMoneyPanel/panel/getButton\nwait 1\ntap PopupRoot/RewardUI\nwait 1\nquit\n";
    a.steps = {{"piggy bank", [](const Saved& s) { return s.Record(gc::kPrintInfoKey).value("pigClick", 1) == 0; },
                Shipped().pigData.pigReward}};
    actions.push_back(a);
  }
  {
    // The money tree's video money and its growth video.
    Action a;
    a.name = "MoneyTree";
    a.startMoney = 1000;
    a.save = [](e2e::HeadlessGame& game) { game.SaveAt(20, 0, 1000); };
    a.commands = "wait 1\ntap PopupRoot/GameUI/sideRight/moneyTreeButton\nwait 1\ntap PopupRoot/MoneyTreeUI/panel/moneyButton\n"
                 "wait 8\ntap PopupRoot/RewardUI\nwait 1\ntap PopupRoot/MoneyTreeUI/panel/upgradeButton\nwait 8\nquit\n";
    // The amount depends on the tree's level and the tap money: the run without a kill tells it.
    a.steps = {{"tree money", [](const Saved& s) { return s.Money() > 1000.5; }, kLearned}};
    actions.push_back(a);
  }
  {
    // An outfit unlocked by two videos and put on.
    Action a;
    a.name = "OutfitVideos";
    a.startMoney = 1000;
    a.save = [](e2e::HeadlessGame& game) { game.SaveAt(20, 0, 1000); };
    a.script = "room_wardrobe.txt";
    a.together = [](const Saved& s) -> std::string {
      const long videos = s.Integer("cloth_04" + std::string(gc::kClothVideoSuffix), 0);
      for (const auto& cloth : Shipped().clothData)
        if (cloth.id == "cloth_04" && (videos >= cloth.unlockValue) != s.Flag("cloth_04"))
          return "the outfit's videos and its unlock were saved apart";
      return "";
    };
    actions.push_back(a);
  }
  {
    // The neighbour's boy hired, upgraded once and given a star by a video (the story done).
    const SecData& boy = Staff(StoryIds::kTutorialStaff);
    const std::string id(boy.id);
    const std::string level = Key(id, gc::kItemLevelSuffix);
    const std::string stars = Key(id, gc::kStaffStarsSuffix);
    const std::string row = "PopupRoot/RecruitShopUI/panel/scroll/content/SecItem/buttons/";
    Action a;
    a.name = "StaffHireAndUpgrade";
    a.startMoney = 2000;
    a.save = [](e2e::HeadlessGame& game) {
      game.SaveAt(20, 0, 2000);
      game.SaveRecord(gc::kMakeMoneyInfoKey, MakeMoneyInfo(100).ToJson());
    };
    a.commands = "wait 1\ntap PopupRoot/GameUI/bottomObj/buttons/makeMoneyButton\nwait 1.5\ntap **/recruitShopButton\nwait 1\n"
                 "tap " + row + "getBtn\nwait 1\ntap PopupRoot/RewardUI\nwait 1\ntap " + row + "upgradeBtn\nwait 0.5\n"
                 "tap PopupRoot/RecruitShopUI/panel/closeButton\nwait 1\nquit\n";
    a.steps = {{"hired", [id](const Saved& s) { return s.Flag(id); }, -boy.priceBase},
               {"upgraded", [level](const Saved& s) { return s.Integer(level, 1) >= 2; }, -(boy.priceBase + boy.priceAdd)}};
    a.together = [id, level, stars, boy](const Saved& s) -> std::string {
      const json info = s.MakeMoney();
      const double income = (s.Flag(id) ? boy.incomeBase : 0) + (s.Integer(level, 1) >= 2 ? boy.incomeAdd : 0);
      if (std::fabs(info.value("secAddIncome", 0.0) - income) > 1e-3) return "the staff's hire or level and its income were saved apart";
      return "";
    };
    a.slack = 150;  // a few seconds of 5 to 7 a second
    actions.push_back(a);
    // At the top level the stars come by video, each with its tap bonus.
    Action star;
    star.name = "StaffStars";
    star.startMoney = 2000;
    star.save = [level, boy](e2e::HeadlessGame& game) {
      game.SaveAt(20, 0, 2000, {StoryIds::kTutorialStaff});
      MakeMoneyInfo info(100);
      info.secClickIncome = boy.addClickIncome;
      game.SaveRecord(gc::kMakeMoneyInfoKey, info.ToJson());
      engine::SaveStore::OpenFile(game.Path("save.db").string())->Save(level, kStaffTopLevel);
    };
    star.commands = "wait 1\ntap PopupRoot/GameUI/bottomObj/buttons/makeMoneyButton\nwait 1.5\ntap **/recruitShopButton\nwait 1\n"
                    "tap " + row + "starBtn\nwait 8\ntap " + row + "starBtn\nwait 8\n"
                    "tap PopupRoot/RecruitShopUI/panel/closeButton\nwait 1\nquit\n";
    star.together = [stars, boy](const Saved& s) -> std::string {
      const double bonus = boy.addClickIncome + s.Integer(stars, 0) * 0.1;
      if (std::fabs(s.MakeMoney().value("secClickIncome", 0.0) - bonus) > 1e-4) return "the staff's stars and their tap bonus were saved apart";
      return "";
    };
    actions.push_back(star);
  }
  {
    // The experience-per-tap offer: one level for money, ten by a video.
    const double price = Shipped().expdata.ExpUpgradeBase;
    Action a;
    a.name = "ExperienceOffer";
    a.startMoney = 100000;
    a.save = [](e2e::HeadlessGame& game) { game.SaveAt(20, 0, 100000); };
    a.commands = "wait 1\ntap PopupRoot/GameUI/sideLeft/expUpgradeButton\nwait 0.5\n"
                 "tap PopupRoot/ExpUpgradeUI/panel/normalHalf/upgradeButton\nwait 0.5\n"
                 "tap PopupRoot/ExpUpgradeUI/panel/videoHalf/videoButton\nwait 8\n"
                 "tap PopupRoot/ExpUpgradeUI/panel/closeButton\nwait 1\nquit\n";
    a.steps = {{"level for money", [](const Saved& s) { return s.Player().value("expLevel", 0) % 10 == 1; }, -price}};
    a.together = [](const Saved& s) -> std::string {
      const int level = s.Player().value("expLevel", 0);
      return level == 0 || level == 1 || level == 11 ? "" : "expLevel " + std::to_string(level) + " is no whole set of the offers";
    };
    actions.push_back(a);
  }
  {
    // The last cell of the first printer's first picture printed by tap; its reward collected.
    Action a;
    a.name = "PrinterPicture";
    a.startMoney = 186000;
    a.save = [](e2e::HeadlessGame& game) {
      game.SaveAt(7, 1, 186000, {StoryIds::kGateChapter7[0]});
      engine::SaveStore::OpenFile(game.Path("save.db").string())->Save("printer_01_progress", 24);
    };
    a.commands = "wait 1\ntap PopupRoot/GameUI/bottomObj/buttons/printerButton\nwait 1\ntap **/printerPad\nwait 1\n"
                 "tap PopupRoot/AIPrinterPicRewardUI/panel/getButton\nwait 1\ntap PopupRoot/RewardUI\nwait 1\nquit\n";
    auto owedNothing = [](const Saved& s) {
      const std::string owed = s.Text(gc::kOwedPicturesKey);
      return owed.empty() || owed == "[]";
    };
    a.steps = {{"picture reward", [owedNothing](const Saved& s) { return s.Integer("printer_01_printed", 0) >= 1 && owedNothing(s); },
                kLearned}};
    a.together = [](const Saved& s) -> std::string {
      if ((s.Integer("printer_01_printed", 0) >= 1) != s.Flag("printer_01"))
        return "the finished picture and the printer it makes owned were saved apart";
      return "";
    };
    // A picture finished but not collected is offered again on the main screen.
    a.playOn = "wait 2\ntap PopupRoot/AIPrinterPicRewardUI/panel/getButton\nwait 1\ntap PopupRoot/RewardUI\nwait 1\n";
    actions.push_back(a);
  }
  return actions;
}

class ActionKill : public e2e::HeadlessGame, public ::testing::WithParamInterface<Action> {
 protected:
  // Plays the action on a fresh copy of its save, killed after the n-th commit (0: never).
  // True when the run was killed.
  bool PlayKilledAfter(const Action& action, long n, GameRun& run) {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(Path(std::string("save.db") + suffix));
    action.save(*this);
    const fs::path script = action.commands.empty() ? Shipped(action.script) : Script("action.txt", action.commands);
    run = Play(script, n == 0, n > 0 ? "GAME_KILL_AFTER_COMMIT=" + std::to_string(n) : "");
    return run.errors.find("killed after the commit asked for") != std::string::npos;
  }

  // Starts the game on the save again and plays on with the action's commands.
  GameRun PlayOn(const Action& action) {
    const fs::path commands = Script("play_on.txt", action.playOn + "quit\n");
    return PlayInteractive(commands);
  }
};

TEST_P(ActionKill, EveryCommitOfTheActionLeavesItWholeOrAbsent) {
  Action action = GetParam();
  GameRun run;
  // The table itself: the action played through without a kill does every step.
  ASSERT_FALSE(PlayKilledAfter(action, 0, run));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  {
    const Saved saved(Path("save.db"));
    for (Step& step : action.steps)
      if (std::isnan(step.money)) {
        double known = action.startMoney;
        for (const Step& other : action.steps)
          if (!std::isnan(other.money)) known += other.money;
        step.money = saved.Money() - known;
        EXPECT_GT(step.money, 0) << step.name;
      }
    for (const Step& step : action.steps) EXPECT_TRUE(step.happened(saved)) << step.name << " did not happen";
    EXPECT_EQ(LedgerProblem(action, saved), "");
    if (action.together) EXPECT_EQ(action.together(saved), "");
  }

  long kills = 0;
  for (long n = 1; n < 200; ++n) {
    if (!PlayKilledAfter(action, n, run)) {
      EXPECT_EQ(run.exitCode, 0) << "after commit " << n << ": " << run.errors;
      break;
    }
    ++kills;
    {
      const Saved saved(Path("save.db"));
      EXPECT_EQ(LedgerProblem(action, saved), "") << "killed after commit " << n;
      if (action.together) EXPECT_EQ(action.together(saved), "") << "killed after commit " << n;
    }
    const GameRun resumed = PlayOn(action);
    EXPECT_EQ(resumed.exitCode, 0) << "played on after commit " << n << ": " << resumed.errors;
    const Saved saved(Path("save.db"));
    EXPECT_EQ(LedgerProblem(action, saved), "") << "played on after a kill after commit " << n;
    if (action.together) EXPECT_EQ(action.together(saved), "") << "played on after a kill after commit " << n;
  }
  EXPECT_GT(kills, 0) << "the action made no commit";
}

INSTANTIATE_TEST_SUITE_P(Table, ActionKill, ::testing::ValuesIn(Actions()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
