#pragma once
// The leave-home minigame of chapter 3. First the mother and the girl stand as dark
// silhouettes and the player drags a piece for each onto its place; with both placed, the
// chapter's first three dialogs play. Then five things lie out of place and are dragged back,
// some with a comment from the girl, a counter showing how many are back. The fifth opens the
// chapter's fourth dialog and then the chapter reward; taking it moves the story to chapter 4
// and closes the game together with the chapter list that opened it.
#include "UI/Popup/Popup.h"
#include "UI/Popup/WindowSetup.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class LeaveHomeUI : public Popup, public LeaveHomeSetup {
 public:
  LeaveHomeUI();

  // The story step the game starts and finishes (chapter, step).
  static constexpr int Chapter = 3;
  static constexpr int NextChapter = 4;
  // Where the finger hint starts and where it moves, once a second, in each phase.
  static constexpr engine::Vec2 PlaceFingerStart{-33, -546};
  static constexpr float PlaceFingerToY = -450;
  static constexpr engine::Vec2 ReturnFingerStart{-130, -236};
  static constexpr float ReturnFingerToX = -30;
  static constexpr float FingerSeconds = 1.0f;
  // Dialogs of the chapter: three after the placing, one after the last item.
  static constexpr int LeaveDialogCount = 3;
  static constexpr int ReturnedDialog = 3;

  engine::Text* tipText = nullptr;
  engine::Text* returnText = nullptr;  // its parent is the counter panel
  engine::Node* girl = nullptr;
  engine::Node* girlBlack = nullptr;
  engine::Node* mother = nullptr;
  engine::Node* motherBlack = nullptr;
  engine::Node* tipFinger = nullptr;
  int returnTotal = 5;
  int returnCount = 0;
  engine::Ref<Popup> parentPopup;
  bool startReturn = false;

  void StartLeaveHome(Popup* parent) override;
  void HideFingerHint();
  void OnMotherPlaced();
  void OnGirlPlaced();
  void CheckBothPlaced();
  void PlayLeaveDialogs();
  void StartReturnPhase();
  void OnItemReturned();
  void ShowLeaveReward();
  void FinishLeaveHome();
  void Leave();

  void Awake() override;
  void OnDestroy() override;

 private:
  // Opens the chapter's dialog at the position, then runs next; a missing dialog is logged and
  // skipped so the game still goes on.
  void PlayChapterDialog(int position, std::function<void()> next);
  void PlayLeaveDialog(int position);
  void StartFinger(engine::Vec2 start, bool vertical, float to);
  void SetCounterText();

  engine::Subscription itemReturned_;
};
