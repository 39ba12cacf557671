/*
 * Checks the values of a loaded GameSettings and returns each broken rule as a line of text, going
 * on after a problem instead of stopping at the first. ValidateGameSettings walks the tables in
 * turn and reports into a Checker, which gathers the problem lines and also the save-store keys
 * that the ids give rise to. The key checks come last because they compare ids across tables, so
 * the Checker's maps must be full by then. An empty result means that no rule was broken.
 */
#include "Data/GameSettingsValidation.h"

#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "Data/EnumNames.h"
#include "Data/GameConstants.h"

namespace gc = GameConstants;

namespace {

// Inclusive, so plotData needs at least 20 + 1 = 21 rows.
constexpr int kLastChapter = 20;
// A fresh game starts at player level 1, and experience comes only from the experience tap,
// which opens during chapter 5 (DataController::CanExpTap): up to there every chapter must
// unlock at level 1, or the story stops for good.
constexpr int kLastChapterWithoutExperience = 5;
constexpr int kStartingPlayerLevel = 1;

// Highest dialog position each chapter's story steps play (main-screen driver, money-making
// steps, leave-home); chapters not listed build their dialogs in code or play none.
const std::map<int, int> kHighestDialogPlayed = {
    {0, 0}, {2, 4}, {3, 3}, {4, 0}, {5, 1}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 0}};

// Path of one row as shown in problem lines: Row("carData", 3) gives "carData[3]".
std::string Row(const char* table, size_t index) { return std::string(table) + "[" + std::to_string(index) + "]"; }

// Goes through a stream because std::to_string would pad a double with zeros: 0.5 prints as "0.5",
// not "0.500000". Large values come out rounded to six significant digits.
std::string Number(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// Counts the digits of the current part and the slashes that closed a part. "1/2/3" ends with
// parts 2 and digits 1 and passes; "1/2/" ends with digits 0 and "1//3" stops at its second slash,
// so both fail. Month and day ranges are not looked at.
bool IsShortDate(std::string_view text) {
  // yyyy/M/d with any digit counts: a key that could be some day's key.
  int parts = 0;
  size_t digits = 0;
  for (char c : text) {
    // The cast matters: isdigit is undefined for negative values, which the bytes of non-ASCII
    // text can be where char is signed.
    if (std::isdigit(static_cast<unsigned char>(c))) {
      ++digits;
    } else if (c == '/' && digits > 0) {
      ++parts;
      digits = 0;
    } else {
      return false;
    }
  }
  // No slash closes the last part, so its digits are checked here.
  return parts == 2 && digits > 0;
}

// Collects problems and keys during one validation run. The check methods only append and return,
// so one field can yield several lines and a bad row does not hide the rows after it.
class Checker {
 public:
  std::vector<std::string> problems;

  void Problem(const std::string& path, const std::string& text) { problems.push_back(path + ": " + text); }

  // Written as a negated comparison so that NaN fails too: NaN > 0 is false. Infinity passes the
  // comparison and is caught by isfinite.
  void Above0(const std::string& path, double value) {
    if (!(value > 0) || !std::isfinite(value)) Problem(path, "must be above 0, is " + Number(value));
  }
  // Tests the upper end only, and the bound itself is allowed. Callers pair it with Above0 for the
  // lower end.
  void AtMost(const std::string& path, double value, double most) {
    if (value > most) Problem(path, "is " + Number(value) + ", at most " + Number(most) + " is allowed");
  }
  void Count(const std::string& path, size_t count, size_t most, const char* what) {
    if (count > most)
      Problem(path, "has " + std::to_string(count) + " " + what + ", at most " + std::to_string(most) + " are allowed");
  }
  // The template parameter hides the path helper Row inside this method; the problem is reported
  // under the bare table name.
  template <typename Row>
  void Rows(const char* table, const std::vector<Row>& rows) {
    Count(table, rows.size(), SettingsBounds::kMaxRowsPerTable, "rows");
  }
  void NotNegative(const std::string& path, double value) {
    if (!(value >= 0) || !std::isfinite(value)) Problem(path, "must not be negative, is " + Number(value));
  }

  // Every key an id brings into the save store, with where it comes from.
  struct KeyOwner {
    std::string path;
    std::string what;
  };
  // Owners stay in the order the tables were walked, so owners[0] is the first row that used the
  // id and later ones are reported against it.
  std::map<std::string, std::vector<KeyOwner>> ids;      // bare ids
  std::map<std::string, std::vector<KeyOwner>> derived;  // id + fixed suffix
  // Kept apart from ids because only online rewards form daily keys, which must be compared with
  // the keys of all tables.
  std::vector<std::pair<std::string, std::string>> onlineIds;  // id, path

  // An empty id is reported here and kept out of the map, so several rows without an id are not
  // also reported as duplicates of each other.
  void Id(const std::string& path, const std::string& id) {
    if (id.empty()) {
      Problem(path, "empty id");
      return;
    }
    ids[id].push_back({path, ""});
  }
  // Skips an empty id silently, since Id has already reported it for the same field. Call both for
  // an id that has suffixed keys.
  void Derived(const std::string& path, const std::string& id, std::string_view suffix, const char* what) {
    if (!id.empty()) derived[id + std::string(suffix)].push_back({path, what});
  }
};

}  // namespace

