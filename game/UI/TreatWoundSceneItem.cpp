/*
 * Lets a scene piece be used up at the one step whose number equals its index; a drop at another
 * step or off its target sends it home.
 */
#include "UI/TreatWoundSceneItem.h"

#include "UI/Popup/TreatWoundUI.h"
#include "engine/template/ComponentRegistry.h"

namespace {
const bool registered = engine::ComponentRegistry::Register<TreatWoundSceneItem>(
    "TreatWoundSceneItem", [](TreatWoundSceneItem& item, engine::FieldBinder& f) {
      f.Field("itemID", item.itemID);
      f.Field("index", item.index);
      f.NodeRefs("targets", item.targets);
      f.ComponentRef("treatWoundUI", item.treatWoundUI);
    });
}  // namespace

void TreatWoundSceneItem::OnDropped(engine::Vec2 canvasPoint) {
  if (treatWoundUI && treatWoundUI->current == index)
    TryDrop(canvasPoint);
  else
    ReturnHome();
}

void TreatWoundSceneItem::TryDrop(engine::Vec2 canvasPoint) {
  if (FindTarget(canvasPoint) < 0 || !treatWoundUI) {
    ReturnHome();
    return;
  }
  // The step moves on before the piece hides itself, so after this call current no longer has to
  // equal index.
  treatWoundUI->NextTreatStep();
  node().SetActive(false);
}
