#include "StoryPlayer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <regex>

#ifndef GAME_SOURCE_DIR
#error "GAME_SOURCE_DIR names the source folder"
#endif

namespace e2e {

namespace {

constexpr const char* kMainScreen = "GameUI";
constexpr const char* kStall = "MakeMoneyUI";
constexpr const char* kStaffShop = "RecruitShopUI";
constexpr const char* kCarShop = "CarShopUI";
constexpr const char* kHouseShop = "HouseShopUI";
constexpr const char* kChallengeList = "ChallengeListUI";
constexpr const char* kPlotList = "PlotListUI";
constexpr const char* kRoomWindow = "SceneUpgradeUI";
constexpr const char* kExpWindow = "ExpUpgradeUI";
constexpr const char* kPrinter = "AIPrinterUI";
constexpr const char* kMakeMoneyButton = "PopupRoot/GameUI/bottomObj/buttons/makeMoneyButton";
constexpr const char* kPlotButton = "PopupRoot/GameUI/bottomObj/buttons/plotButton";
constexpr const char* kPrinterButton = "PopupRoot/GameUI/bottomObj/buttons/printerButton";
constexpr const char* kExpButton = "PopupRoot/GameUI/sideLeft/expUpgradeButton";
constexpr const char* kOnlineButton = "PopupRoot/GameUI/sideRight/onlineRewardButton";
constexpr const char* kGirl = "PopupRoot/GameUI/rectParent/girl";
constexpr const char* kBackButton = "PopupRoot/MakeMoneyUI/bottomBar/buttons/backButton";
constexpr const char* kLevelButton = "PopupRoot/MakeMoneyUI/levelUpgradeButton";
constexpr const char* kChallengeButton = "PopupRoot/MakeMoneyUI/bottomBar/buttons/challengeListButton";

// The purchases a steady player makes: what earns its price back within a quarter of an hour
// and can be saved up for within ten minutes (the rule the pacing plan's player follows).
constexpr double kPaybackLimit = 900;
constexpr double kSavingLimit = 600;
// The room's four parts, each with a button on the main screen and its picture in the room.
constexpr const char* kRoomParts[] = {"window", "bed", "cupboard", "floor"};
// The caption of a shop button that upgrades what is owned.
constexpr const char* kUpgradeCaption = "升级";

// Characters (code points) of a UTF-8 text.
size_t CharacterCount(const std::string& text) {
  size_t count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

// The first whole number in a text ("摊位40级解锁" gives 40), or 0.
int FirstNumber(const std::string& text) {
  const size_t at = text.find_first_of("0123456789");
  if (at == std::string::npos) return 0;
  return std::atoi(text.c_str() + at);
}

// The amount after the first sign or digit ("每次 +34" gives 34).
double AmountIn(const std::string& text) {
  const size_t at = text.find_first_of("0123456789");
  return at == std::string::npos ? 0 : ParseAmount(text.substr(at));
}

std::string LastName(const std::string& path) {
  const size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (const size_t bracket = name.find('['); bracket != std::string::npos) name.resize(bracket);
  return name;
}

// A number the task names after `before` and before `after` ("等级达到", "级"), or 0.
int NumberInTask(const std::string& task, const std::string& before) {
  const size_t at = task.find(before);
  return at == std::string::npos ? 0 : FirstNumber(task.substr(at + before.size()));
}

// The name the task quotes (“温馨小公寓”, or in corner brackets 「温馨小公寓」).
std::string NameInTask(const std::string& task) {
  for (const auto& [open, close] : {std::pair<std::string, std::string>{"“", "”"}, {"「", "」"}}) {
    const size_t begin = task.find(open);
    if (begin == std::string::npos) continue;
    const size_t end = task.find(close, begin);
    if (end != std::string::npos) return task.substr(begin + open.size(), end - begin - open.size());
  }
  return "";
}

}  // namespace

double ParseAmount(const std::string& text) {
  size_t used = 0;
  double value = 0;
  try {
    value = std::stod(text, &used);
  } catch (const std::exception&) {
    return 0;
  }
  const std::string unit = text.substr(used);
  static const std::pair<const char*, double> units[] = {{"万亿", 1e12}, {"万", 1e4}, {"亿", 1e8},
                                                         {"兆", 1e12},   {"京", 1e16}, {"垓", 1e20}};
  for (const auto& [name, size] : units)
    if (unit.rfind(name, 0) == 0) return value * size;
  return value;
}

StoryPlayer::StoryPlayer(ScreenPlayer& hands, Habits habits) : hands_(hands), habits_(habits) {}

bool StoryPlayer::Shipped(const std::string& window) {
  return std::filesystem::exists(std::filesystem::path(GAME_SOURCE_DIR) / "assets/windows" / (window + ".json"));
}

void StoryPlayer::Blocked(const std::string& window) const {
  throw StoryBlocked(chapter_, "chapter " + std::to_string(chapter_) + " step " + std::to_string(step_) + " needs " +
                                   window + ", which is not shipped yet");
}

double StoryPlayer::Money() const { return hands_.Known()["PlayerInfo"]["money"].get<double>(); }
int StoryPlayer::StallLevel() const { return hands_.Known()["MakeMoneyInfo"]["level"].get<int>(); }
int StoryPlayer::PlayerLevel() const { return hands_.Known()["playerLevel"].get<int>(); }

std::string StoryPlayer::Task() const {
  const auto task = tasks_.find(chapter_);
  return task == tasks_.end() ? "" : task->second;
}

void StoryPlayer::Observe(const nlohmann::json& state) {
  const int chapter = state["PlayerInfo"]["currentPlot"].get<int>();
  step_ = state["PlayerInfo"]["currentPlotStep"].get<int>();
  if (chapter > chapter_) {
    chapters_.push_back({chapter, hands_.Seconds(), state["PlayerInfo"]["money"].get<double>(),
                         state["MakeMoneyInfo"]["level"].get<int>(), state["playerLevel"].get<int>()});
    printerGoalReached_ = false;
    // A new chapter: the player looks round the main screen, the online rewards among it.
    lastOnlineCheck_ = -1e9;
  }
  chapter_ = chapter;
}

void StoryPlayer::PlayToTheEnd(double lastChapterSeconds, double chapterLimitSeconds) {
  for (;;) {
    try {
      Act();
    } catch (const GameRestarted&) {
      // The game was killed and started again: what the player was doing is over, and what
      // only this run of the game knew (an open window, a shop's rows) is gone.
      collecting_ = racing_ = false;
      continue;
    }
    const double inChapter = hands_.Seconds() - chapters_.back().seconds;
    if (chapter_ >= LastChapter && inChapter >= lastChapterSeconds) return;
    if (inChapter > chapterLimitSeconds)
      throw GameFault("chapter " + std::to_string(chapter_) + " step " + std::to_string(step_) + " has not ended after " +
                      std::to_string(static_cast<int>(inChapter / 60)) + " minutes of play; the top window is " +
                      hands_.Seen().TopWindow());
  }
}

void StoryPlayer::Act() {
  const Screen& screen = hands_.Look();
  Observe(hands_.State());
  WatchTheStall(screen);
  // A window on its way out still covers the screen: the player waits until it is gone.
  if (screen.WindowClosing()) return Idle(0.2);
  if (ReadMissionTip(screen) || ReadDialog(screen) || CollectRewards(screen) || FollowTheFinger(screen) ||
      PlayInTheWindow(screen))
    return;
  PlayChapter(screen);
}

// ------------------------------------------------------------------ what any chapter may show

// A new chapter's name and task show for a few seconds; the player reads them before going on
// (and keeps them in mind: they say what the chapter asks for).
bool StoryPlayer::ReadMissionTip(const Screen& screen) {
  if (!screen.Shows("MissionTipUI/panel/tip")) return false;
  const std::string task = screen.Text("MissionTipUI/panel/title") + "：" + screen.Text("MissionTipUI/panel/tip");
  if (tasks_[chapter_] == task) return false;
  tasks_[chapter_] = task;
  hands_.Wait(std::min(3.0, static_cast<double>(CharacterCount(task)) / habits_.readingCharactersPerSecond));
  return true;
}

bool StoryPlayer::ReadDialog(const Screen& screen) {
  if (screen.TopWindow() != "DialogUI") return false;
  if (!screen.Shows("DialogUI/box/tipText")) {
    Idle(0.2);  // the line is still being typed; the player reads along
    return true;
  }
  // The line was typed at 15 characters a second; the player reads it at their own speed
  // from the moment it began, then taps.
  const double characters = static_cast<double>(CharacterCount(screen.Text("DialogUI/box/dialogText")));
  hands_.Wait(std::max(0.0, characters / habits_.readingCharactersPerSecond - characters / 15.0) + habits_.reaction);
  hands_.Tap("PopupRoot/DialogUI");
  return true;
}

bool StoryPlayer::CollectRewards(const Screen& screen) {
  const std::string top = screen.TopWindow();
  std::string button;
  if (top == "RewardUI")
    button = "PopupRoot/RewardUI";
  else if (top == "PlotRewardUI" || top == "OfflineEarnUI" || top == "AIPrinterPicRewardUI")
    button = "PopupRoot/" + top + "/panel/getButton";
  else if (top == "AIPrinterNewPrinterUI")
    button = "PopupRoot/AIPrinterNewPrinterUI/panel/okButton";
  if (button.empty()) return false;
  if (top == "AIPrinterNewPrinterUI") {
    // The printer the task asks for, announced: the printing is done.
    const std::string wanted = NameInTask(Task());
    const std::string shown = screen.Text("AIPrinterNewPrinterUI/panel/text") + screen.Text("AIPrinterNewPrinterUI/panel/note") +
                              screen.Text("AIPrinterNewPrinterUI/panel/title/label");
    if (!wanted.empty() && shown.find(wanted) != std::string::npos) printerGoalReached_ = true;
  }
  hands_.Wait(habits_.glance);
  hands_.Tap(button);
  return true;
}

bool StoryPlayer::FollowTheFinger(const Screen& screen) {
  const std::optional<std::string> target = screen.FingerTarget();
  if (!target) return false;
  // What the buttons the story points at open, and the chapters' minigames.
  static const std::map<std::string, std::string> opens = {
      {"makeMoneyButton", kStall},        {"plotButton", kPlotList},        {"recruitShopButton", kStaffShop},
      {"carShopButton", kCarShop},        {"houseShopButton", kHouseShop},  {"challengeListButton", kChallengeList},
      {"clothButton", "ClothShopUI"},     {"printerButton", kPrinter},      {"expUpgradeButton", kExpWindow}};
  static const std::map<int, std::string> chapterGames = {
      {3, "LeaveHomeUI"}, {6, "FindExceptionUI"}, {9, "ChooseDressUI"}, {13, "TreatWoundUI"}};
  const std::string name = LastName(*target);
  std::string window;
  if (const auto it = opens.find(name); it != opens.end()) window = it->second;
  if (name == "goPlotBtn")
    if (const auto it = chapterGames.find(chapter_); it != chapterGames.end()) window = it->second;
  if (!window.empty() && !Shipped(window)) Blocked(window);
  hands_.Wait(habits_.reaction);
  hands_.Tap(*target);
  return true;
}

// Windows that are not the chapter's own screen: shops, races, the room's and the experience
// upgrades, the printer, the chapter list and its games.
bool StoryPlayer::PlayInTheWindow(const Screen& screen) {
  const std::string top = screen.TopWindow();
  if (top == kStaffShop || top == kCarShop || top == kHouseShop) {
    if (!Shop(screen)) CloseTheTopWindow(screen);
    return true;
  }
  if (Race(screen)) return true;
  if (top == kChallengeList) {
    // The rivals, and what each adds a step.
    rivalSteps_.clear();
    for (const nlohmann::json* row : screen.ChildrenOf("ChallengeListUI/panel/scroll/itemParent"))
      rivalSteps_.push_back(AmountIn(Screen::TextWithin(*row, "capacityText")));
    const int next = hands_.Known()["MakeMoneyInfo"]["challengeIndex"].get<int>();
    if ((chapter_ == 4 && step_ <= 2 && StrongEnoughFor(next)) || racing_) {
      racing_ = false;
      StartTheNextRace(screen);
    } else {
      CloseTheTopWindow(screen);
    }
    return true;
  }
  if (top == kPlotList) {
    static const std::set<int> games = {3, 6, 9, 13};
    if (games.count(chapter_) && PlayerLevel() >= LevelTheTaskNeeds())
      OpenThroughButton("PopupRoot/PlotListUI/panel/goPlotBtn", "PlotListUI");
    else
      CloseTheTopWindow(screen);
    return true;
  }
  if (top == "LeaveHomeUI") return LeaveHome(screen), true;
  if (top == "FindExceptionUI") return FindTheAnomalies(screen), true;
  if (top == "FindExecptionResultUI") {
    for (const char* button : {"winObj/getButton", "loseObj/leaveButton"})
      if (screen.Shows(std::string("FindExecptionResultUI/") + button)) {
        hands_.Wait(habits_.glance);
        hands_.Tap(std::string("PopupRoot/FindExecptionResultUI/") + button);
        return true;
      }
    return Idle(0.2), true;
  }
  if (top == "ChooseDressUI") return ChooseTheDress(screen), true;
  if (top == "TreatWoundUI") return TreatTheWound(screen), true;
  if (top == kRoomWindow) {
    // The part's next item: bought when the room is being upgraded and the money is there.
    const std::string price = screen.Shows("SceneUpgradeUI/panel/getBtn") ? screen.Text("SceneUpgradeUI/panel/getBtn/costText")
                                                                          : screen.Text("SceneUpgradeUI/panel/getBtnNoMoney/costText1");
    if (!roomPart_.empty()) roomPrices_[roomPart_] = screen.Shows("SceneUpgradeUI/panel/maxBtn") ? 0 : ParseAmount(price);
    if (screen.Shows("SceneUpgradeUI/panel/getBtn") && !roomPart_.empty()) {
      hands_.Wait(habits_.glance);
      hands_.Tap("PopupRoot/SceneUpgradeUI/panel/getBtn");
      roomPart_.clear();
      return true;
    }
    roomPart_.clear();
    CloseTheTopWindow(screen);
    return true;
  }
  if (top == kExpWindow) {
    expUpgradeCost_ = ParseAmount(screen.Text("ExpUpgradeUI/panel/normalHalf/upgradeButton/upgradeCostText"));
    expUpgradeSeenChapter_ = chapter_;
    if (expUpgradeCost_ > 0 && expUpgradeCost_ <= 0.2 * Money() && PlayerLevel() < LevelTheTaskNeeds() &&
        hands_.Known()["PlayerInfo"]["expLevel"].get<int>() < 60) {
      hands_.Wait(habits_.reaction);
      hands_.Tap("PopupRoot/ExpUpgradeUI/panel/normalHalf/upgradeButton");
      return true;
    }
    CloseTheTopWindow(screen);
    return true;
  }
  if (top == "OnlineRewardUI") return ClaimOnlineRewards(screen), true;
  if (top == kPrinter) return PrintThePictures(screen), true;
  if (top == kMainScreen || top == kStall || top == "DialogUI" || top.empty()) return false;
  // Anything else the player did not come for is closed.
  CloseTheTopWindow(screen);
  return true;
}

// ------------------------------------------------------------------ the chapters

void StoryPlayer::PlayChapter(const Screen& screen) {
  // Every main-screen chapter first asks for a player level (its task says which).
  const int level = LevelTheTaskNeeds();
  if (Task().empty() && chapter_ >= 2) {
    // The task was not shown (the chapter began without its tip, or the game was started
    // again): the mission button shows it.
    for (const char* button : {"GameUI/sideLeft/missionButton", "MakeMoneyUI/pl/sideLeft/missionButton"})
      if (screen.Shows(button) && screen.TopWindow() == std::string(button).substr(0, std::string(button).find('/'))) {
        hands_.Wait(habits_.reaction);
        return hands_.Tap(std::string("PopupRoot/") + button);
      }
  }
  if (OnTheMainScreen(screen) && chapter_ >= 3 && hands_.Seconds() - lastOnlineCheck_ >= 240 &&
      screen.Shows("GameUI/sideRight/onlineRewardButton")) {
    lastOnlineCheck_ = hands_.Seconds();
    return OpenThroughButton(kOnlineButton, "OnlineRewardUI");
  }
  if (PlayerLevel() < level) return RaiseThePlayerLevel(screen, level);
  switch (chapter_) {
    case 0: return Idle();  // the opening dialog comes by itself
    case 1: return SweepTheRubbish(screen);
    case 2: return LearnTheStall(screen);
    case 3:
    case 6:
    case 9:
    case 13: return PlayTheChapterGame(screen);
    case 4: return RaceTheRival(screen);
    case 5: return BuyTheFirstCar(screen);
    case 7: return UpgradeTheRoom(screen, 2);
    case 10: return UpgradeTheRoom(screen, 4);
    case 17: return UpgradeTheRoom(screen, 6);
    case 8:
    case 11:
    case 12:
    case 14:
    case 15:
    case 19: return BuyWhatTheTaskNames(screen);
    case 16: return PrintThePictures(screen);
    case 18: return GrowTheStall(screen);
    default: return WorkTheStall(screen, 0);  // the end: the stall goes on
  }
}

// Chapter 1: each broom onto a piece of rubbish still lying there.
void StoryPlayer::SweepTheRubbish(const Screen& screen) {
  if (!OnTheMainScreen(screen)) return Idle();
  const nlohmann::json* broom = nullptr;
  for (int i = 1; i <= 5 && !broom; ++i) broom = screen.Find("GameUI/broomObj/broom" + std::to_string(i));
  const nlohmann::json* piece = nullptr;
  for (int i = 1; i <= 5 && !piece; ++i) piece = screen.Find("GameUI/rectParent/rubbish" + std::to_string(i) + "/hitArea");
  if (!broom || !piece) return Idle();
  hands_.Wait(habits_.reaction);
  hands_.Drag(Screen::PathOf(*broom), Screen::Centre(*piece));
  Idle(1.3);  // the broom sweeps for a second, then the piece is gone
}

// Chapter 2: the pancake seller's pot, the first pancakes, the first stall level and the first
// hire (each pointed out by the finger), then the rent saved up on the stall.
void StoryPlayer::LearnTheStall(const Screen& screen) {
  if (step_ >= 5) return WorkTheStall(screen, NumberInTask(Task(), "攒够"));
  // From the pot on, the chapter is played on the stall (after a restart the main screen shows
  // the way there without pointing at it).
  if (OnTheMainScreen(screen) && step_ >= 1) return GoToTheStall(screen);
  if (!OnTheStall(screen)) return Idle();
  if (screen.Shows("MakeMoneyUI/showPotPanel/showPotTip")) {
    hands_.Wait(habits_.reaction);
    return hands_.Tap("PopupRoot/MakeMoneyUI/showPotPanel/showPotObj");
  }
  if (screen.Shows("MakeMoneyUI/showPotPanel")) return Idle(0.2);  // the pot is coming down
  if (step_ == 2) return TapThePot();
  Idle();
}

// Chapter 4: the rival across the street, raced from the stall's challenge list (the finger
// shows the way; after a restart the player finds it again).
void StoryPlayer::RaceTheRival(const Screen& screen) {
  if (OnTheMainScreen(screen)) return GoToTheStall(screen);
  if (!OnTheStall(screen) || step_ > 2) return Idle();
  // Beaten once: first a stronger stall, then the race again.
  if (!StrongEnoughFor(0)) return WorkTheStall(screen, 0);
  OpenThroughButton(kChallengeButton, kChallengeList);
}

// Chapter 5: the tricycle and the neighbour's boy upgraded; the finger shows each step once the
// money is there.
void StoryPlayer::BuyTheFirstCar(const Screen& screen) {
  if (OnTheMainScreen(screen)) return step_ <= 4 ? GoToTheStall(screen) : Idle();
  if (!OnTheStall(screen)) return Idle();
  if (step_ == 1) return WorkTheStall(screen, NumberInTask(Task(), "攒够"));
  Idle();
}

// Chapters 3, 6, 9 and 13: the chapter list's game.
void StoryPlayer::PlayTheChapterGame(const Screen& screen) {
  if (OnTheMainScreen(screen)) return OpenThroughButton(kPlotButton, kPlotList);
  if (OnTheStall(screen)) return GoHome(screen);
  Idle();
}

// Chapters 7, 10 and 17: each part of the room up to the tier the task asks for, bought in
// order on the main screen with money earned on the stall.
void StoryPlayer::UpgradeTheRoom(const Screen& screen, int tier) {
  // The tier each part shows now: its picture in the room is the item it has.
  double cheapest = std::numeric_limits<double>::infinity();
  std::string next;
  for (const char* part : kRoomParts) {
    // Remembered from the last look at the room (the stall hides it).
    if (const nlohmann::json* picture = screen.Find(std::string("GameUI/rectParent/scene_") + part)) {
      const std::string sprite = picture->value("sprite", std::string());
      const size_t digits = sprite.find_last_not_of("0123456789");
      if (digits != std::string::npos && digits + 1 < sprite.size()) roomTiers_[part] = std::atoi(sprite.c_str() + digits + 1);
    }
    const int shown = roomTiers_.count(part) ? roomTiers_[part] : 1;
    if (shown >= tier) continue;
    const auto price = roomPrices_.find(part);
    if (price == roomPrices_.end()) {
      cheapest = 0, next = part;  // not looked at yet
      break;
    }
    if (price->second < cheapest) cheapest = price->second, next = part;
  }
  if (next.empty()) return OnTheStall(screen) ? GoHome(screen) : Idle();  // the reward comes
  if (OnTheStall(screen)) {
    if (Money() >= cheapest) return GoHome(screen);
    return WorkTheStall(screen, cheapest);
  }
  if (!OnTheMainScreen(screen)) return Idle();
  if (Money() < cheapest) return GoToTheStall(screen);
  if (!screen.Shows("GameUI/rectParent/upgradeObj/" + next)) return Idle();
  roomPart_ = next;
  OpenThroughButton("PopupRoot/GameUI/rectParent/upgradeObj/" + next, kRoomWindow);
}

// Chapters 8, 11, 12, 14, 15 and 19: the house, car or member of staff the task names, found in
// the shops, unlocked with stall levels and saved up for on the stall.
void StoryPlayer::BuyWhatTheTaskNames(const Screen& screen) {
  if (OnTheMainScreen(screen)) return GoToTheStall(screen);
  if (!OnTheStall(screen)) return Idle();
  const std::string name = NameInTask(Task());
  if (name.empty()) return WorkTheStall(screen, 0);  // (the chapter's reward is on its way)
  const auto offer = std::find_if(offers_.begin(), offers_.end(), [&](const Offer& o) { return o.name == name; });
  if (offer == offers_.end()) {
    for (const char* shop : {kCarShop, kHouseShop, kStaffShop})
      if (!shopsSeen_.count(shop)) return OpenThroughButton("PopupRoot/" + ShopButtonOf(shop), shop);
    // Every shop seen and none sells it: it is bought already (the chapter's reward comes when
    // the stall's story runs again), or no shop has it.
    return WorkTheStall(screen, 0);
  }
  if (offer->unlockLevel > StallLevel()) return WorkTheStall(screen, 0, offer->unlockLevel);
  if (Money() >= offer->price) return OpenThroughButton("PopupRoot/" + ShopButtonOf(offer->shop), offer->shop);
  WorkTheStall(screen, offer->price);
}

// Chapter 16: the printer's pictures, printed cell by cell, until the printer the task names
// is announced; then the stall, where the chapter's reward waits.
void StoryPlayer::PrintThePictures(const Screen& screen) {
  const std::string top = screen.TopWindow();
  if (top == kPrinter) {
    if (chapter_ != 16 || printerGoalReached_) {
      if (screen.Shows("AIPrinterUI/topBar/closeButton")) {
        hands_.Wait(habits_.reaction);
        return hands_.Tap("PopupRoot/AIPrinterUI/topBar/closeButton");
      }
      return Idle();
    }
    // A full piggy bank is emptied first.
    if (screen.Shows("AIPrinterUI/pigGetMoneyPanel/panel/getButton")) {
      hands_.Wait(habits_.glance);
      return hands_.Tap("PopupRoot/AIPrinterUI/pigGetMoneyPanel/panel/getButton");
    }
    for (const char* panel : {"printerPanel", "galleryPanel", "autoPrintPanel"})
      if (screen.Shows(std::string("AIPrinterUI/") + panel + "/panel/closeButton")) {
        hands_.Wait(habits_.reaction);
        return hands_.Tap(std::string("PopupRoot/AIPrinterUI/") + panel + "/panel/closeButton");
      }
    if (screen.Shows("AIPrinterUI/paper/body/pigButton/pigFullIcon")) {
      hands_.Wait(habits_.reaction);
      return hands_.Tap("PopupRoot/AIPrinterUI/paper/body/pigButton");
    }
    hands_.Tap("PopupRoot/AIPrinterUI/paper/body/printerPad");
    return hands_.Wait(1.0 / habits_.tapsPerSecond - 1.0 / ScreenPlayer::FramesPerSecond);
  }
  if (OnTheMainScreen(screen)) {
    if (printerGoalReached_) return GoToTheStall(screen);
    return OpenThroughButton(kPrinterButton, kPrinter);
  }
  if (OnTheStall(screen)) return printerGoalReached_ ? WorkTheStall(screen, 0) : GoHome(screen);
  Idle();
}

// Chapter 18: the stall level the task names.
void StoryPlayer::GrowTheStall(const Screen& screen) {
  if (OnTheMainScreen(screen)) return GoToTheStall(screen);
  if (!OnTheStall(screen)) return Idle();
  WorkTheStall(screen, 0, NumberInTask(Task(), "提升到"));
}

// ------------------------------------------------------------------ the minigames

// The leave-home game: mother and daughter onto their shadows, then the five things back to
// their places.
void StoryPlayer::LeaveHome(const Screen& screen) {
  for (const char* figure : {"girl", "mother"})
    if (const nlohmann::json* piece = screen.Find(std::string("LeaveHomeUI/pieces/") + figure + "Piece"))
      if (const nlohmann::json* shadow = screen.Find(std::string("LeaveHomeUI/room/") + figure + "Black")) {
        hands_.Wait(habits_.placing);
        return hands_.Drag(Screen::PathOf(*piece), Screen::Centre(*shadow));
      }
  for (const char* thing : {"photo", "bear", "suitcase", "books", "shoes"})
    if (const nlohmann::json* picture = screen.Find(std::string("LeaveHomeUI/room/") + thing + "Item/picture"))
      if (const nlohmann::json* place = screen.Find(std::string("LeaveHomeUI/room/") + thing + "Place")) {
        hands_.Wait(habits_.placing);
        return hands_.Drag(Screen::PathOf(*picture), Screen::Centre(*place));
      }
  Idle();
}

// Find the anomaly: the twelve odd details of the street, the one behind the curtain after the
// curtain is drawn; each takes a while to spot.
void StoryPlayer::FindTheAnomalies(const Screen& screen) {
  const nlohmann::json* picture = screen.Find("FindExceptionUI/picture");
  if (!picture) return Idle();
  for (int i = 1; i <= 12; ++i) {
    const nlohmann::json* spot = Screen::Within(*picture, "spot" + std::to_string(i));
    if (!spot) {
      if (i == 6 && screen.Shows("FindExceptionUI/picture/curtain") && !screen.Shows("FindExceptionUI/picture/behindCurtain")) {
        hands_.Wait(habits_.spotting);
        return hands_.Tap("PopupRoot/FindExceptionUI/picture/curtain");
      }
      continue;
    }
    // A detail found is ringed (its ring drawn opaque).
    const std::string colour = spot->value("color", std::string("#FFFFFF00"));
    if (colour.size() == 9 && colour.substr(7) != "00") continue;
    hands_.Wait(habits_.spotting);
    return hands_.Tap(Screen::PathOf(*spot));
  }
  Idle();
}

// Dress-up: the four questions answered as the walkthrough says, the glove onto the girl, and
// the outfit finished.
void StoryPlayer::ChooseTheDress(const Screen& screen) {
  static const char* answers[] = {"answers1/optionB", "answers2/optionA", "answers3/optionB", "answers4/optionA"};
  for (const char* answer : answers)
    if (const nlohmann::json* option = screen.Find(std::string("ChooseDressUI/panel/") + answer);
        option && Screen::Interactable(*option)) {
      hands_.Wait(habits_.choosing);
      return hands_.Tap(Screen::PathOf(*option));
    }
  // The gloves onto her (she stands in the room in what she wears now).
  if (const nlohmann::json* glove = screen.Find("ChooseDressUI/panel/room/glove"))
    if (const nlohmann::json* her = screen.Find("ChooseDressUI/panel/room/player")) {
      hands_.Wait(habits_.placing);
      return hands_.Drag(Screen::PathOf(*glove), Screen::Centre(*her));
    }
  if (const nlohmann::json* done = screen.Find("ChooseDressUI/panel/completeBtn"); done && Screen::Interactable(*done)) {
    hands_.Wait(habits_.reaction);
    return hands_.Tap("PopupRoot/ChooseDressUI/panel/completeBtn");
  }
  Idle(0.3);
}

// Treat the wound: each tool of the treatment, in its order, onto where it is used; a tool the
// scene is not ready for goes back to the shelf and is tried again a moment later.
void StoryPlayer::TreatTheWound(const Screen& screen) {
  static const std::pair<const char*, const char*> steps[] = {
      {"tool_scissors", "skirtTarget"},  {"tool_mask", "faceTarget"},    {"tool_drip", "dripTarget"},
      {"tool_alcohol", "woundTarget"},   {"tool_dermatome", "donorTarget"}, {"tool_gauze", "donorTarget"},
      {"tool_mesher", "basinTarget"},    {"tool_saline", "woundTarget"},  {"tool_brush", "woundTarget"},
      {"tool_iodine", "woundTarget"},    {"newpiObj", "woundTarget"},     {"tool_needle", "woundTarget"},
      {"tool_bandage", "woundTarget"},   {"tool_ointment", "handTarget"}};
  for (const auto& [tool, target] : steps) {
    const nlohmann::json* piece = screen.Find(tool);
    if (!piece) continue;
    const nlohmann::json* place = screen.Find(target);
    if (!place) return Idle(0.5);  // the scene it belongs to is not shown yet
    hands_.Wait(habits_.placing);
    return hands_.Drag(Screen::PathOf(*piece), Screen::Centre(*place));
  }
  Idle();
}

// ------------------------------------------------------------------ races

// The challenge list: the first row not yet won (the rows before it are marked won, the ones
// after it locked).
void StoryPlayer::StartTheNextRace(const Screen& screen) {
  const auto rows = screen.ChildrenOf("ChallengeListUI/panel/scroll/itemParent");
  const size_t next = static_cast<size_t>(hands_.Known()["MakeMoneyInfo"]["challengeIndex"].get<int>());
  if (next < rows.size())
    if (const nlohmann::json* button = Screen::Within(*rows[next], "challengeBtn"); button && Screen::Interactable(*button)) {
      if (ScrollIntoView(screen, "ChallengeListUI/panel/scroll", *rows[next])) {
        racing_ = true;  // still on the way to the race
        return;
      }
      hands_.Wait(habits_.glance);
      return hands_.Tap(Screen::PathOf(*button));
    }
  CloseTheTopWindow(screen);
}

// The race and its result: the start button once the rule is read, then pancakes as fast as the
// player taps; a win is collected, a loss left. A player who lost remembers how far along the
// track they were when the rival arrived, and so how much more a pancake must earn to win.
bool StoryPlayer::Race(const Screen& screen) {
  const std::string top = screen.TopWindow();
  if (top == "ChallengeUI") {
    if (screen.Shows("ChallengeUI/lockImage/coverPanel/startButton")) {
      hands_.Wait(habits_.glance + static_cast<double>(CharacterCount(screen.Text("ChallengeUI/lockImage/coverPanel/coverRule"))) /
                                       habits_.readingCharactersPerSecond);
      race_ = RaceSeen{};
      race_.index = hands_.Known()["MakeMoneyInfo"]["challengeIndex"].get<int>();
      race_.tap = AmountIn(screen.Text("ChallengeUI/player/playerPill/capacityTextPlayer"));
      hands_.Tap("PopupRoot/ChallengeUI/lockImage/coverPanel/startButton");
      return true;
    }
    if (screen.Shows("ChallengeUI/player/challengePad")) {
      if (const nlohmann::json* me = screen.Find("ChallengeUI/road/board/playerRow/playerBar/progressIconPlayer")) {
        if (race_.startX < 0) race_.startX = Screen::Centre(*me).x;
        race_.lastX = Screen::Centre(*me).x;
      }
      if (const nlohmann::json* rival = screen.Find("ChallengeUI/road/board/matchRow/matchBar/progressIconMatch"))
        if (race_.finishX < 0) race_.finishX = Screen::Centre(*rival).x;  // the rival starts where the player ends
      hands_.Tap("PopupRoot/ChallengeUI/player/challengePad");
      hands_.Wait(1.0 / habits_.tapsPerSecond - 1.0 / ScreenPlayer::FramesPerSecond);
      return true;
    }
    Idle(0.2);
    return true;
  }
  if (top == "ChallengeResultUI") {
    if (screen.Shows("ChallengeResultUI/panel/loseObj/leaveButton") && race_.index >= 0 && race_.finishX > race_.startX) {
      const double along = std::clamp((race_.lastX - race_.startX) / (race_.finishX - race_.startX), 0.05, 1.0);
      neededTap_[race_.index] = race_.tap * 1.2 / along;
    }
    race_.index = -1;
    for (const char* button : {"winObj/getButton", "winAgain/leaveButton", "loseObj/leaveButton"})
      if (screen.Shows(std::string("ChallengeResultUI/panel/") + button)) {
        hands_.Wait(habits_.glance);
        hands_.Tap(std::string("PopupRoot/ChallengeResultUI/panel/") + button);
        return true;
      }
    Idle(0.2);
    return true;
  }
  return false;
}

bool StoryPlayer::StrongEnoughFor(int challenge) const {
  const auto needed = neededTap_.find(challenge);
  return needed == neededTap_.end() || seenTap_ >= needed->second;
}

// After the first race, the next rival is raced when a pancake earns at least half of what the
// rival adds a step (a first guess), or, once beaten by that rival, what the defeat showed.
bool StoryPlayer::WantsARace(const Screen& screen) const {
  if (chapter_ < 5 || !screen.Shows("MakeMoneyUI/bottomBar/buttons/challengeListButton")) return false;
  const int next = hands_.Known()["MakeMoneyInfo"]["challengeIndex"].get<int>();
  if (next >= static_cast<int>(rivalSteps_.size())) return next < 10 && rivalSteps_.empty();
  if (!StrongEnoughFor(next)) return false;
  return neededTap_.count(next) || seenTap_ >= rivalSteps_[static_cast<size_t>(next)] / 2;
}

// ------------------------------------------------------------------ the player level

// The level the task asks for ("等级达到6级后"); 0 when it asks for none.
int StoryPlayer::LevelTheTaskNeeds() const { return NumberInTask(Task(), "等级达到"); }

// Experience taps on the girl, each paid in money; the experience upgrade bought when it costs
// little next to the money; the stall when the money runs out.
void StoryPlayer::RaiseThePlayerLevel(const Screen& screen, int level) {
  // A minute of experience taps' worth of money, earned on the stall.
  const double enough = 60 * expTapCost_;
  if (OnTheStall(screen)) {
    if (Money() >= enough) return GoHome(screen);
    hands_.Note("earning " + std::to_string(enough) + " for experience taps towards level " + std::to_string(level));
    return WorkTheStall(screen, enough);
  }
  if (!OnTheMainScreen(screen)) return Idle();
  const double exp = hands_.Known()["PlayerInfo"]["exp"].get<double>();
  // What the last tap did, when it was the last thing the player did.
  if (expBefore_ >= 0 && hands_.Taps() == expTapCount_) {
    if (exp > expBefore_) {
      // What the tap cost (income coming in at the same moment makes one look cheaper).
      const double cost = moneyBefore_ - Money();
      if (cost > 0) expTapCost_ = cost;
    } else if (expTapCost_ <= 0 || Money() < 1.5 * expTapCost_) {
      // The tap bought nothing: the money is short of a tap.
      expBefore_ = -1;
      return GoToTheStall(screen);
    }
  }
  expBefore_ = -1;
  if (BuyExperienceUpgrade(screen)) return;
  expBefore_ = exp;
  moneyBefore_ = Money();
  hands_.Tap(kGirl);
  expTapCount_ = hands_.Taps();
  hands_.Wait(1.0 / habits_.tapsPerSecond - 1.0 / ScreenPlayer::FramesPerSecond);
}

bool StoryPlayer::BuyExperienceUpgrade(const Screen& screen) {
  if (!screen.Shows("GameUI/sideLeft/expUpgradeButton") || !Shipped(kExpWindow)) return false;
  const bool known = expUpgradeSeenChapter_ == chapter_;
  if (known && !(expUpgradeCost_ > 0 && expUpgradeCost_ <= 0.2 * Money())) return false;
  if (hands_.Known()["PlayerInfo"]["expLevel"].get<int>() >= 60) return false;
  OpenThroughButton(kExpButton, kExpWindow);
  return true;
}

// ------------------------------------------------------------------ the stall

// A while on the stall: house income collected when it is worth the walk, a race when one is
// due, a purchase when one is worth it, stall levels while the story asks for one, and
// otherwise a pancake.
void StoryPlayer::WorkTheStall(const Screen& screen, double savingFor, int stallLevel) {
  savingFor_ = savingFor;
  if (!OnTheStall(screen)) {
    if (OnTheMainScreen(screen)) return GoToTheStall(screen);
    return Idle();
  }
  if (HouseIncomeWorthCollecting(savingFor) && screen.Shows(ShopButtonOf(kHouseShop))) {
    collecting_ = true;
    return OpenThroughButton("PopupRoot/" + ShopButtonOf(kHouseShop), kHouseShop);
  }
  if (WantsARace(screen)) {
    racing_ = true;
    return OpenThroughButton(kChallengeButton, kChallengeList);
  }
  // A shop not looked into yet is looked into once its button shows, and again once a row it
  // showed locked ("摊位N级解锁") has been unlocked by the stall levels since.
  for (const char* shop : {kStaffShop, kCarShop, kHouseShop})
    if ((!shopsSeen_.count(shop) || UnlockedSinceSeen(shop)) && screen.Shows(ShopButtonOf(shop)) && Shipped(shop))
      return OpenThroughButton("PopupRoot/" + ShopButtonOf(shop), shop);
  const Spending spent = Invest(screen, savingFor);
  if (spent == Spending::Bought) return;
  // Stall levels the story asks for are bought with what the good purchases leave.
  if (spent == Spending::Nothing && stallLevel > StallLevel() && screen.Shows("MakeMoneyUI/levelUpgradeButton/costPill/upgradeCostText") &&
      ParseAmount(screen.Text("MakeMoneyUI/levelUpgradeButton/costPill/upgradeCostText")) < Money()) {
    hands_.Wait(habits_.reaction / 2);
    return hands_.Tap(kLevelButton);
  }
  TapThePot();
}

// What a stall level adds to a tap, seen when the level went up and nothing else changed.
void StoryPlayer::WatchTheStall(const Screen& screen) {
  if (!OnTheStall(screen) || !screen.Shows("MakeMoneyUI/profile/tapStat/clickMoneyCountText")) return;
  const double tap = ParseAmount(screen.Text("MakeMoneyUI/profile/tapStat/clickMoneyCountText"));
  const double bonus = AmountIn(screen.Text("MakeMoneyUI/profile/bonusStat/totalAddText")) / 100;
  if (StallLevel() > seenLevel_ && seenLevel_ > 0 && bonus == seenBonus_ && tap > seenTap_)
    levelGain_ = (tap - seenTap_) / (StallLevel() - seenLevel_);
  // And how much dearer each level gets.
  if (screen.Shows("MakeMoneyUI/levelUpgradeButton/costPill/upgradeCostText")) {
    const double price = ParseAmount(screen.Text("MakeMoneyUI/levelUpgradeButton/costPill/upgradeCostText"));
    if (StallLevel() == seenLevel_ + 1 && seenLevelPrice_ > 0 && price > seenLevelPrice_) levelPriceStep_ = price - seenLevelPrice_;
    levelPrice_ = price;
    seenLevelPrice_ = price;
  }
  seenLevel_ = StallLevel();
  seenTap_ = tap;
  seenBonus_ = bonus;
  seenPerSecond_ = ParseAmount(screen.Text("MakeMoneyUI/profile/secondStat/secondMoneyCountText"));
}

void StoryPlayer::TapThePot() {
  hands_.Tap("PopupRoot/MakeMoneyUI/pot");
  hands_.Wait(1.0 / habits_.tapsPerSecond - 1.0 / ScreenPlayer::FramesPerSecond);
}

// House income waits in the house shop; the player fetches it when it amounts to something next
// to the money in hand, or when it completes what they are saving for.
bool StoryPlayer::HouseIncomeWorthCollecting(double savingFor) const {
  const double waiting = hands_.Known()["MakeMoneyInfo"]["houseAddIncomeAll"].get<double>();
  const double perSecond = hands_.Known()["MakeMoneyInfo"]["houseAddIncome"].get<double>();
  if (waiting <= 0 || perSecond <= 0) return false;
  if (savingFor > Money() && Money() + waiting >= savingFor) return true;
  return waiting >= 120 * perSecond && waiting >= 0.1 * std::max(Money(), 1.0);
}

// The purchase worth making now, if any: the best payback first, among what earns its price back
// within a quarter of an hour and can be saved up for within ten minutes (when the best is out
// of reach, the player saves up for it). An upgrade whose gain the player has not seen yet is
// tried once when it costs little and nothing is being saved for.
std::optional<StoryPlayer::Choice> StoryPlayer::BestPurchase(const Screen& screen, double savingFor) const {
  const double money = Money();
  const double income = seenTap_ * habits_.tapsPerSecond + seenPerSecond_ + hands_.Known()["MakeMoneyInfo"]["houseAddIncome"].get<double>();
  const double remaining = savingFor - money;
  std::vector<Choice> options;
  if (levelPrice_ > 0 && levelGain_ > 0)
    options.push_back({levelPrice_, levelGain_ * habits_.tapsPerSecond, levelPrice_ < money, std::nullopt});
  const double baseTap = seenTap_ / (1 + seenBonus_);
  // A new car is a trophy: one that costs at most two minutes of income is bought even when its
  // bonus alone would take long to pay it back, if the money saved up stays.
  for (const Offer& offer : offers_)
    if (offer.shop == kCarShop && !offer.upgrade && offer.unlockLevel <= StallLevel() && offer.price > 0 &&
        offer.price <= 120 * income && savingFor <= money - offer.price &&
        (!OnTheStall(screen) || screen.Shows(ShopButtonOf(offer.shop))))
      return Choice{offer.price, offer.gain * baseTap * habits_.tapsPerSecond, true, offer};
  // The open shop's rows come first: an upgrade not yet seen is tried in the shop the player
  // stands in, not in another one (which would send the player back and forth between them).
  std::vector<const Offer*> ordered;
  for (const Offer& offer : offers_)
    if (offer.shop == screen.TopWindow()) ordered.push_back(&offer);
  for (const Offer& offer : offers_)
    if (offer.shop != screen.TopWindow()) ordered.push_back(&offer);
  for (const Offer* each : ordered) {
    const Offer& offer = *each;
    if (OnTheStall(screen) && !screen.Shows(ShopButtonOf(offer.shop))) continue;
    // A car adds a share of the base tap money, which the profile shows with the bonus.
    const double gain = offer.shop == kCarShop ? offer.gain * baseTap * habits_.tapsPerSecond : offer.gain;
    if (offer.unlockLevel > StallLevel()) {
      // A row locked behind stall levels: the levels and the row together, reached by buying
      // the next level (its price grows by about the same step each time).
      const double levels = offer.unlockLevel - StallLevel();
      if (gain <= 0 || levelPrice_ <= 0 || levelGain_ <= 0 || levels > 60) continue;
      const double cost = levels * levelPrice_ + levelPriceStep_ * levels * (levels - 1) / 2 + offer.price;
      options.push_back({cost, gain + levels * levelGain_ * habits_.tapsPerSecond, levelPrice_ < money, std::nullopt});
      continue;
    }
    if (gain > 0)
      options.push_back({offer.price, gain, offer.price <= money, offer});
    else if (offer.upgrade && remaining <= 0 && offer.price <= 0.1 * money)
      return Choice{offer.price, 0, true, offer};  // an upgrade not yet seen: one is bought to see what it adds
  }
  // Told to save up an amount, the player buys only what brings that amount nearer: what it
  // adds to the income makes up for its price before the amount is reached.
  const bool keepingMoney = remaining > 0 && NumberInTask(Task(), "攒够") > 0;
  const Choice* best = nullptr;
  for (const Choice& option : options) {
    const bool worth = keepingMoney ? (remaining + option.price) / (income + option.gain) < remaining / income
                                    : option.price / option.gain <= kPaybackLimit && option.price <= kSavingLimit * income;
    if (worth && (!best || option.price / option.gain < best->price / best->gain)) best = &option;
  }
  if (!best) return std::nullopt;
  return *best;
}

// One purchase on the stall when one is worth it (a shop is walked into for one of its rows);
// a stall level that costs little next to the money in hand is bought besides.
StoryPlayer::Spending StoryPlayer::Invest(const Screen& screen, double savingFor) {
  const double money = Money();
  const bool levelShown = screen.Shows("MakeMoneyUI/levelUpgradeButton/costPill/upgradeCostText");
  levelPrice_ = levelShown ? ParseAmount(screen.Text("MakeMoneyUI/levelUpgradeButton/costPill/upgradeCostText")) : 0;
  auto buyLevel = [&] {
    hands_.Wait(habits_.reaction / 2);
    hands_.Tap(kLevelButton);
    return Spending::Bought;
  };
  if (const std::optional<Choice> best = BestPurchase(screen, savingFor)) {
    if (!best->affordable) {
      hands_.Note("saving " + std::to_string(best->price) + " for " + (best->offer ? best->offer->name : std::string("a stall level")));
      return Spending::Saving;  // saving up for it
    }
    if (!best->offer) return buyLevel();
    OpenThroughButton("PopupRoot/" + ShopButtonOf(best->offer->shop), best->offer->shop);
    return Spending::Bought;
  }
  if (!levelShown) return Spending::Nothing;
  if (savingFor <= money) {
    if (levelPrice_ <= 0.05 * money && levelPrice_ < money) return buyLevel();
  } else if (hands_.Seconds() - lastImpulse_ >= 30 && levelPrice_ <= 0.02 * money) {
    lastImpulse_ = hands_.Seconds();
    return buyLevel();
  }
  return Spending::Nothing;
}

bool StoryPlayer::UnlockedSinceSeen(const std::string& shop) const {
  return std::any_of(offers_.begin(), offers_.end(), [&](const Offer& offer) {
    return offer.shop == shop && offer.unlockLevel > 0 && offer.unlockLevel <= StallLevel();
  });
}

std::string StoryPlayer::ShopButtonOf(const std::string& shop) {
  if (shop == kStaffShop) return "MakeMoneyUI/bottomBar/buttons/recruitShopButton";
  if (shop == kCarShop) return "MakeMoneyUI/bottomBar/buttons/carShopButton";
  if (shop == kHouseShop) return "MakeMoneyUI/bottomBar/buttons/houseShopButton";
  return "";
}

// What the rows of the open shop offer, noted for later.
void StoryPlayer::ReadShop(const Screen& screen) {
  const std::string shop = screen.TopWindow();
  shopsSeen_.insert(shop);
  offers_.erase(std::remove_if(offers_.begin(), offers_.end(), [&](const Offer& offer) { return offer.shop == shop; }),
                offers_.end());
  auto lockLevel = [](const nlohmann::json& row, const char* text) {
    return Screen::ShowsWithin(row, "lockImage") ? FirstNumber(Screen::TextWithin(row, text)) : 0;
  };
  // An owned row's income at its level; an upgrade's gain is what one level added.
  auto holding = [&](const std::string& name, int level, double income) -> double {
    Holding& held = holdings_[shop + "/" + name];
    if (held.level > 0 && level == held.level + 1) held.gain = income - held.income;
    held.level = level;
    held.income = income;
    return held.gain;
  };
  if (shop == kStaffShop) {
    for (const nlohmann::json* row : screen.ChildrenOf("RecruitShopUI/panel/scroll/content")) {
      const std::string name = Screen::TextWithin(*row, "secNameTxt");
      const double price = ParseAmount(Screen::TextWithin(*row, "pricePill/priceText"));
      const double income = ParseAmount(Screen::TextWithin(*row, "incomeRow/incomeText"));
      // Staff hired by watching a video are not bought with money.
      if (Screen::ShowsWithin(*row, "buttons/getBtn"))
        offers_.push_back({shop, name, price, income, lockLevel(*row, "lockImage/lockText"), Screen::PathOf(*row) + "/buttons/getBtn", false});
      else if (Screen::ShowsWithin(*row, "buttons/upgradeBtn"))
        offers_.push_back({shop, name, price, holding(name, FirstNumber(Screen::TextWithin(*row, "levelBadge/levelText")), income), 0,
                           Screen::PathOf(*row) + "/buttons/upgradeBtn", true});
    }
  } else if (shop == kCarShop) {
    for (const nlohmann::json* row : screen.ChildrenOf("CarShopUI/panel/scroll/itemParent")) {
      if (Screen::ShowsWithin(*row, "getedTxt") || !Screen::ShowsWithin(*row, "getBtn")) continue;  // owned
      offers_.push_back({shop, Screen::TextWithin(*row, "carNameTxt"), ParseAmount(Screen::TextWithin(*row, "getBtn/priceTxt")),
                         AmountIn(Screen::TextWithin(*row, "descTxt")) / 100, lockLevel(*row, "lockImage/lockLevelTxt"),
                         Screen::PathOf(*row) + "/getBtn", false});
    }
  } else if (shop == kHouseShop) {
    for (const nlohmann::json* row : screen.ChildrenOf("HouseShopUI/panel/scroll/itemParent")) {
      if (!Screen::ShowsWithin(*row, "getBtn")) continue;
      const std::string name = Screen::TextWithin(*row, "houseNameTxt");
      const double income = ParseAmount(Screen::TextWithin(*row, "incomeTxt"));
      const int level = FirstNumber(Screen::TextWithin(*row, "levelTxt"));
      const int locked = lockLevel(*row, "lockImage/lockLevelTxt");
      const double price = ParseAmount(Screen::TextWithin(*row, "getBtn/priceeTxt"));
      // A house bought is upgraded with the same button, captioned so.
      if (Screen::TextWithin(*row, "getBtn/getBtnText") == kUpgradeCaption)
        offers_.push_back({shop, name, price, holding(name, level, income), 0, Screen::PathOf(*row) + "/getBtn", true});
      else
        offers_.push_back({shop, name, price, income, locked, Screen::PathOf(*row) + "/getBtn", false});
    }
  }
}

// In a shop: notes what every row offers, collects the house income, and buys what the story
// asks for and whatever else of this shop is worth buying now, one row after the other.
bool StoryPlayer::Shop(const Screen& screen) {
  const std::string shop = screen.TopWindow();
  ReadShop(screen);
  if (shop == kHouseShop && collecting_) {
    collecting_ = false;
    if (const nlohmann::json* collect = screen.Find("HouseShopUI/panel/totals/collectButton"); collect && Screen::Interactable(*collect)) {
      hands_.Wait(habits_.glance);
      hands_.Tap("PopupRoot/HouseShopUI/panel/totals/collectButton");
      return true;
    }
  }
  const Offer* buy = nullptr;
  const std::string asked = NameInTask(Task());
  for (const Offer& offer : offers_)
    if (offer.shop == shop && offer.name == asked && !offer.upgrade && offer.unlockLevel <= StallLevel() && offer.price <= Money())
      buy = &offer;
  std::optional<Choice> best;
  if (!buy) {
    best = BestPurchase(screen, savingFor_);
    if (best && best->offer && best->offer->shop == shop && best->affordable)
      for (const Offer& offer : offers_)
        if (offer.shop == shop && offer.name == best->offer->name && offer.upgrade == best->offer->upgrade) buy = &offer;
  }
  if (!buy) return false;
  for (const nlohmann::json* row : screen.ChildrenOf(shop + (shop == kStaffShop ? "/panel/scroll/content" : "/panel/scroll/itemParent")))
    if (buy->button.rfind(Screen::PathOf(*row) + "/", 0) == 0 && ScrollIntoView(screen, shop + "/panel/scroll", *row)) return true;
  hands_.Wait(habits_.glance);
  hands_.Tap(buy->button);
  return true;
}

// ------------------------------------------------------------------ moving about

bool StoryPlayer::OnTheStall(const Screen& screen) const { return screen.TopWindow() == kStall; }
bool StoryPlayer::OnTheMainScreen(const Screen& screen) const { return screen.TopWindow() == kMainScreen; }

void StoryPlayer::OpenThroughButton(const std::string& path, const std::string& window) {
  if (!Shipped(window)) Blocked(window);
  if (!hands_.Seen().Shows(path.substr(path.find('/') + 1))) return Idle();
  hands_.Wait(habits_.reaction);
  hands_.Tap(path);
  hands_.Wait(habits_.glance);
}

void StoryPlayer::GoToTheStall(const Screen& screen) {
  if (!screen.Shows("GameUI/bottomObj/buttons/makeMoneyButton")) return Idle();
  OpenThroughButton(kMakeMoneyButton, kStall);
}

void StoryPlayer::GoHome(const Screen& screen) {
  if (!screen.Shows("MakeMoneyUI/bottomBar/buttons/backButton")) return Idle();
  hands_.Wait(habits_.reaction);
  hands_.Tap(kBackButton);
  hands_.Wait(habits_.glance);
}

// A row of a list that lies outside the list's view is brought into it the way a finger does:
// the list is dragged by the distance, and the player looks again once it has settled. False
// when the row is in view already.
bool StoryPlayer::ScrollIntoView(const Screen& screen, const std::string& viewSuffix, const nlohmann::json& row) {
  const nlohmann::json* view = screen.Find(viewSuffix);
  if (!view) return false;
  const auto& v = (*view)["rect"];
  const auto& r = row["rect"];
  const float viewBottom = v[1].get<float>(), viewTop = viewBottom + v[3].get<float>();
  const float rowBottom = r[1].get<float>(), rowTop = rowBottom + r[3].get<float>();
  if (rowBottom >= viewBottom - 1 && rowTop <= viewTop + 1) return false;
  const Point centre = Screen::Centre(*view);
  // Up moves the rows up (y is up on the canvas); a long list is crossed a view at a time.
  const float distance = std::clamp(centre.y - Screen::Centre(row).y, -0.8f * v[3].get<float>(), 0.8f * v[3].get<float>());
  hands_.Wait(habits_.reaction);
  hands_.Drag(Screen::PathOf(*view), {centre.x, centre.y + distance});
  Idle(1.0);
  return true;
}

void StoryPlayer::CloseTheTopWindow(const Screen& screen) {
  const std::string top = screen.TopWindow();
  for (const char* close : {"/panel/closeButton", "/closeButton", "/topBar/closeButton"})
    if (screen.Shows(top + close)) {
      hands_.Wait(habits_.reaction);
      return hands_.Tap("PopupRoot/" + top + close);
    }
  throw GameFault("the player cannot find how to close " + top);
}

// The online rewards: every one that can be claimed without a video.
void StoryPlayer::ClaimOnlineRewards(const Screen& screen) {
  for (const nlohmann::json* row : screen.ChildrenOf("OnlineRewardUI/panel/scroll/content"))
    if (const nlohmann::json* get = Screen::Within(*row, "getBtn"); get && Screen::Interactable(*get)) {
      if (ScrollIntoView(screen, "OnlineRewardUI/panel/scroll", *row)) return;
      hands_.Wait(habits_.glance);
      return hands_.Tap(Screen::PathOf(*get));
    }
  CloseTheTopWindow(screen);
}

}  // namespace e2e
