/*
 * Builds the window's rows from the active settings: on enabling, the row template is loaded once,
 * then a copy for each configured reward goes under itemParent and its OnlineRewardItem is handed
 * the entry. Without a parent or a template no rows are made.
 */
#include "UI/Popup/OnlineRewardUI.h"

#include "Data/GameSettings.h"
#include "UI/OnlineRewardItem.h"
#include "engine/core/Log.h"
#include "engine/template/TemplateLibrary.h"

namespace {
const bool registered = RegisterPopup<OnlineRewardUI>("OnlineRewardUI", [](OnlineRewardUI& ui, engine::FieldBinder& f) {
  f.NodeRef("itemParent", ui.itemParent);
});
}

OnlineRewardUI::OnlineRewardUI() { DefineMethod("Close", [this] { Close(); }); }

void OnlineRewardUI::OnEnable() {
  Popup::OnEnable();
  if (!itemParent) return;
  engine::TemplateLibrary& library = engine::TemplateLibrary::Default();
  engine::TemplatePtr row = library.Load(RowTemplatePath);
  if (!row) {
    engine::Log::Error(std::string("online rewards: row template ") + RowTemplatePath + " is missing");
    return;
  }
  for (const OnlineRewardData& data : GameSettings::Active().onlineRewardDatas) {
    engine::Node* node = library.Instantiate(row, itemParent);
    // A failed copy skips this reward only; the later ones still get their rows.
    if (!node) continue;
    node->SetActive(true);
    if (auto* item = node->GetComponent<OnlineRewardItem>()) item->BindOnlineReward(data);
  }
}
