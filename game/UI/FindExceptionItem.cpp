/*
 * Fills a result slot and tells whether it is filled, with the icon object's active flag as the
 * only record of that.
 */
#include "UI/FindExceptionItem.h"

#include "engine/core/Node.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
const bool registered = engine::ComponentRegistry::Register<FindExceptionItem>(
    "FindExceptionItem", [](FindExceptionItem& item, engine::FieldBinder& f) {
      f.ComponentRef("icon", item.icon);
      f.ComponentRef("tipText", item.tipText);
    });
}  // namespace

void FindExceptionItem::ShowFound(const std::string& tip, const std::string& iconSprite) {
  if (icon) {
    icon->node().SetActive(true);
    icon->sprite = iconSprite;
  }
  if (tipText) tipText->text = tip;
}

// Reads the icon's own flag, so a hidden parent does not make a filled slot look empty. A slot
// without an icon never counts as filled.
bool FindExceptionItem::Filled() const { return icon && icon->node().ActiveSelf(); }
