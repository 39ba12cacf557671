#pragma once
// One row of the printer list: the printer's name, icon and finished pictures, and its state:
// in use, available (switch to it), all printed, or locked with a hint naming the printer to
// finish first (unlocked at once by a video).
#include <string>

#include "Data/PrintData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

class AIPrinterItem : public engine::Component {
 public:
  AIPrinterItem();

  // The printer's icon: its text id.
  static constexpr const char* IconPathFormat = "printer/{0}";

  // The row's place in the printer table. An index, not the printer's text id
  // (PrintData.printerID), which is what ownership is saved under.
  int printerID = 0;
  engine::Node* printerPanel = nullptr;
  engine::Image* icon = nullptr;
  engine::Node* getButton = nullptr;
  engine::Node* equipButton = nullptr;
  engine::Text* nameText = nullptr;
  engine::Text* countText = nullptr;
  engine::Text* curText = nullptr;

  void RefreshPrinterRow();
  void Buy();
  void Equip();
  void OnUnlockRewarded();

  // The unlock hint's name: a printer's name without its last character, cut between whole
  // characters.
  static std::string HintName(const std::string& printerName);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  // The row's printer, or nullptr (logged once) when the table has no row at its index.
  const PrintData* Printer();
  bool reportedMissing_ = false;
  engine::Subscription selected_;
};
