#include "UI/Popup/ClothShopUI.h"

#include "Controllers/DataController.h"
#include "Data/GameSettings.h"
#include "UI/Popup/ClothShopItem.h"
#include "engine/core/Log.h"
#include "engine/template/TemplateLibrary.h"

namespace {
const bool registered = RegisterPopup<ClothShopUI>("ClothShopUI", [](ClothShopUI& ui, engine::FieldBinder& f) {
  f.NodeRef("itemParent", ui.itemParent);
});
}  // namespace

ClothShopUI::ClothShopUI() { DefineMethod("Close", [this] { Close(); }); }

void ClothShopUI::Awake() {
  engine::Ref<ClothShopUI> self(this);
  clothChanged_ = DataController::ClothChanged.Subscribe([self] {
    if (ClothShopUI* ui = self.Get()) ui->Close();
  });
}

void ClothShopUI::OnEnable() {
  // Shown once per opening: each opening is a new window.
  if (rowsBuilt_) return;
  rowsBuilt_ = true;
  if (!itemParent) {
    engine::Log::Error("wardrobe: the window has no parent for its rows");
    return;
  }
  engine::TemplateLibrary& library = engine::TemplateLibrary::Default();
  engine::TemplatePtr row = library.Load(ItemPath);
  if (!row) return;  // the load has said what is wrong with it
  for (const ClothData& cloth : GameSettings::Active().clothData) {
    engine::Node* node = library.Instantiate(row, itemParent);
    auto* item = node ? node->GetComponent<ClothShopItem>() : nullptr;
    if (!item) {
      engine::Log::Error(std::string("wardrobe: ") + ItemPath + " has no ClothShopItem on its root");
      return;
    }
    // Named after its outfit, so a row can be found by the outfit's id.
    node->name = cloth.id;
    item->BindCloth(cloth);
  }
}

void ClothShopUI::OnDestroy() {
  clothChanged_.Reset();
  Popup::OnDestroy();
}
