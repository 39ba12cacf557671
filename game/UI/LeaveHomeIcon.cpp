/*
 * Decides what a dropped figure does, on top of Draggable's movement: Draggable reports the
 * release, TryDrop looks for a target and leaveHomeUI is told which figure was placed.
 */
#include "UI/LeaveHomeIcon.h"

#include "Controllers/AudioController.h"
#include "UI/Popup/LeaveHomeUI.h"
#include "engine/template/ComponentRegistry.h"

namespace {
const bool registered =
    engine::ComponentRegistry::Register<LeaveHomeIcon>("LeaveHomeIcon", [](LeaveHomeIcon& icon, engine::FieldBinder& f) {
      f.NodeRefs("targets", icon.targets);
      f.ComponentRef("leaveHomeUI", icon.leaveHomeUI);
      f.Field("index", icon.index);
    });
}  // namespace

void LeaveHomeIcon::OnDragged() {
  if (leaveHomeUI) leaveHomeUI->HideFingerHint();
}

void LeaveHomeIcon::TryDrop(engine::Vec2 canvasPoint) {
  // Only hit or miss matters here; which target was hit plays no part.
  if (FindTarget(canvasPoint) < 0) {
    ReturnHome();
    return;
  }
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(SfxType::clean);
  if (leaveHomeUI) {
    if (index == MotherIndex)
      leaveHomeUI->OnMotherPlaced();
    else if (index == GirlIndex)
      leaveHomeUI->OnGirlPlaced();
  }
  // Comes last, once the placement has been reported. A figure with another index disappears too,
  // but nothing is reported for it.
  node().SetActive(false);
}
