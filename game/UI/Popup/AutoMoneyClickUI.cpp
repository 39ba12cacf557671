/*
 * Points the inherited offer at autoMoneyLevel; the base class's limit checks, texts and level
 * raise all follow through Level().
 */
#include "UI/Popup/AutoMoneyClickUI.h"

#include "Controllers/DataController.h"
#include "engine/ui/Text.h"

namespace {
const bool registered = RegisterPopup<AutoMoneyClickUI>("AutoMoneyClickUI", [](AutoMoneyClickUI& ui, engine::FieldBinder& f) {
  f.ComponentRef("mgsText", ui.mgsText);
  f.NodeRef("button", ui.button);
});
}  // namespace

int& AutoMoneyClickUI::Level() const { return DataController::playerInfo.autoMoneyLevel; }
