#pragma once
// The money-making screen: the pancake stall. Taps on the griddle cook pancakes (five steps a
// pancake; finished ones lie on the counter's slots), a rising number shows each tap's money,
// and the screen shows the money, the money per tap, the staff income per second, the stall's
// level with its title and upgrade, the total tap bonus, the bonus button that fills with the
// taps, the money bag that crosses the street every minute, the hired staff, the triple-money
// time and hint marks on the shop buttons. While it is open the tapping music replaces the main
// track and plays only while the player keeps tapping.
//
// The money of a tap is paid by the game controller, which hears the tap event first; this
// screen gives the tap's feedback. It also runs its own share of the story (UpdatePlot): the
// stall's tutorial of chapter 2 and the shop, challenge and reward steps of later chapters.
#include <string>
#include <vector>

#include "Controllers/AudioController.h"
#include "UI/Popup/Popup.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/template/Template.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class MakeMoneyUI : public Popup {
 public:
  MakeMoneyUI();

  // Object names of the buttons the story looks up in btns.
  static constexpr const char* LevelUpgradeButtonName = "levelUpgradeButton";
  static constexpr const char* RecruitShopButtonName = "recruitShopButton";
  static constexpr const char* CarShopButtonName = "carShopButton";
  static constexpr const char* HouseShopButtonName = "houseShopButton";
  static constexpr const char* ChallengeListButtonName = "challengeListButton";
  static constexpr const char* BackButtonName = "backButton";

  // Resource paths.
  static constexpr const char* PancakePath = "widgets/Pancake";
  static constexpr const char* StaffIconPath = "widgets/StaffIcon";
  static constexpr const char* StaffIconPrefix = "sec/";  // + the member's id (as the reward window)
  static constexpr const char* StaffIconSuffix = "";
  static constexpr const char* SkillProgressIcon = "money/rent_icon";

  // Rules of the screen.
  static constexpr int BonusTaps = 50;           // taps that fill the bonus button
  static constexpr int BonusTapMoney = 20;       // the bonus pays this many taps' money
  static constexpr float TripleMoneyFullSeconds = 180;
  static constexpr int DropIntervalSeconds = 60;
  static constexpr float DropFlightSeconds = 20;
  static constexpr int DropPathResolution = 10;
  static constexpr float PancakeFlySeconds = 0.1f;

  // Story constants of the screen.
  static constexpr int PotTapsToDialog = 10;
  static constexpr double RentMoney = 10000.0;       // chapter 2: the skill-progress maximum
  static constexpr double TricycleMoney = 3000.0;    // chapter 5's gate
  static constexpr int QueenStallLevel = 500;        // chapter 18's gate
  static constexpr float PotDropFrom = 1000.0f;
  static constexpr float PotDropTo = -100.0f;
  static constexpr float PotDropSeconds = 0.5f;

  // Template fields, in the screen's declaration order.
  engine::Node* clickTip = nullptr;
  std::vector<engine::Node*> btns;
  engine::Node* profile = nullptr;
  engine::Node* pot = nullptr;
  engine::Node* pl = nullptr;
  engine::Node* pancakeAunt = nullptr;
  engine::Node* showPotPanel = nullptr;
  engine::Node* showPotLightObj = nullptr;
  engine::Node* showPotObj = nullptr;
  engine::Text* showPotTip = nullptr;
  std::string clickNumber;  // resource path of the tap's floating number
  engine::Node* rectParent = nullptr;
  std::string secNumber;    // resource path of the per-second floating number
  engine::Node* secNumberParent = nullptr;
  std::vector<engine::Node*> pancakeList;
  std::vector<engine::Node*> pancakePoolList;
  engine::Text* nameText = nullptr;
  engine::Image* hbProgress = nullptr;
  engine::Text* moneyText = nullptr;
  engine::Text* totalAddText = nullptr;
  engine::Text* levelText = nullptr;
  engine::Text* upgradeLevelText = nullptr;
  engine::Text* upgradeCostText = nullptr;
  engine::Button* hb = nullptr;
  engine::Text* clickMoneyCountText = nullptr;
  engine::Text* secondMoneyCountText = nullptr;
  engine::Node* secParent = nullptr;
  engine::Image* tripleMoneyTimer = nullptr;
  engine::Text* clickMoneyText = nullptr;
  engine::Node* dropMoneyObj = nullptr;
  engine::Node* dropMoneyPoint = nullptr;
  engine::Node* carTip = nullptr;
  engine::Node* houseTip = nullptr;
  engine::Node* secTip = nullptr;

  // Run-time state of the window (reset with every new window; nothing of it is saved).
  std::vector<engine::Vec2> dropPathPoints;
  std::vector<engine::Node*> pancakes;
  bool poolFull = false;
  int poolSlot = 0;
  TapMusic tapMusic;
  int dropInterval = DropIntervalSeconds;
  bool dropMoneyFlying = false;

  // Button handlers.
  void OnUpgradeClick();
  void OnHBClick();
  void OnShowDropMoney();
  void OnMissionClick();
  void OnPickPot();

  // Listeners and refreshes.
  void OnMoneyTapFeedback();
  void RefreshOnShow();
  void RefreshCounters();
  void RefreshMoneyTexts();
  void RefreshShopMarks();
  void RefreshBonusButton();
  void RebuildStaffIcons();
  void ShowSecondIncome();
  void ShowCookingStep();
  void HideDropMoney();
  engine::Routine DropMoneyRoutine();

  // The screen's story driver and its pieces.
  void UpdatePlot();
  void ShowPotTip();

  // The first entry of btns with that name, or nullptr.
  engine::Node* FindButton(const char* name) const;
  // The title of a stall level.
  static std::string LevelTitle(int level);
  // The skill-progress entry's title (a fixed text of the game).
  static std::string SkillProgressTitle();

  void Awake() override;
  void OnEnable() override;
  void Update(float deltaTime) override;
  void OnDestroy() override;

 private:
  // One run of the state table.
  void RunStoryStep();
  void RevealPot();
  void PlayChapterDialog(int dialogIndex, std::function<void()> then);
  void OpenChapterReward(std::function<void()> then);
  void Highlight(engine::Node* button);
  void ShowAndHighlight(const char* name);
  // The story hooks of a tap and of a level bought.
  void TapHook();
  void UpgradeHook();
  // Continuations: run only while the pair is still (chapter, step).
  std::function<void()> AtPair(int chapter, int step, std::function<void()> then);
  std::function<void()> Advance(int chapter, int step);
  std::function<void()> NextChapter(int chapter, int step, int next, bool rerun);
  void PlaceFinishedPancake();

  engine::SubscriptionBag listeners_;
  engine::TemplatePtr pancakeTemplate_;
  engine::TemplatePtr staffIconTemplate_;
  bool shown_ = false;
};