std::vector<std::string> ValidateGameSettings(const GameSettings& s, const std::vector<std::string>& idsTestedByStory) {
  Checker c;
  namespace bounds = SettingsBounds;
  // Only the list tables are counted; expdata, makeMoneyData and pigData are single rows.
  c.Rows("plotData", s.plotData);
  c.Rows("sceneData", s.sceneData);
  c.Rows("onlineRewardDatas", s.onlineRewardDatas);
  c.Rows("clothData", s.clothData);
  c.Rows("carData", s.carData);
  c.Rows("houseData", s.houseData);
  c.Rows("secData", s.secData);
  c.Rows("challengeData", s.challengeData);
  c.Rows("printData", s.printData);

  // Chapters: the story indexes plotData by chapter number and plays dialogs by position.
  if (s.plotData.size() < kLastChapter + 1)
    c.Problem("plotData", "has " + std::to_string(s.plotData.size()) + " chapters; the story needs chapters 0 to " +
                              std::to_string(kLastChapter));
  // Covers the rows that exist, also those past the last story chapter. Chapters that are absent
  // show up only in the size problem above.
  for (size_t i = 0; i < s.plotData.size(); ++i) {
    const PlotData& chapter = s.plotData[i];
    const std::string path = Row("plotData", i);
    c.Id(path + ".id", chapter.id);
    // Position and index must agree because the story picks the row by position while the index is
    // the number the chapter carries.
    if (chapter.index != static_cast<int>(i))
      c.Problem(path + ".index", "is " + std::to_string(chapter.index) + ", must equal the row's position " +
                                     std::to_string(i));
    // The map holds a position, not a count, so the list must be longer than it: chapter 2 plays
    // dialog 4 and needs five dialogs, and with four the test 4 <= 4 reports it. A chapter that is
    // not in the map, such as 6, has no minimum.
    if (auto needed = kHighestDialogPlayed.find(static_cast<int>(i));
        needed != kHighestDialogPlayed.end() && static_cast<int>(chapter.dialogs.size()) <= needed->second)
      c.Problem(path + ".dialogs", "has " + std::to_string(chapter.dialogs.size()) +
                                       " dialogs; the chapter's story plays dialog " + std::to_string(needed->second));
    c.Count(path + ".dialogs", chapter.dialogs.size(), bounds::kMaxDialogsPerChapter, "dialogs");
    for (size_t d = 0; d < chapter.dialogs.size(); ++d) {
      const std::string lines = path + ".dialogs[" + std::to_string(d) + "].dialog";
      if (chapter.dialogs[d].dialog.empty()) c.Problem(lines, "has no lines");
      c.Count(lines, chapter.dialogs[d].dialog.size(), bounds::kMaxLinesPerDialog, "lines");
    }
    c.NotNegative(path + ".reward", chapter.reward);
    // Chapter 5 with unlockLevel 2 is reported, while chapter 6 with the same level passes because
    // experience can be earned by then. Levels of 1 or below always pass.
    if (static_cast<int>(i) <= kLastChapterWithoutExperience && chapter.unlockLevel > kStartingPlayerLevel)
      c.Problem(path + ".unlockLevel",
                "is " + std::to_string(chapter.unlockLevel) + ", so the chapter can never unlock: up to chapter " +
                    std::to_string(kLastChapterWithoutExperience) + " the player stays at level " +
                    std::to_string(kStartingPlayerLevel));
  }

  // Curves: each level must need a positive amount of experience, or the level never ends.
  const ExpData& e = s.expdata;
  // The bases of level experience and of experience per click must be positive; the growth values
  // may be 0, which leaves that curve flat.
  c.Above0("expdata.LevelExpBase", e.LevelExpBase);
  c.NotNegative("expdata.LevelExpAdd", e.LevelExpAdd);
  c.Above0("expdata.ClickAddExpBase", e.ClickAddExpBase);
  c.NotNegative("expdata.ClickAddExpAdd", e.ClickAddExpAdd);
  c.NotNegative("expdata.ClickCostBase", e.ClickCostBase);
  c.NotNegative("expdata.ClickCostAdd", e.ClickCostAdd);
  c.NotNegative("expdata.ExpUpgradeBase", e.ExpUpgradeBase);
  c.NotNegative("expdata.ExpUpgradeAdd", e.ExpUpgradeAdd);
  const MakeMoneyData& m = s.makeMoneyData;
  c.Above0("makeMoneyData.ClickMoneyBase", m.ClickMoneyBase);
  c.NotNegative("makeMoneyData.ClickMoneyAdd", m.ClickMoneyAdd);
  c.NotNegative("makeMoneyData.LevelCostBase", m.LevelCostBase);
  c.NotNegative("makeMoneyData.LevelCostAdd", m.LevelCostAdd);

  // Room items: the main screen shows each part's first item until another is bought.
  std::set<SceneType> partsWithItems;
  for (size_t i = 0; i < s.sceneData.size(); ++i) {
    const SceneData& item = s.sceneData[i];
    const std::string path = Row("sceneData", i);
    c.Id(path + ".id", item.id);
    c.NotNegative(path + ".price", item.price);
    c.NotNegative(path + ".addIncome", item.addIncome);
    partsWithItems.insert(item.type);
  }
  // Uses the position in members as the enumeration value, so the names must be listed in value
  // order starting from 0. Each type without an item gets its own problem line.
  for (size_t t = 0; t < EnumNames<SceneType>::members.size(); ++t)
    if (!partsWithItems.count(static_cast<SceneType>(t)))
      c.Problem("sceneData", "no item of type " + std::string(EnumNames<SceneType>::members[t]));

  for (size_t i = 0; i < s.onlineRewardDatas.size(); ++i) {
    const OnlineRewardData& reward = s.onlineRewardDatas[i];
    const std::string path = Row("onlineRewardDatas", i);
    c.Id(path + ".id", reward.id);
    // A row without an id must stay out of this list: every string starts with the empty string,
    // so any key shaped like a date would seem to clash with it.
    if (!reward.id.empty()) c.onlineIds.emplace_back(reward.id, path + ".id");
    c.NotNegative(path + ".OnlineTime", reward.OnlineTime);
    // For these two kinds a count of 0 or less is refused; for other kinds the count is not
    // checked here.
    const RewardType kind = reward.RewardData.RewardType;
    if ((kind == RewardType::TripleMoneyTime || kind == RewardType::MakeMoneyCount) && reward.RewardData.count <= 0)
      c.Problem(path + ".RewardData.count", "must be above 0 for " + std::string(EnumName(kind)) + ", is " +
                                                std::to_string(reward.RewardData.count));
  }

  for (size_t i = 0; i < s.clothData.size(); ++i) {
    const ClothData& cloth = s.clothData[i];
    const std::string path = Row("clothData", i);
    c.Id(path + ".id", cloth.id);
    // A row's suffixed keys are registered beside its bare id, under the same path, so a later
    // clash points to the id that has to change.
    c.Derived(path + ".id", cloth.id, gc::kClothVideoSuffix, "video counter");
    c.NotNegative(path + ".unlockValue", cloth.unlockValue);
  }

  for (size_t i = 0; i < s.carData.size(); ++i) {
    const CarData& car = s.carData[i];
    const std::string path = Row("carData", i);
    c.Id(path + ".id", car.id);
    c.NotNegative(path + ".price", car.price);
    c.NotNegative(path + ".addIncome", car.addIncome);
  }

  for (size_t i = 0; i < s.houseData.size(); ++i) {
    const HouseData& house = s.houseData[i];
    const std::string path = Row("houseData", i);
    c.Id(path + ".id", house.id);
    c.Derived(path + ".id", house.id, gc::kItemLevelSuffix, "level");
    c.NotNegative(path + ".priceBase", house.priceBase);
    c.NotNegative(path + ".priceAdd", house.priceAdd);
    c.NotNegative(path + ".incomeBase", house.incomeBase);
    c.NotNegative(path + ".incomeAdd", house.incomeAdd);
  }

  for (size_t i = 0; i < s.secData.size(); ++i) {
    const SecData& staff = s.secData[i];
    const std::string path = Row("secData", i);
    c.Id(path + ".id", staff.id);
    // Staff rows occupy three keys each: the bare id, the level and the stars.
    c.Derived(path + ".id", staff.id, gc::kItemLevelSuffix, "level");
    c.Derived(path + ".id", staff.id, gc::kStaffStarsSuffix, "stars");
    c.NotNegative(path + ".priceBase", staff.priceBase);
    c.NotNegative(path + ".priceAdd", staff.priceAdd);
    c.NotNegative(path + ".incomeBase", staff.incomeBase);
    c.NotNegative(path + ".incomeAdd", staff.incomeAdd);
    c.NotNegative(path + ".addClickIncome", staff.addClickIncome);
  }

  // Maps each challenge index to the first row that has it. Gaps between indexes are accepted;
  // only repeats are reported.
  std::map<int, size_t> challengeOfIndex;
  for (size_t i = 0; i < s.challengeData.size(); ++i) {
    const ChallengeData& challenge = s.challengeData[i];
    const std::string path = Row("challengeData", i);
    c.Id(path + ".id", challenge.id);
    c.Above0(path + ".endTarget", challenge.endTarget);
    c.NotNegative(path + ".reward", challenge.reward);
    // emplace leaves an existing entry alone, so if rows 1, 4 and 6 share an index, rows 4 and 6
    // are both reported against row 1.
    if (auto [it, fresh] = challengeOfIndex.emplace(challenge.index, i); !fresh)
      c.Problem(path + ".index", std::to_string(challenge.index) + " is also the index of " +
                                     Row("challengeData", it->second));
  }

  if (s.printData.empty()) c.Problem("printData", "needs at least one printer");
  for (size_t i = 0; i < s.printData.size(); ++i) {
    const PrintData& printer = s.printData[i];
    const std::string path = Row("printData", i);
    c.Id(path + ".printerID", printer.printerID);
    c.Derived(path + ".printerID", printer.printerID, gc::kPrintedCountSuffix, "finished-picture counter");
    c.Derived(path + ".printerID", printer.printerID, gc::kPrintProgressSuffix, "progress counter");
    // Zero or negative values trip Above0 and oversized ones AtMost, so a bad value gives one
    // line. At both limits a printer has 100 pictures of 32 x 32 = 1024 cells.
    c.Above0(path + ".printPicCount", printer.printPicCount);
    c.AtMost(path + ".printPicCount", printer.printPicCount, bounds::kMaxPicturesPerPrinter);
    c.Above0(path + ".printerPicLength", printer.printerPicLength);
    c.AtMost(path + ".printerPicLength", printer.printerPicLength, bounds::kMaxPictureSide);
    c.Above0(path + ".printerTime", printer.printerTime);
    c.NotNegative(path + ".printerReward", printer.printerReward);
  }
  c.Above0("pigData.pigFullClick", s.pigData.pigFullClick);
  c.NotNegative("pigData.pigReward", s.pigData.pigReward);
  c.NotNegative("pigData.pigVideoReward", s.pigData.pigVideoReward);

  // Keys: one flat namespace. Flags live under bare ids, so any two equal keys are one flag.
  std::set<std::string> fixedKeys = {std::string(gc::kPlayerInfoKey), std::string(gc::kSettingKey),
                                     std::string(gc::kMakeMoneyInfoKey), std::string(gc::kPrintInfoKey),
                                     std::string(gc::kQuitTimeKey), std::string(gc::kCurrentClothKey)};
  // Room parts are saved under the prefix plus the type's name, so each member of SceneType adds
  // one fixed key.
  for (auto part : EnumNames<SceneType>::members) fixedKeys.insert(std::string(gc::kRoomPartPrefix) + std::string(part));
  // Keys with these prefixes are refused as a family, whatever follows the prefix. An id equal to
  // a room part key therefore gets two lines, one as a fixed key and one for its prefix.
  const std::string_view prefixes[] = {gc::kOnlineSecondsPrefix, gc::kRoomPartPrefix};

  for (const auto& [id, owners] : c.ids) {
    // Starts at the second owner: three rows sharing an id give two lines, both naming the first
    // row.
    for (size_t k = 1; k < owners.size(); ++k)
      c.Problem(owners[k].path, "\"" + id + "\" is also the id of " + owners[0].path);
    if (fixedKeys.count(id)) c.Problem(owners[0].path, "\"" + id + "\" is a fixed save key");
    for (auto prefix : prefixes)
      if (id.starts_with(prefix))
        c.Problem(owners[0].path, "\"" + id + "\" starts with the save-key prefix \"" + std::string(prefix) + "\"");
  }
  // Suffixed keys are compared with the bare ids and the fixed keys, and the problem names the
  // first row that brings the key.
  for (const auto& [key, owners] : c.derived) {
    const auto& owner = owners[0];
    if (auto id = c.ids.find(key); id != c.ids.end())
      c.Problem(owner.path, "its " + owner.what + " key \"" + key + "\" is the id of " + id->second[0].path);
    if (fixedKeys.count(key)) c.Problem(owner.path, "its " + owner.what + " key \"" + key + "\" is a fixed save key");
  }
  // An online reward's daily flag is its id followed by the date.
  for (const auto& [onlineId, onlinePath] : c.onlineIds) {
    // With reward id "r", the key "r1/2/3" clashes because the rest, "1/2/3", has the shape of a
    // date. The key must be longer than the id, so a reward never clashes with its own bare id.
    auto clashes = [&](const std::string& key) {
      return key.size() > onlineId.size() && key.starts_with(onlineId) && IsShortDate(std::string_view(key).substr(onlineId.size()));
    };
    for (const auto& [id, owners] : c.ids)
      if (clashes(id)) c.Problem(owners[0].path, "\"" + id + "\" looks like a daily claim key of " + onlinePath);
    for (const auto& [key, owners] : c.derived)
      if (clashes(key))
        c.Problem(owners[0].path, "its " + owners[0].what + " key \"" + key + "\" looks like a daily claim key of " + onlinePath);
  }

  // Looks in the ids of all tables together, so a story step may wait for an item of any kind.
  // These lines carry the path "story" because no row is at fault.
  for (const auto& id : idsTestedByStory)
    if (!c.ids.count(id)) c.Problem("story", "waits for item \"" + id + "\", which no table has");

  return c.problems;
}
