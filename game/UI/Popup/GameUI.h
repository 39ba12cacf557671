#pragma once
// The main screen: money, experience and level, the girl in her outfit, the room with its four
// parts, the main buttons, the room-upgrade panel, the rubbish and brooms of the opening chapter
// and the tap feedback. It is the start window and never closes. Every refresh of the screen
// ends in the main-screen story driver (UpdatePlot), so the story moves on whenever the player
// comes back here or levels up.
#include <array>
#include <string>
#include <vector>

#include "Data/SceneType.h"
#include "UI/Popup/Popup.h"
#include "UI/StoryWindowGuard.h"
#include "engine/core/Event.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class GameUI : public Popup {
 public:
  GameUI();

  // Fixed names and paths of the screen.
  static constexpr const char* MoneyScreenButtonName = "makeMoneyButton";
  static constexpr const char* PlotListButtonName = "plotButton";
  // Children of the upgrade panel, in SceneType order.
  static constexpr std::array<const char*, 4> UpgradePartNames = {"window", "bed", "cupboard", "floor"};
  static constexpr const char* UpgradeMarkedSprite = "story/upgrade_marked";
  static constexpr const char* UpgradePlainSprite = "story/upgrade_plain";
  static constexpr const char* ClothSpritePrefix = "cloth/";
  static constexpr const char* SceneSpritePrefix = "scene/";
  // Put after an outfit's or a room item's sprite name for its icon in the shop windows.
  static constexpr const char* IconSuffix = "_icon";

  // Story constants of the main screen.
  static constexpr int RubbishPieces = 5;
  static constexpr double RentMoney = 10000.0;     // chapter 2's gate and payment
  static constexpr int QueenStallLevel = 500;      // chapter 18's gate
  static constexpr int IdleHintSeconds = 11;
  static constexpr int IdleHintFromChapter = 6;
  static constexpr float BroomHintSeconds = 1.0f;

  // Template fields, in the screen's declaration order.
  std::vector<engine::Node*> btnsObj;
  engine::Node* bottomObj = nullptr;
  engine::Node* profileObj = nullptr;
  std::vector<engine::Node*> rubbishsObj;
  engine::Node* broomObj = nullptr;
  engine::Node* broomFingerObj = nullptr;
  engine::Node* upgradeObj = nullptr;
  engine::Node* clickTip = nullptr;
  std::string clickNumber;  // resource path of the floating number
  engine::Node* rectParent = nullptr;
  engine::Text* exp = nullptr;
  engine::Image* expProgressImage = nullptr;
  engine::Text* level = nullptr;
  engine::Text* money = nullptr;
  engine::Image* girl = nullptr;
  engine::Image* scene_window = nullptr;
  engine::Image* scene_bed = nullptr;
  engine::Image* scene_cupboard = nullptr;
  engine::Image* scene_floor = nullptr;
  engine::Node* clothTip = nullptr;
  // Run time only.
  int rubbishCount = 0;
  int idleSeconds = 0;

  // Button handlers.
  void OnMissionClick();
  void ShowSceneUpgrade(SceneType type);

  // Called by the brooms.
  void HideBroomHint();
  void OnRubbishCleaned();
  // A broom claims the piece it starts to sweep; false when another broom already has it.
  bool ClaimRubbish(engine::Node* piece);
  bool IsRubbishClaimed(const engine::Node* piece) const;

  // The main-screen story driver.
  void UpdatePlot();

  void RefreshScreen();
  // A level-up: refreshes the screen and runs the story, after the race or minigame if one is open.
  void OnLevelUp();
  void RefreshCounters();
  void RefreshLook();
  void RefreshUpgradeMarks();
  void OnExpTapFeedback();
  void ShowExpTapEffect();
  engine::Routine IdleHintRoutine();

  // The first button of btnsObj with that name, or nullptr.
  engine::Node* FindButton(const char* name) const;
  // The saved current item of a room part, or its default (the part's first row).
  static std::string CurrentRoomItem(SceneType type);
  static std::string DefaultRoomItem(SceneType type);
  static std::string CurrentCloth();
  // Whether a story window of this screen is open (its continuation not yet run).
  bool StoryWindowOpen() const { return StoryWindowGuard::Shared().Busy(); }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  // One run of the state table; true when the action asks for another run in the same call.
  bool RunStoryStep();
  void PlayChapterDialog(int dialogIndex, std::function<void()> then);
  void OpenChapterReward(std::function<void()> then);
  // Tutorial highlight of a button unless it is highlighted already.
  void Highlight(engine::Node* button);
  bool GateOpen(int chapter) const;
  void StartBroomPhase();
  // Runs `then` only when the pair is still (chapter, step); the story was moved on meanwhile
  // otherwise, and acting on it again would advance it twice.
  std::function<void()> AtPair(int chapter, int step, std::function<void()> then);
  void SetPair(int chapter, int step);
  // Chapter 2's end, once its reward is collected: on to chapter 3.
  void FinishChapterTwo();
  void ShowMissionTip();

  engine::SubscriptionBag listeners_;
  engine::SubscriptionBag buttonListeners_;
  std::vector<engine::Ref<engine::Node>> claimedRubbish_;
  engine::RoutineId idleRoutine_ = 0;
  engine::Vec2 fingerStart_;
  bool fingerStartKnown_ = false;
};
