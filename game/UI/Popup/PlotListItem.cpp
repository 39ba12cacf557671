/*
 * Fills one chapter row from its PlotData and the player's current chapter; a text or mark the
 * template leaves unset is skipped.
 */
#include "UI/Popup/PlotListItem.h"

#include <string>

#include "Controllers/DataController.h"
#include "engine/core/Node.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
const bool registered =
    engine::ComponentRegistry::Register<PlotListItem>("PlotListItem", [](PlotListItem& item, engine::FieldBinder& f) {
      f.ComponentRef("nameTxt", item.nameTxt);
      f.ComponentRef("icon", item.icon);
      f.NodeRef("arrive", item.arrive);
      f.ComponentRef("indexText", item.indexText);
    });
}  // namespace

void PlotListItem::BindPlot(const PlotData& plot) {
  // Strictly less, so the current chapter stays unmarked: with currentPlot 3, indexes 0 to 2 get
  // the mark.
  if (arrive) arrive->SetActive(plot.index < DataController::playerInfo.currentPlot);
  if (nameTxt) nameTxt->text = plot.name;
  // The index counts from zero, so index 0 reads as 1.
  if (indexText) indexText->text = std::to_string(plot.index + 1);
}
