/*
 * Fills the challenge popup with one row per configured challenge. On being enabled it clears the
 * parent node, loads the row template and instantiates it again for the whole list, handing each
 * row its challenge to bind. Closing raises ShopClosed before the popup itself closes.
 */
#include "UI/Popup/ChallengeListUI.h"

#include "Controllers/DataController.h"
#include "Data/GameSettings.h"
#include "UI/Popup/ChallengeListItem.h"
#include "engine/core/Log.h"
#include "engine/template/TemplateLibrary.h"

namespace {
const bool registered = RegisterPopup<ChallengeListUI>("ChallengeListUI", [](ChallengeListUI& ui, engine::FieldBinder& f) {
  f.NodeRef("itemParent", ui.itemParent);
});
}  // namespace

ChallengeListUI::ChallengeListUI() {
  DefineMethod("Close", [this] { Close(); });
}

void ChallengeListUI::OnEnable() { BuildList(); }

void ChallengeListUI::BuildList() {
  if (!itemParent) return;
  // Shown again: the rows are built afresh, not added a second time.
  for (engine::Node* row : itemParent->Children()) row->Destroy();
  engine::TemplateLibrary& library = engine::TemplateLibrary::Default();
  engine::TemplatePtr rowTemplate = library.Load(RowPath);
  if (!rowTemplate) return;
  for (const ChallengeData& challenge : GameSettings::Active().challengeData) {
    engine::Node* row = library.Instantiate(rowTemplate, itemParent);
    if (!row) continue;
    row->SetActive(true);
    auto* item = row->GetComponent<ChallengeListItem>();
    // The rows share one template, so a missing component would recur for each challenge: the
    // build stops after one log line and removes the row it just made.
    if (!item) {
      engine::Log::Error(std::string("challenge list: ") + RowPath + " has no ChallengeListItem on its root");
      row->Destroy();
      return;
    }
    item->BindChallenge(challenge);
  }
}

void ChallengeListUI::Close() {
  // Closed once: a second close would run the money-making screen's story again.
  if (IsClosing()) return;
  DataController::ShopClosed.Raise();
  Popup::Close();
}
