/*
 * Draws one printer row and lets the player switch to that printer or unlock it by video.
 * RefreshPrinterRow derives the whole row from the printer table, the saved ownership flags and
 * the shared printInfo.printerIndex. Equip and OnUnlockRewarded change that index first and then
 * raise PrinterSelected, which makes the subscribed rows redraw themselves. Both then save and
 * hide the list panel.
 */
#include "UI/Popup/AIPrinterItem.h"

#include <algorithm>

#include "Controllers/AdManager.h"
#include "Controllers/AudioController.h"
#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Data/GameSettings.h"
#include "Data/Texts.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Utf8.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
const bool registered =
    engine::ComponentRegistry::Register<AIPrinterItem>("AIPrinterItem", [](AIPrinterItem& item, engine::FieldBinder& f) {
      f.Field("printerID", item.printerID);
      f.NodeRef("printerPanel", item.printerPanel);
      f.ComponentRef("icon", item.icon);
      f.NodeRef("getButton", item.getButton);
      f.NodeRef("equipButton", item.equipButton);
      f.ComponentRef("nameText", item.nameText);
      f.ComponentRef("countText", item.countText);
      f.ComponentRef("curText", item.curText);
    });

constexpr const char* kCountRole = "printer.row.count";
constexpr const char* kInUseRole = "printer.row.inUse";
constexpr const char* kAvailableRole = "printer.row.available";
constexpr const char* kFinishedRole = "printer.row.finished";
constexpr const char* kUnlockHintRole = "printer.row.unlockHint";

void SetShown(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}
}  // namespace

AIPrinterItem::AIPrinterItem() {
  DefineMethod("Buy", [this] { Buy(); });
  DefineMethod("Equip", [this] { Equip(); });
}

void AIPrinterItem::Awake() {
  // Each row listens, not just the one tapped, so the printer that was in use before loses that
  // state as well.
  selected_ = DataController::PrinterSelected.Subscribe([this] { RefreshPrinterRow(); });
}

void AIPrinterItem::OnEnable() { RefreshPrinterRow(); }

// The handler captures this, so the subscription must end with the row.
void AIPrinterItem::OnDestroy() { selected_.Reset(); }

std::string AIPrinterItem::HintName(const std::string& printerName) {
  const size_t length = engine::Utf8Length(printerName);
  // The test for zero keeps the unsigned length from wrapping on an empty name. A name of five
  // characters keeps its first four.
  return engine::Utf8Prefix(printerName, length > 0 ? length - 1 : 0);
}

const PrintData* AIPrinterItem::Printer() {
  const auto& rows = GameSettings::Active().printData;
  // In a table of 3 printers the valid indexes are 0 to 2; -1 or 3 falls through to the warning.
  if (printerID >= 0 && printerID < static_cast<int>(rows.size())) return &rows[static_cast<size_t>(printerID)];
  if (!reportedMissing_) {
    reportedMissing_ = true;
    engine::Log::Warning("printer list: row " + std::to_string(printerID) + " has no printer in the table (" +
                         std::to_string(rows.size()) + " printers); the row is hidden");
  }
  return nullptr;
}

void AIPrinterItem::RefreshPrinterRow() {
  // Both buttons start hidden, so the branches below only have to show the one they need; a row in
  // use or finished keeps neither.
  SetShown(getButton, false);
  SetShown(equipButton, false);
  const PrintData* row = Printer();
  if (!row) {
    // Nothing in this class shows the row again once it is hidden here.
    node().SetActive(false);
    return;
  }
  const auto& rows = GameSettings::Active().printData;
  // The raw count is kept for the finished test below; only the displayed number is clamped, so 7
  // finished of 5 is shown as 5.
  const int finished = row->GetPrintedCount();
  if (nameText) nameText->text = row->printerName;
  // The last printer goes on printing its pictures again; the row counts each picture once.
  if (countText)
    countText->text = Texts::Format(kCountRole, std::clamp(finished, 0, std::max(0, row->printPicCount)), row->printPicCount);
  if (icon) icon->sprite = Texts::FormatPattern(IconPathFormat, {row->printerID});

  std::string state;
  // The order of these tests matters: the current printer reads as in use even when all its
  // pictures are printed.
  if (printerID == DataController::printInfo.printerIndex) {
    state = Texts::Get(kInUseRole);
  } else if (printerID != 0 && !DataController::GetFlag(row->printerID)) {
    // The test for index 0 above makes the first printer never locked and keeps printerID - 1
    // inside the table. Row 2, for example, names the printer of row 1.
    state = Texts::Format(kUnlockHintRole, HintName(rows[static_cast<size_t>(printerID - 1)].printerName));
    SetShown(getButton, true);
  } else if (finished < row->printPicCount) {
    // With 3 of 5 pictures finished the printer can be equipped; with 5 of 5 the row falls to the
    // finished state, without a button.
    state = Texts::Get(kAvailableRole);
    SetShown(equipButton, true);
  } else {
    state = Texts::Get(kFinishedRole);
  }
  if (curText) curText->text = state;
}

void AIPrinterItem::Buy() {
  AdManager* ads = AdManager::Instance();
  if (!ads) {
    engine::Log::Error("printer list: no advert manager; no video to unlock a printer");
    return;
  }
  // The video can end after the row is gone, so the callback holds a Ref and does nothing once Get
  // returns null.
  engine::Ref<AIPrinterItem> self(this);
  ads->ShowRewardedAd(this, [self] {
    if (AIPrinterItem* item = self.Get()) item->OnUnlockRewarded();
  });
}

void AIPrinterItem::Equip() {
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(SfxType::click);
  if (!Printer()) return;
  // The index has to change before the events, because the rows read it while they handle
  // PrinterSelected.
  DataController::printInfo.printerIndex = printerID;
  DataController::PrinterSelected.Raise();
  DataController::PrinterPictureChanged.Raise();
  DataController::SaveAll();
  SetShown(printerPanel, false);
}

void AIPrinterItem::OnUnlockRewarded() {
  const PrintData* row = Printer();
  if (!row) return;
  // Ownership is stored under the printer's text id, while the current printer on the next line is
  // the row's index in the table.
  DataController::SetFlag(row->printerID);
  DataController::printInfo.printerIndex = printerID;
  // Opened after the index is set, since the announcement window takes the name from the current
  // printer when it is enabled.
  if (GameController* controller = GameController::Instance()) controller->OpenNewPrinter();
  DataController::PrinterSelected.Raise();
  DataController::PrinterPictureChanged.Raise();
  DataController::SaveAll();
  SetShown(printerPanel, false);
}
