#pragma once
// The picture printer: the current printer's picture lies under white cover cells, and every
// printed cell (a tap on the printer pad or the automatic printer) fades one of them away while
// the head moves along the row and the paper slides up row by row. Around it: the piggy bank that
// fills with every printed cell, the automatic printer bought with a video, the tap hint, the
// gallery of finished pictures and the printer list (its rows are AIPrinterItem).
#include <string>
#include <vector>

#include "Data/PrintData.h"
#include "UI/Popup/Popup.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class AIPrinterUI : public Popup {
 public:
  AIPrinterUI();

  // The sprite of a printer's picture: the printer's text id and the picture's number from 1.
  static constexpr const char* PicturePathFormat = "printerPic/{0}_{1}";
  static std::string PicturePath(const PrintData& printer, int number);
  // The 1-based number of the picture a printer prints after `finished` finished pictures. The
  // last printer never runs out: past its last picture it starts again from its first.
  static int PictureNumber(const PrintData& printer, int finished);
  // Pictures of a printer that the gallery shows: each finished picture once.
  static int GalleryCount(const PrintData& printer);

  // The picture sheet and its cells, in the window's units.
  static constexpr float SheetWidth = 500;
  static constexpr float SheetHeight = 750;
  static constexpr float SheetRestY = -165;  // the sheet's y before its first row is printed
  static constexpr float HeadLeftX = -250;   // the head's x over the first column
  static constexpr float HeadY = 110;
  static constexpr float PlainFadeSeconds = 0.2f;
  static constexpr float TapHintSeconds = 10;
  static constexpr int TimerDigits = 2;  // minutes and seconds of the automatic printer's countdown

  engine::Node* printerPanel = nullptr;  // shown and hidden by the template's buttons and the rows
  engine::Image* pic = nullptr;
  engine::Node* printer = nullptr;  // the head
  engine::Node* CilckTip = nullptr;
  engine::Node* picParent = nullptr;
  engine::Button* autoBtn = nullptr;
  engine::Node* autoTimer = nullptr;
  engine::Text* autoTimerText = nullptr;
  engine::Node* newPrinter = nullptr;  // set in the template; not used by the code
  engine::Text* pigText = nullptr;
  engine::Node* pigFullIcon = nullptr;
  engine::Node* pigGetMoneyPanel = nullptr;
  engine::Node* autoPrintPanel = nullptr;
  engine::Node* showPicPanel = nullptr;
  engine::Image* showPicPanelImage = nullptr;

  // Button handlers.
  void PigGetMoneyClick();
  void NormalPigMoneyClick();
  void VideoPigMoneyClick();
  void AutoButtonClick();
  void AutoPrinterClick();
  void AddPic();

  void RefreshPiggyBank();
  void RefreshAutoTimer();
  void RebuildPicture();
  void OnPrintStep();
  void PlaceHead();
  void ShowGalleryPicture(const std::string& sprite);

  void OnPigNormalClaimed();
  void OnPigVideoRewarded();
  void OnPigVideoClaimed();
  void OnAutoPrintRewarded();

  const std::vector<engine::Image*>& CoverCells() const { return coverCells; }
  // The automatic printer's countdown text for some seconds left.
  static std::string TimerText(float seconds);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void ClickTipTimer();
  engine::Routine TapHint();
  // Empties a full piggy bank and pays the amount; false (nothing paid) when it is no longer
  // full, as when a late video's reward window closes after the bank was emptied.
  bool EmptyPiggyBank(double amount);
  static void DestroyChildren(engine::Node* parent);

  std::vector<engine::Image*> coverCells;
  engine::RoutineId tapHint_ = 0;
  engine::Subscription printerTap_, pictureChanged_, autoPrintTime_;
};
