/*
 * Decides when a misplaced thing may be dragged and what its drop sets off. Dragging waits for
 * startReturn of leaveHomeUI; a drop on a target swaps the thing for its placed look and raises
 * ItemReturned once, at once or when the comment dialog is done.
 */
#include "UI/ReturnItem.h"

#include <string>

#include "Controllers/AudioController.h"
#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Data/Texts.h"
#include "UI/Popup/LeaveHomeUI.h"
#include "engine/template/ComponentRegistry.h"

namespace {
const bool registered =
    engine::ComponentRegistry::Register<ReturnItem>("ReturnItem", [](ReturnItem& item, engine::FieldBinder& f) {
      f.NodeRefs("targets", item.targets);
      f.Field("index", item.index);
      f.ComponentRef("leaveHomeUI", item.leaveHomeUI);
      f.NodeRef("placedLook", item.placedLook);
    });

// The girl's comment on thing n is "leavehome.comment.<n>".
constexpr const char* kCommentRolePrefix = "leavehome.comment.";
}  // namespace

bool ReturnItem::MovesWithPointer() const { return leaveHomeUI && leaveHomeUI->startReturn; }

void ReturnItem::OnDragged() {
  if (leaveHomeUI) leaveHomeUI->HideFingerHint();
}

void ReturnItem::TryDrop(engine::Vec2 canvasPoint) {
  if (FindTarget(canvasPoint) < 0) {
    ReturnHome();
    return;
  }
  if (dragRect) dragRect->SetActive(false);
  if (placedLook) placedLook->SetActive(true);
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(SfxType::cloth);
  GameController* controller = GameController::Instance();
  // Index 0 is counted here, as is everything when there is no controller. Index 2 opens a dialog
  // with "leavehome.comment.2" and is counted by its callback; index 4 takes the same way with an
  // empty dialog.
  if (index <= CountedAtOnceUpTo || !controller) {
    DataController::ItemReturned.Raise();
    return;
  }
  PlotDialogData comment;
  comment.type = PlotDialogType::girl2;
  if (index <= LastCommented) comment.dialog.push_back(Texts::Get(kCommentRolePrefix + std::to_string(index)));
  if (!controller->OpenDialog(comment, [] { DataController::ItemReturned.Raise(); }))
    DataController::ItemReturned.Raise();  // no dialog window: counted all the same
}
