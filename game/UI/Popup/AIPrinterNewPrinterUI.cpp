/*
 * Shows a printer's name in two steps: OnEnable plays the sound and fills in the current printer,
 * and a caller that means another one calls Announce afterwards to replace the name.
 */
#include "UI/Popup/AIPrinterNewPrinterUI.h"

#include "Controllers/AudioController.h"
#include "Controllers/DataController.h"
#include "Data/GameConstants.h"
#include "Data/Texts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
const bool registered =
    RegisterPopup<AIPrinterNewPrinterUI>("AIPrinterNewPrinterUI", [](AIPrinterNewPrinterUI& ui, engine::FieldBinder& f) {
      f.ComponentRef("image", ui.image);
      f.ComponentRef("text", ui.text);
    });
}  // namespace

AIPrinterNewPrinterUI::AIPrinterNewPrinterUI() {
  DefineMethod("Close", [this] { Close(); });
}

void AIPrinterNewPrinterUI::OnEnable() {
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(SfxType::reward);
  // The printer made current just before the window was opened.
  const PrintData* current = DataController::CurrentPrinter();
  // With no current printer the blank text is written, so a name from the template or an earlier
  // opening does not stay visible.
  if (text) text->text = current ? current->printerName : Texts::Get(GameConstants::kBlankTextRole);
}

void AIPrinterNewPrinterUI::Announce(const PrintData& printer) {
  // Must run after the window is enabled, or OnEnable would overwrite this name with the current
  // printer's.
  if (text) text->text = printer.printerName;
}
