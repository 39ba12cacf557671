/*
 * Shows one challenge as passed, open or locked by comparing its index with the saved
 * challengeIndex, and opens it through GameController when pressed. BindChallenge stores a copy of
 * the challenge and draws the fixed parts once. RefreshChallengeRow draws what depends on
 * progress, and runs again on every ChallengeFinished, so a row can unlock while the list is open.
 */
#include "UI/Popup/ChallengeListItem.h"

#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Data/Texts.h"
#include "UI/Popup/ChallengeUI.h"
#include "engine/core/Node.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
const bool registered = engine::ComponentRegistry::Register<ChallengeListItem>(
    "ChallengeListItem", [](ChallengeListItem& item, engine::FieldBinder& f) {
      f.ComponentRef("nameTxt", item.nameTxt);
      f.ComponentRef("icon", item.icon);
      f.ComponentRef("capacityText", item.capacityText);
      f.NodeRef("challengeBtn", item.challengeBtn);
      f.ComponentRef("challengeBtnText", item.challengeBtnText);
      f.NodeRef("lockImage", item.lockImage);
    });
}  // namespace

ChallengeListItem::ChallengeListItem() {
  DefineMethod("OnChallengeClick", [this] { OnChallengeClick(); });
}

void ChallengeListItem::Awake() {
  finished_ = DataController::ChallengeFinished.Subscribe([this] { RefreshChallengeRow(); });
}

// The handler captures a bare this, so the subscription ends with the row.
void ChallengeListItem::OnDestroy() { finished_.Reset(); }

void ChallengeListItem::BindChallenge(const ChallengeData& challenge) {
  currentChallenge = challenge;
  if (nameTxt) nameTxt->text = challenge.name;
  if (icon) icon->sprite = IconPrefix + challenge.id;
  if (capacityText)
    capacityText->text = Texts::Format(ChallengeUI::PerStepTextRole, DataController::FormatMoney(challenge.capacity));
  RefreshChallengeRow();
  const PlayerInfo& player = DataController::playerInfo;
  // Only the first challenge's row is pointed out at this story step; the step itself is not
  // advanced here.
  if (player.currentPlot == 4 && player.currentPlotStep == 1 && challenge.index == 0)
    if (GameController* controller = GameController::Instance()) controller->HighlightButton(challengeBtn);
}

bool ChallengeListItem::Locked() const {
  // With challengeIndex 2, rows 0 and 1 are passed, 2 is open and 3 onwards are locked.
  return currentChallenge.index > DataController::makeMoneyInfo.challengeIndex;
}

void ChallengeListItem::RefreshChallengeRow() {
  // The caption and cover are first set as for the open challenge, so a row that changes state
  // loses its old marks; the branches below alter only locked and passed rows.
  if (challengeBtnText) challengeBtnText->text = Texts::Get(CaptionRole);
  if (lockImage) lockImage->SetActive(false);
  const int reached = DataController::makeMoneyInfo.challengeIndex;
  if (currentChallenge.index > reached) {
    if (lockImage) lockImage->SetActive(true);
  } else if (currentChallenge.index < reached) {
    if (challengeBtnText) challengeBtnText->text = Texts::Get(PassedCaptionRole);
  }
  // A locked row's button is switched off as well as covered.
  if (challengeBtn)
    if (auto* button = challengeBtn->GetComponent<engine::Button>()) button->interactable = !Locked();
}

void ChallengeListItem::OnChallengeClick() {
  // Passed rows get through as well, so a finished challenge can be opened again.
  if (Locked()) return;
  if (GameController* controller = GameController::Instance()) controller->OpenChallenge(currentChallenge);
}
