#pragma once
// A tool card of the treat-wound shelf: its icon is what the player drags. While dragged the
// icon is lifted out of the shelf (drawn over the whole window) and the card shows its selection
// frame; let go, the icon goes back into its card. Only at its own step does the tool work: then
// dropped on its place it moves the game on and the card leaves the shelf; anywhere else, or at
// any other step, the icon just goes back.
#include "UI/Draggable.h"
#include "UI/Popup/TreatWoundTool.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class TreatWoundUI;

class TreatWoundItem : public Draggable {
 public:
  engine::Image* icon = nullptr;
  engine::Text* nameText = nullptr;
  engine::Node* selectImage = nullptr;
  TreatWoundUI* treatWoundUI = nullptr;

  // Gives the card its tool: label, icon, and the tool's place added to the card's targets.
  void BindTool(const TreatWoundTool& boundTool, TreatWoundUI* window);
  void TryDrop(engine::Vec2 canvasPoint);
  const TreatWoundTool& Tool() const { return tool; }

  void OnPointerDown(engine::PointerEventData& event) override;
  void OnPointerUp(engine::PointerEventData& event) override;

 protected:
  engine::Node* MovingRect() override;
  // Every place counts, whichever view of the scene shows it.
  bool IsTargetOpen(size_t) const override { return true; }
  void OnDropped(engine::Vec2 canvasPoint) override;

 private:
  TreatWoundTool tool;
};
