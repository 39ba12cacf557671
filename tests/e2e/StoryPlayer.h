#pragma once
// A player led by the screen, from a fresh save to the end of the story: reads each dialog line
// to its end, taps what the tutorial's finger points at, sweeps with the brooms, makes pancakes
// at a steady rate, buys on the stall and in the shops what pays back soon and what the story
// asks for, wins every story minigame and collects every chapter reward, and watches no video.
//
// It knows the game's node names, as a player knows where the buttons are; everything else it
// learns from the screen (texts, prices, which rows are locked) and from the numbers `state`
// shows. Each chapter's play is one small function; the loop around them looks at the screen,
// handles what any chapter may show (a dialog, a reward, the finger) and otherwise lets the
// chapter act once.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ScreenPlayer.h"

namespace e2e {

// How fast the player is; the pacing plan assumes the tapping rate.
struct Habits {
  double tapsPerSecond = 3;
  // Reading a dialog line, from the moment it starts to be typed.
  double readingCharactersPerSecond = 5;
  // From seeing something to tapping it.
  double reaction = 0.6;
  // Taking in a window that has just opened (a reward, a shop, a minigame) before acting.
  double glance = 1.2;
  // Working out where a leave-home figure or thing belongs before dragging it.
  double placing = 2.5;
  // Spotting one odd detail of the find-the-anomaly picture.
  double spotting = 7;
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
  void PlayToTheEnd(double lastChapterSeconds = 30, double chapterLimitSeconds = 3600);

  // One look at the screen and one thing done (the kill-and-restart run plays on this way).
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

  // The chapters.
  void PlayChapter(const Screen& screen);
  void SweepTheRubbish(const Screen& screen);            // 1
  void LearnTheStall(const Screen& screen);              // 2
  void LeaveHome(const Screen& screen);                  // 3
  void RaceTheRival(const Screen& screen);               // 4

  // Shared play.
  bool OnTheStall(const Screen& screen) const;
  bool OnTheMainScreen(const Screen& screen) const;
  void GoToTheStall(const Screen& screen);
  void GoHome(const Screen& screen);
  void EarnOnTheStall(const Screen& screen, double savingFor);
  void TapThePot();
  void WatchTheStall(const Screen& screen);
  bool Invest(const Screen& screen, double savingFor);
  bool Shop(const Screen& screen);
  static std::string ShopButtonOf(const std::string& shop);
  void CloseTheTopWindow(const Screen& screen);
  void OpenThroughButton(const std::string& path, const std::string& window);
  void Idle(double seconds = 0.5) { hands_.Wait(seconds); }

  void Observe(const nlohmann::json& state);
  double Money() const;
  int StallLevel() const;
  int PlayerLevel() const;
  [[noreturn]] void Blocked(const std::string& window) const;
  static bool Shipped(const std::string& window);

  ScreenPlayer& hands_;
  Habits habits_;
  std::vector<ChapterStart> chapters_;
  int chapter_ = -1;
  int step_ = 0;

  // What the player learnt on the stall: how much a stall level adds to a tap.
  double levelGain_ = 0;
  int seenLevel_ = 0;
  double seenTap_ = 0;
  std::string seenBonus_;
  double lastImpulse_ = -1e9;
  // What the shops offer, as last seen there: a row bought with money and not yet bought.
  struct Offer {
    std::string shop;  // the shop's window
    std::string name;
    double price = 0;
    double gain = 0;  // money a second it adds
    int unlockLevel = 0;
  };
  std::vector<Offer> offers_;
  std::optional<Offer> wanted_;  // what the player went into a shop for
  std::string readTip_;
  bool staffSeen_ = false;
};

// An amount as the game shows it ("965", "1.5万", "3亿").
double ParseAmount(const std::string& text);

}  // namespace e2e
