#pragma once
// Announces the printer that has just become available, by name, with the reward sound.
#include "Data/PrintData.h"
#include "UI/Popup/Popup.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class AIPrinterNewPrinterUI : public Popup {
 public:
  AIPrinterNewPrinterUI();

  engine::Image* image = nullptr;  // the printer's picture, set in the template
  engine::Text* text = nullptr;    // the new printer's name

  void OnEnable() override;
  // Names `printer` instead of the current one: a picture's announcement can come after the
  // player has equipped another printer, while the picture waited for its turn.
  void Announce(const PrintData& printer);
};
