#pragma once
// A player led by the screen, from a fresh save to the end of the story: reads each dialog line
// and each chapter's task, taps what the tutorial's finger points at, sweeps with the brooms,
// makes pancakes at a steady rate, buys on the stall and in the shops what pays back soon and
// what the story asks for, wins every story minigame and the races, collects every chapter
// reward and the free online rewards, and watches no video.
//
// It knows the game's node names, as a player knows where the buttons are, and the answers of
// the minigames, as a player who has read a walkthrough; everything else it learns from the
// screen (the chapter's task, texts, prices, which rows are locked) and from the numbers `state`
// shows. The loop looks at the screen, handles what any chapter may show (a dialog, a reward,
// the finger, a window opened on the way), and otherwise lets the chapter's own small function
// act once.
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "ScreenPlayer.h"

namespace e2e {

// How fast the player is; the pacing plan assumes the tapping rate.
struct Habits {
  double tapsPerSecond = 3;
  // Reading a dialog line or a task, from the moment it starts to be shown.
  double readingCharactersPerSecond = 5;
  // From seeing something to tapping it.
  double reaction = 0.6;
  // Taking in a window that has just opened (a reward, a shop, a minigame) before acting.
  double glance = 1.2;
  // Working out where a leave-home figure or thing, or a treatment tool, belongs.
  double placing = 2.5;
  // Spotting one odd detail of the find-the-anomaly picture.
  double spotting = 7;
  // Choosing an answer of the dress-up questions.
  double choosing = 3;
};

// Where the story's chapter began, and what the player had then.
struct ChapterStart {
  int chapter = 0;
  double seconds = 0;
  double money = 0;
  int stallLevel = 1;
  int playerLevel = 1;
};

// The story cannot go on because a window it needs is not shipped yet.
struct StoryBlocked : std::runtime_error {
  StoryBlocked(int chapterAt, const std::string& what) : std::runtime_error(what), chapter(chapterAt) {}
  int chapter;
};

class StoryPlayer {
 public:
  StoryPlayer(ScreenPlayer& hands, Habits habits = {});

  // Plays until the last chapter has been played for `lastChapterSeconds`. Throws StoryBlocked
  // where a needed window is missing and GameFault on a fault of the game (an error answer, a
  // chapter that does not end within `chapterLimitSeconds`).
  void PlayToTheEnd(double lastChapterSeconds, double chapterLimitSeconds);

  // One look at the screen and one thing done.
  void Act();

  const std::vector<ChapterStart>& Chapters() const { return chapters_; }
  int Chapter() const { return chapter_; }
  int Step() const { return step_; }
  static constexpr int LastChapter = 20;

 private:
  // What any chapter may show.
  bool ReadMissionTip(const Screen& screen);
  bool ReadDialog(const Screen& screen);
  bool CollectRewards(const Screen& screen);
  bool FollowTheFinger(const Screen& screen);
  // Windows opened on the way, whatever the chapter.
  bool PlayInTheWindow(const Screen& screen);

  // The chapters.
  void PlayChapter(const Screen& screen);
  void SweepTheRubbish(const Screen& screen);          // 1
  void LearnTheStall(const Screen& screen);            // 2
  void RaceTheRival(const Screen& screen);             // 4
  void BuyTheFirstCar(const Screen& screen);           // 5
  void PlayTheChapterGame(const Screen& screen);       // 3, 6, 9, 13
  void UpgradeTheRoom(const Screen& screen, int tier); // 7, 10, 17
  void BuyWhatTheTaskNames(const Screen& screen);      // 8, 11, 12, 14, 15, 19
  void PrintThePictures(const Screen& screen);         // 16
  void GrowTheStall(const Screen& screen);             // 18

  // The minigames.
  void LeaveHome(const Screen& screen);
  void FindTheAnomalies(const Screen& screen);
  void ChooseTheDress(const Screen& screen);
  void TreatTheWound(const Screen& screen);

  // Races.
  void StartTheNextRace(const Screen& screen);
  bool Race(const Screen& screen);
  bool StrongEnoughFor(int challenge) const;
  bool WantsARace(const Screen& screen) const;

  // The player level, raised with experience taps on the main screen.
  int LevelTheTaskNeeds() const;
  void RaiseThePlayerLevel(const Screen& screen, int level);
  bool BuyExperienceUpgrade(const Screen& screen);

