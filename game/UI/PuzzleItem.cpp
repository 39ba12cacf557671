/*
 * Scatters a puzzle piece when it wakes and settles what a drop does. A hit is final whether or
 * not it is the right place: the piece is laid there, the place is hidden, and puzzleUI hears if
 * the two match.
 */
#include "UI/PuzzleItem.h"

#include <random>

#include "Controllers/AudioController.h"
#include "UI/Popup/minigame/MinigamePuzzleUI.h"
#include "engine/template/ComponentRegistry.h"

namespace {
const bool registered = engine::ComponentRegistry::Register<PuzzleItem>("PuzzleItem", [](PuzzleItem& item, engine::FieldBinder& f) {
  f.NodeRefs("targets", item.targets);
  f.Field("index", item.index);
  f.ComponentRef("puzzleUI", item.puzzleUI);
});

float Uniform(float from, float to) {
  static std::mt19937 engine{std::random_device{}()};
  return std::uniform_real_distribution<float>(from, to)(engine);
}
}  // namespace

void PuzzleItem::Awake() {
  Draggable::Awake();
  node().SetLocalPosition({Uniform(-SpreadX, SpreadX), 0});
  node().localRotation = Uniform(-MaxTiltDegrees, MaxTiltDegrees);
  // Taken after the scatter, so home is the random spot and not the template's position.
  homePosition = node().LocalPosition();
  placed = false;
}

bool PuzzleItem::IsTargetOpen(size_t target) const {
  const engine::Node* place = targets[target];
  return place && place->ActiveInHierarchy();
}

void PuzzleItem::TryDrop(engine::Vec2 canvasPoint) {
  if (placed) return;
  const int hit = FindTarget(canvasPoint);
  if (hit < 0) {
    ReturnHome();
    return;
  }
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(SfxType::cloth);
  engine::Node* place = targets[static_cast<size_t>(hit)];
  node().SetSiblingIndex(0);
  node().SetLocalPosition(place->LocalPosition());
  node().localRotation = 0;
  placed = true;
  // Hiding the place closes it to the other pieces, through IsTargetOpen.
  place->SetActive(false);
  // hit is a position in targets: a piece with index 2 reports true for targets[2] alone.
  if (puzzleUI) puzzleUI->ReportPiece(hit == index);
}
