/*
 * Runs the minigame as a chain of callbacks. StartLeaveHome sets up the silhouettes, the two
 * placed handlers meet in CheckBothPlaced, and the dialogs lead into StartReturnPhase. From there
 * ItemReturned events drive the counter until the last one opens the closing dialog, the reward
 * and FinishLeaveHome. Callbacks hold an engine::Ref and test it, since the popup may be gone by
 * the time a dialog or reward ends.
 */
#include "UI/Popup/LeaveHomeUI.h"

#include <string>
#include <utility>

#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Data/GameConstants.h"
#include "Data/GameSettings.h"
#include "Data/Texts.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace {
const bool registered = RegisterPopup<LeaveHomeUI>("LeaveHomeUI", [](LeaveHomeUI& ui, engine::FieldBinder& f) {
  f.ComponentRef("tipText", ui.tipText);
  f.ComponentRef("returnText", ui.returnText);
  f.NodeRef("girl", ui.girl);
  f.NodeRef("girlBlack", ui.girlBlack);
  f.NodeRef("mother", ui.mother);
  f.NodeRef("motherBlack", ui.motherBlack);
  f.NodeRef("tipFinger", ui.tipFinger);
});

constexpr const char* kPlaceTipRole = "leavehome.tip.place";
constexpr const char* kReturnTipRole = "leavehome.tip.return";
constexpr const char* kCounterRole = "leavehome.counter";  // {0} back of {1}

void SetShown(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

bool Shown(const engine::Node* node) { return node && node->ActiveSelf(); }

// The panel has no field of its own; it is reached as the parent of the counter text, so moving
// that text in the template changes what gets hidden and shown.
engine::Node* CounterPanel(engine::Text* returnText) { return returnText ? returnText->node().Parent() : nullptr; }
}  // namespace

LeaveHomeUI::LeaveHomeUI() {
  DefineMethod("Leave", [this] { Leave(); });
}

void LeaveHomeUI::Awake() {
  engine::Ref<LeaveHomeUI> self(this);
  itemReturned_ = DataController::ItemReturned.Subscribe([self] {
    if (LeaveHomeUI* ui = self.Get()) ui->OnItemReturned();
  });
  if (tipText) tipText->text = Texts::Get(GameConstants::kBlankTextRole);
  SetShown(CounterPanel(returnText), false);
}

void LeaveHomeUI::OnDestroy() {
  itemReturned_.Reset();
  Popup::OnDestroy();
}

void LeaveHomeUI::StartLeaveHome(Popup* parent) {
  parentPopup = parent;
  PlayerInfo& player = DataController::playerInfo;
  // Just a story standing at step 0 of this chapter is moved on. Started at any other point, the
  // game leaves the saved progress alone.
  if (player.currentPlot == Chapter && player.currentPlotStep == 0) {
    player.currentPlotStep = 1;
    DataController::SaveAll();
  }
  SetShown(girl, false);
  SetShown(girlBlack, true);
  SetShown(mother, false);
  SetShown(motherBlack, true);
  startReturn = false;
  if (tipText) {
    SetShown(tipText->GetNode(), true);
    tipText->text = Texts::Get(kPlaceTipRole);
  }
  StartFinger(PlaceFingerStart, true, PlaceFingerToY);
}

void LeaveHomeUI::StartFinger(engine::Vec2 start, bool vertical, float to) {
  if (!tipFinger) return;
  // The earlier hint loops without end, so it must be killed first or two tweens would pull the
  // finger at once.
  engine::KillTweensOf(tipFinger);
  tipFinger->SetLocalPosition(start);
  tipFinger->SetActive(true);
  // One axis is moved and the other keeps its start value: in the placing phase the finger goes
  // from y -546 to -450 while x stays at -33.
  engine::Tween& move = vertical ? engine::DOLocalMoveY(*tipFinger, to, FingerSeconds)
                                 : engine::DOLocalMoveX(*tipFinger, to, FingerSeconds);
  move.SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Restart);
}

void LeaveHomeUI::HideFingerHint() {
  if (!Shown(tipFinger)) return;
  engine::KillTweensOf(tipFinger);
  tipFinger->SetActive(false);
}

void LeaveHomeUI::OnMotherPlaced() {
  SetShown(mother, true);
  SetShown(motherBlack, false);
  CheckBothPlaced();
}

