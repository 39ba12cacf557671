#include "StoryPlayer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

#ifndef GAME_SOURCE_DIR
#error "GAME_SOURCE_DIR names the source folder"
#endif

namespace e2e {

namespace {

constexpr const char* kMainScreen = "GameUI";
constexpr const char* kStall = "MakeMoneyUI";
constexpr const char* kStaffShop = "RecruitShopUI";
constexpr const char* kMakeMoneyButton = "PopupRoot/GameUI/bottomObj/buttons/makeMoneyButton";
constexpr const char* kPlotButton = "PopupRoot/GameUI/bottomObj/buttons/plotButton";
constexpr const char* kBackButton = "PopupRoot/MakeMoneyUI/bottomBar/buttons/backButton";
constexpr const char* kStaffButton = "PopupRoot/MakeMoneyUI/bottomBar/buttons/recruitShopButton";
constexpr const char* kLevelButton = "PopupRoot/MakeMoneyUI/levelUpgradeButton";

// The purchases a steady player makes: what earns its price back within a quarter of an hour
// and can be saved up for within ten minutes (the rule the pacing plan's player follows).
constexpr double kPaybackLimit = 900;
constexpr double kSavingLimit = 600;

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

std::string LastName(const std::string& path) {
  const size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (const size_t bracket = name.find('['); bracket != std::string::npos) name.resize(bracket);
  return name;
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

void StoryPlayer::Observe(const nlohmann::json& state) {
  const int chapter = state["PlayerInfo"]["currentPlot"].get<int>();
  step_ = state["PlayerInfo"]["currentPlotStep"].get<int>();
  if (chapter > chapter_) {
    chapters_.push_back({chapter, hands_.Seconds(), state["PlayerInfo"]["money"].get<double>(),
                         state["MakeMoneyInfo"]["level"].get<int>(), state["playerLevel"].get<int>()});
  }
  chapter_ = chapter;
}

void StoryPlayer::PlayToTheEnd(double lastChapterSeconds, double chapterLimitSeconds) {
  for (;;) {
    try {
      Act();
    } catch (const GameRestarted&) {
      continue;  // the game was killed and started again: look at the screen afresh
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
  if (ReadMissionTip(screen) || ReadDialog(screen) || CollectRewards(screen) || FollowTheFinger(screen)) return;
  PlayChapter(screen);
}

// ------------------------------------------------------------------ what any chapter may show

// A new chapter's name and task show for a few seconds; the player reads them before going on.
bool StoryPlayer::ReadMissionTip(const Screen& screen) {
  if (!screen.Shows("MissionTipUI/panel/tip")) return false;
  const std::string tip = screen.Text("MissionTipUI/panel/title") + screen.Text("MissionTipUI/panel/tip");
  if (tip == readTip_) return false;
  readTip_ = tip;
  hands_.Wait(std::min(3.0, static_cast<double>(CharacterCount(tip)) / habits_.readingCharactersPerSecond));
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
  const char* button = nullptr;
  if (top == "RewardUI")
    button = "PopupRoot/RewardUI";
  else if (top == "PlotRewardUI")
    button = "PopupRoot/PlotRewardUI/panel/getButton";
  else if (top == "OfflineEarnUI")
    button = "PopupRoot/OfflineEarnUI/panel/getButton";
  if (!button) return false;
  hands_.Wait(habits_.glance);
  hands_.Tap(button);
  return true;
}

bool StoryPlayer::FollowTheFinger(const Screen& screen) {
  const std::optional<std::string> target = screen.FingerTarget();
  if (!target) return false;
  // What the buttons the story points at open, and the chapters' minigames.
  static const std::map<std::string, std::string> opens = {
      {"makeMoneyButton", kStall},          {"plotButton", "PlotListUI"},       {"recruitShopButton", kStaffShop},
      {"carShopButton", "CarShopUI"},       {"houseShopButton", "HouseShopUI"}, {"challengeListButton", "ChallengeListUI"},
      {"clothButton", "ClothShopUI"},       {"printerButton", "AIPrinterUI"},   {"expUpgradeButton", "ExpUpgradeUI"}};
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

// ------------------------------------------------------------------ the chapters

void StoryPlayer::PlayChapter(const Screen& screen) {
  const std::string top = screen.TopWindow();
  // Windows the player opened to buy something, and the chapter list once its game is over.
  if (top == kStaffShop) {
    if (!Shop(screen)) CloseTheTopWindow(screen);
    return;
  }
  switch (chapter_) {
    case 0: return Idle();  // the opening dialog comes by itself
    case 1: return SweepTheRubbish(screen);
    case 2: return LearnTheStall(screen);
    case 3: return LeaveHome(screen);
    case 4: return RaceTheRival(screen);
    default: break;
  }
  throw StoryBlocked(chapter_, "chapter " + std::to_string(chapter_) + " is not played by the test yet");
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
  if (step_ >= 5) return EarnOnTheStall(screen, 10000);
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

// Chapter 3: the chapter list's game: mother and daughter onto their shadows, then the five
// things back to their places.
void StoryPlayer::LeaveHome(const Screen& screen) {
  const std::string top = screen.TopWindow();
  if (top == kMainScreen) return OpenThroughButton(kPlotButton, "PlotListUI");
  if (top == "PlotListUI") return OpenThroughButton("PopupRoot/PlotListUI/panel/goPlotBtn", "LeaveHomeUI");
  if (top != "LeaveHomeUI") return Idle();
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

// Chapter 4: the rival across the street, raced from the stall's challenge list.
void StoryPlayer::RaceTheRival(const Screen& screen) {
  if (OnTheMainScreen(screen)) return GoToTheStall(screen);
  if (OnTheStall(screen)) return OpenThroughButton("PopupRoot/MakeMoneyUI/bottomBar/buttons/challengeListButton", "ChallengeListUI");
  Idle();
}

// ------------------------------------------------------------------ shared play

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

void StoryPlayer::CloseTheTopWindow(const Screen& screen) {
  const std::string top = screen.TopWindow();
  for (const char* close : {"/panel/closeButton", "/closeButton"})
    if (screen.Shows(top + close)) {
      hands_.Wait(habits_.reaction);
      return hands_.Tap("PopupRoot/" + top + close);
    }
  throw GameFault("the player cannot find how to close " + top);
}

// What a stall level adds to a tap, seen when the level went up and nothing else changed.
void StoryPlayer::WatchTheStall(const Screen& screen) {
  if (!OnTheStall(screen) || !screen.Shows("MakeMoneyUI/profile/tapStat/clickMoneyCountText")) return;
  const double tap = ParseAmount(screen.Text("MakeMoneyUI/profile/tapStat/clickMoneyCountText"));
  const std::string bonus = screen.Text("MakeMoneyUI/profile/bonusStat/totalAddText");
  if (StallLevel() > seenLevel_ && seenLevel_ > 0 && bonus == seenBonus_ && tap > seenTap_)
    levelGain_ = (tap - seenTap_) / (StallLevel() - seenLevel_);
  seenLevel_ = StallLevel();
  seenTap_ = tap;
  seenBonus_ = bonus;
}

void StoryPlayer::TapThePot() {
  hands_.Tap("PopupRoot/MakeMoneyUI/pot");
  hands_.Wait(1.0 / habits_.tapsPerSecond - 1.0 / ScreenPlayer::FramesPerSecond);
}

void StoryPlayer::EarnOnTheStall(const Screen& screen, double savingFor) {
  if (!OnTheStall(screen)) {
    if (OnTheMainScreen(screen)) return GoToTheStall(screen);
    return Idle();
  }
  if (Invest(screen, savingFor)) return;
  TapThePot();
}

// One purchase on the stall when one is worth it. While the story asks for an amount, a purchase
// is made only when it brings that amount nearer (what it adds to the income makes up for its
// price before the amount is reached); otherwise the best payback first, among what earns its
// price back within a quarter of an hour and can be saved up for within ten minutes. A stall
// level that costs little next to the money in hand is bought besides.
bool StoryPlayer::Invest(const Screen& screen, double savingFor) {
  const double money = Money();
  const double tap = ParseAmount(screen.Text("MakeMoneyUI/profile/tapStat/clickMoneyCountText"));
  const double perSecond = ParseAmount(screen.Text("MakeMoneyUI/profile/secondStat/secondMoneyCountText"));
  const double income = tap * habits_.tapsPerSecond + perSecond;
  const bool levelShown = screen.Shows("MakeMoneyUI/levelUpgradeButton/costPill/upgradeCostText");
  const double levelPrice = levelShown ? ParseAmount(screen.Text("MakeMoneyUI/levelUpgradeButton/costPill/upgradeCostText"))
                                       : std::numeric_limits<double>::infinity();
  auto buyLevel = [&] {
    hands_.Wait(habits_.reaction);
    hands_.Tap(kLevelButton);
  };

  // Every purchase in view: the next stall level and the offers of the shops seen before.
  struct Option {
    double price;
    double gain;  // money a second it adds
    bool affordable;
    const Offer* offer;  // nullptr: the stall level
  };
  std::vector<Option> options;
  if (levelShown && levelGain_ > 0)
    options.push_back({levelPrice, levelGain_ * habits_.tapsPerSecond, levelPrice < money, nullptr});
  for (const Offer& offer : offers_)
    if (offer.unlockLevel <= StallLevel() && offer.gain > 0 && screen.Shows(ShopButtonOf(offer.shop)))
      options.push_back({offer.price, offer.gain, offer.price <= money, &offer});

  const Option* best = nullptr;
  const double remaining = savingFor - money;
  for (const Option& option : options) {
    const bool worth = remaining > 0 ? (remaining + option.price) / (income + option.gain) < remaining / income
                                     : option.price / option.gain <= kPaybackLimit && option.price <= kSavingLimit * income;
    if (worth && (!best || option.price / option.gain < best->price / best->gain)) best = &option;
  }
  if (best) {
    if (!best->affordable) return false;  // saving up for it
    if (!best->offer) {
      buyLevel();
      return true;
    }
    wanted_ = *best->offer;
    OpenThroughButton("PopupRoot/" + ShopButtonOf(wanted_->shop), wanted_->shop);
    return true;
  }
  if (!levelShown) return false;
  if (remaining <= 0) {
    if (levelPrice <= 0.05 * money && levelPrice < money) {
      buyLevel();
      return true;
    }
  } else if (hands_.Seconds() - lastImpulse_ >= 30 && levelPrice <= 0.02 * money) {
    lastImpulse_ = hands_.Seconds();
    buyLevel();
    return true;
  }
  return false;
}

std::string StoryPlayer::ShopButtonOf(const std::string& shop) {
  if (shop == kStaffShop) return "MakeMoneyUI/bottomBar/buttons/recruitShopButton";
  return "";
}

// In a shop: notes what every row offers (for later), and buys the row the player came for.
bool StoryPlayer::Shop(const Screen& screen) {
  const std::string shop = screen.TopWindow();
  offers_.erase(std::remove_if(offers_.begin(), offers_.end(), [&](const Offer& offer) { return offer.shop == shop; }),
                offers_.end());
  std::string buyButton;
  if (shop == kStaffShop) {
    int index = 0;
    for (const nlohmann::json* row : screen.FindAll("RecruitShopUI/panel/scroll/content/SecItem")) {
      ++index;
      const Screen card(*row);
      // Staff already hired, or hired by watching a video, are not bought with money here.
      if (!card.Shows("buttons/getBtn")) continue;
      Offer offer{shop, card.Text("secNameTxt"), ParseAmount(card.Text("pricePill/priceText")),
                  ParseAmount(card.Text("incomeRow/incomeText")),
                  card.Shows("lockImage") ? FirstNumber(card.Text("lockImage/lockText")) : 0};
      if (wanted_ && wanted_->shop == shop && wanted_->name == offer.name && offer.unlockLevel <= StallLevel() &&
          offer.price <= Money())
        buyButton = Screen::PathOf(*row) + "/buttons/getBtn";
      offers_.push_back(offer);
    }
  }
  wanted_.reset();
  if (buyButton.empty()) return false;
  hands_.Wait(habits_.glance);
  hands_.Tap(buyButton);
  return true;
}

}  // namespace e2e
