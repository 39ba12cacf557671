/*
 * Runs a broom's single sweep, from drop to counted piece. TryClean claims the piece and starts
 * the shake, whose completion calls FinishSweep to hide both objects and report to the main
 * screen.
 */
#include "UI/Broom.h"

#include "Controllers/AudioController.h"
#include "UI/Popup/GameUI.h"
#include "engine/core/Ref.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

namespace {
const bool registered = engine::ComponentRegistry::Register<Broom>("Broom", [](Broom& broom, engine::FieldBinder& f) {
  f.NodeRefs("targets", broom.targets);
  f.ComponentRef("gameUI", broom.gameUI);
});
}  // namespace

void Broom::Awake() {
  Draggable::Awake();
  isUsed = false;
}

bool Broom::IsTargetOpen(size_t index) const {
  if (!Draggable::IsTargetOpen(index)) return false;
  // A piece another broom is already sweeping is as good as gone: it must count only once.
  return !gameUI || !gameUI->IsRubbishClaimed(targets[index]->Parent());
}

void Broom::OnDragged() {
  if (gameUI) gameUI->HideBroomHint();
}

void Broom::TryClean(engine::Vec2 canvasPoint) {
  const int hit = FindTarget(canvasPoint);
  if (hit < 0) {
    ReturnHome();
    return;
  }
  // Targets are children of the rubbish pieces, so claiming and hiding act on the parent.
  engine::Node* piece = targets[static_cast<size_t>(hit)]->Parent();
  if (gameUI) gameUI->ClaimRubbish(piece);
  // Turns AcceptsInput false, so the broom takes no second drag during the shake.
  isUsed = true;
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(SfxType::clean);
  if (engine::Node* effect = node().Child(0)) effect->SetActive(true);
  engine::Ref<Broom> self(this);
  engine::Ref<engine::Node> pieceRef(piece);
  engine::Node* picture = node().Child(1);
  // With no picture there is no tween to complete, so the sweep finishes at once.
  if (!picture) {
    FinishSweep(piece);
    return;
  }
  engine::DOShakeRotation(*picture, SweepSeconds, SweepStrength, SweepVibrato, SweepRandomness, true,
                          engine::ShakeRandomness::Harmonic)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self, pieceRef] {
        // Either object may be gone by now: without the broom nothing happens, while a missing
        // piece is still counted.
        if (Broom* broom = self.Get()) broom->FinishSweep(pieceRef.Get());
      });
}

void Broom::FinishSweep(engine::Node* piece) {
  if (piece) piece->SetActive(false);
  if (gameUI) gameUI->OnRubbishCleaned();
  node().SetActive(false);
}