void LeaveHomeUI::OnGirlPlaced() {
  SetShown(girl, true);
  SetShown(girlBlack, false);
  CheckBothPlaced();
}

void LeaveHomeUI::CheckBothPlaced() {
  // The pieces can be placed in either order. The first call finds the other figure still hidden
  // and returns; the second goes on to the dialogs.
  if (!Shown(mother) || !Shown(girl)) return;
  if (tipText) tipText->text = Texts::Get(GameConstants::kBlankTextRole);
  PlayLeaveDialogs();
}

void LeaveHomeUI::PlayLeaveDialogs() { PlayLeaveDialog(0); }

void LeaveHomeUI::PlayLeaveDialog(int position) {
  engine::Ref<LeaveHomeUI> self(this);
  PlayChapterDialog(position, [self, position] {
    LeaveHomeUI* ui = self.Get();
    if (!ui) return;
    // With three dialogs, positions 0 and 1 lead to the next one, and after position 2 the test 3
    // < 3 fails and the return phase begins.
    if (position + 1 < LeaveDialogCount)
      ui->PlayLeaveDialog(position + 1);
    else
      ui->StartReturnPhase();
  });
}

void LeaveHomeUI::PlayChapterDialog(int position, std::function<void()> next) {
  const auto& chapters = GameSettings::Active().plotData;
  const int chapter = DataController::playerInfo.currentPlot;
  GameController* controller = GameController::Instance();
  // The chapter number is the index into plotData, so it is range-checked before use; a number
  // outside the table gives a null row, which the next test catches.
  const PlotData* row =
      chapter >= 0 && chapter < static_cast<int>(chapters.size()) ? &chapters[static_cast<size_t>(chapter)] : nullptr;
  if (!row || position >= static_cast<int>(row->dialogs.size()) || !controller) {
    engine::Log::Error("leave home: chapter " + std::to_string(chapter) + " has no dialog " + std::to_string(position) +
                       " in " + std::string(GameConstants::kGameSettingsPath) + " plotData; skipped");
    if (next) next();
    return;
  }
  if (!controller->OpenDialog(row->dialogs[static_cast<size_t>(position)], next)) {
    // No dialog window: the game goes on rather than waiting for a dialog that never ends.
    if (next) next();
  }
}

void LeaveHomeUI::StartReturnPhase() {
  returnTotal = 5;
  // Reset before the counter text is written, so the panel opens at 0 of 5.
  returnCount = 0;
  if (tipText) tipText->text = Texts::Get(kReturnTipRole);
  SetShown(CounterPanel(returnText), true);
  SetCounterText();
  StartFinger(ReturnFingerStart, false, ReturnFingerToX);
  startReturn = true;
}

void LeaveHomeUI::SetCounterText() {
  if (returnText) returnText->text = Texts::Format(kCounterRole, returnCount, returnTotal);
}

void LeaveHomeUI::OnItemReturned() {
  returnCount += 1;
  SetCounterText();
  // Tested for equality, so returns one to four just repaint the counter, and an extra event after
  // the fifth does not open the dialog and reward again.
  if (returnCount != returnTotal) return;
  engine::Ref<LeaveHomeUI> self(this);
  PlayChapterDialog(ReturnedDialog, [self] {
    if (LeaveHomeUI* ui = self.Get()) ui->ShowLeaveReward();
  });
}

void LeaveHomeUI::ShowLeaveReward() {
  GameController* controller = GameController::Instance();
  if (!controller) return;
  engine::Ref<LeaveHomeUI> self(this);
  controller->OpenPlotReward([self] {
    if (LeaveHomeUI* ui = self.Get()) ui->FinishLeaveHome();
  });
}

void LeaveHomeUI::FinishLeaveHome() {
  PlayerInfo& player = DataController::playerInfo;
  // Checked again when the reward is done: a replay from a later chapter must not set the story
  // back to chapter 4.
  if (player.currentPlot == Chapter && player.currentPlotStep == 1) {
    player.currentPlot = NextChapter;
    player.currentPlotStep = 0;
    DataController::SaveAll();
  }
  // The chapter list is held through a Ref, so one that has gone in the meantime is skipped.
  if (Popup* parent = parentPopup.Get()) parent->Close();
  Close();
}

void LeaveHomeUI::Leave() { Close(); }
