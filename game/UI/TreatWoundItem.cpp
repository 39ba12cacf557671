/*
 * Binds a tool to its shelf card and carries the card's icon through a drag. Pressing moves the
 * icon under the window's node, releasing moves it back, and the drop then counts if the window's
 * current step is the tool's index.
 */
#include "UI/TreatWoundItem.h"

#include "UI/Popup/TreatWoundUI.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
const bool registered =
    engine::ComponentRegistry::Register<TreatWoundItem>("TreatWoundItem", [](TreatWoundItem& item, engine::FieldBinder& f) {
      f.NodeRefs("targets", item.targets);
      f.ComponentRef("icon", item.icon);
      f.ComponentRef("nameText", item.nameText);
      f.NodeRef("selectImage", item.selectImage);
    });
}  // namespace

engine::Node* TreatWoundItem::MovingRect() { return icon ? icon->GetNode() : nullptr; }

void TreatWoundItem::BindTool(const TreatWoundTool& boundTool, TreatWoundUI* window) {
  tool = boundTool;
  treatWoundUI = window;
  // Named after its tool, so a script or a test finds the card on the shelf.
  node().name = "tool_" + tool.id;
  if (nameText) nameText->text = tool.name;
  // Added to the list, so places the template already names stay valid too.
  targets.push_back(tool.target);
  if (icon) icon->sprite = TreatWoundUI::IconPrefix + tool.id;
}

void TreatWoundItem::OnPointerDown(engine::PointerEventData& event) {
  if (dragRect && treatWoundUI) dragRect->SetParent(&treatWoundUI->node(), true);
  if (selectImage) selectImage->SetActive(true);
  Draggable::OnPointerDown(event);
}

void TreatWoundItem::OnPointerUp(engine::PointerEventData& event) {
  if (selectImage) selectImage->SetActive(false);
  // The parent is checked because the icon is still in its card when the press could not lift it.
  if (dragRect && dragRect->Parent() != &node()) dragRect->SetParent(&node(), true);
  Draggable::OnPointerUp(event);
}

void TreatWoundItem::OnDropped(engine::Vec2 canvasPoint) {
  if (treatWoundUI && treatWoundUI->current == tool.index)
    TryDrop(canvasPoint);
  else
    ReturnHome();
}

void TreatWoundItem::TryDrop(engine::Vec2 canvasPoint) {
  // The icon goes home on a hit as well; the target is looked up from canvasPoint, so moving the
  // icon first does not change the result.
  ReturnHome();
  if (FindTarget(canvasPoint) < 0 || !treatWoundUI) return;
  treatWoundUI->NextTreatStep();
  node().SetActive(false);
}