  // The stall.
  void WorkTheStall(const Screen& screen, double savingFor, int stallLevel = 0);
  void TapThePot();
  void WatchTheStall(const Screen& screen);
  enum class Spending { Bought, Saving, Nothing };
  Spending Invest(const Screen& screen, double savingFor);
  struct Offer;
  struct Choice;
  std::optional<Choice> BestPurchase(const Screen& screen, double savingFor) const;
  bool Shop(const Screen& screen);
  void ReadShop(const Screen& screen);
  bool HouseIncomeWorthCollecting(double savingFor) const;
  // Whether a row of the shop noted as locked has been unlocked by the stall levels since.
  bool UnlockedSinceSeen(const std::string& shop) const;
  static std::string ShopButtonOf(const std::string& shop);

  // Moving about.
  bool OnTheStall(const Screen& screen) const;
  bool OnTheMainScreen(const Screen& screen) const;
  void GoToTheStall(const Screen& screen);
  void GoHome(const Screen& screen);
  void CloseTheTopWindow(const Screen& screen);
  bool ScrollIntoView(const Screen& screen, const std::string& viewSuffix, const nlohmann::json& row);
  void OpenThroughButton(const std::string& path, const std::string& window);
  void ClaimOnlineRewards(const Screen& screen);
  void Idle(double seconds = 0.5) { hands_.Wait(seconds); }

  void Observe(const nlohmann::json& state);
  double Money() const;
  int StallLevel() const;
  int PlayerLevel() const;
  std::string Task() const;  // the current chapter's task, as the mission tip showed it
  [[noreturn]] void Blocked(const std::string& window) const;
  static bool Shipped(const std::string& window);

  ScreenPlayer& hands_;
  Habits habits_;
  std::vector<ChapterStart> chapters_;
  int chapter_ = -1;
  int step_ = 0;
  std::map<int, std::string> tasks_;  // each chapter's name and task as read

  // What the player learnt on the stall: how much a stall level adds to a tap.
  double levelGain_ = 0;
  int seenLevel_ = 0;
  double seenTap_ = 0;
  double seenBonus_ = 0;  // the stall's bonus, as a fraction
  double seenPerSecond_ = 0;
  double lastImpulse_ = -1e9;

  // What the shops offer, as last seen there.
  struct Offer {
    std::string shop;  // the shop's window
    std::string name;
    double price = 0;
    double gain = 0;  // money a second it adds; 0 when not known yet
    int unlockLevel = 0;
    std::string button;  // the row's buy button, below the row
    bool upgrade = false;
  };
  std::vector<Offer> offers_;
  std::set<std::string> shopsSeen_;
  // A purchase in view: its price, what it adds a second, whether the money buys it now, and
  // the shop's row (none: the next stall level).
  struct Choice {
    double price = 0;
    double gain = 0;
    bool affordable = false;
    std::optional<Offer> offer;
  };
  double levelPrice_ = 0;  // the next stall level's price, as last seen
  double seenLevelPrice_ = 0;
  double levelPriceStep_ = 0;  // how much dearer one level made the next
  double savingFor_ = 0;   // what the player is saving up for
  bool collecting_ = false;      // went into the house shop for its income
  // What an owned row earned at its level, to learn what an upgrade adds.
  struct Holding {
    int level = 0;
    double income = 0;
    double gain = 0;
  };
  std::map<std::string, Holding> holdings_;

  // The race being run, and the money a pancake must earn to win the races lost so far.
  struct RaceSeen {
    int index = -1;
    double tap = 0;
    double startX = -1, finishX = -1, lastX = -1;
  };
  RaceSeen race_;
  std::map<int, double> neededTap_;
  std::vector<double> rivalSteps_;  // what each rival of the list adds a step
  bool racing_ = false;  // went into the challenge list for a race

  // Experience.
  double expTapCost_ = 0;
  double expBefore_ = -1, moneyBefore_ = 0;
  long expTapCount_ = 0;
  double expUpgradeCost_ = 0;
  int expUpgradeSeenChapter_ = -1;

  // The room: the price of each part's next item, as the upgrade window showed it.
  std::map<std::string, double> roomPrices_;
  std::map<std::string, int> roomTiers_;  // the item each part has, as the room shows it
  std::string roomPart_;

  // The printer: a new printer shown with the name the task asks for.
  bool printerGoalReached_ = false;
  double lastOnlineCheck_ = -1e9;
};

// An amount as the game shows it ("965", "1.5万", "3亿"), 0 when the text holds none.
double ParseAmount(const std::string& text);

}  // namespace e2e
