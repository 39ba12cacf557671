/*
 * Runs the inherited offer on doubleMoneyLevel: the base class's refresh, click and reward steps
 * reach that field through the Level() override, leaving doubleExpLevel alone.
 */
#include "UI/Popup/DoubleMoneyClickUI.h"

#include "Controllers/DataController.h"
#include "engine/ui/Text.h"

namespace {
const bool registered =
    RegisterPopup<DoubleMoneyClickUI>("DoubleMoneyClickUI", [](DoubleMoneyClickUI& ui, engine::FieldBinder& f) {
      f.NodeRef("button", ui.button);
      f.ComponentRef("doubleLevelCurrentText", ui.doubleLevelCurrentText);
      f.ComponentRef("doubleLevelNextText", ui.doubleLevelNextText);
    });
}  // namespace

int& DoubleMoneyClickUI::Level() const { return DataController::playerInfo.doubleMoneyLevel; }
