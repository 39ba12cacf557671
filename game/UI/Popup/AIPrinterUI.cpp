/*
 * Shows the printing state that DataController holds and turns the window's buttons into payments
 * and videos. Events subscribed in Awake drive it, and their handlers reread the current printer
 * and printInfo instead of trusting a copy. RebuildPicture lays out the whole sheet, while
 * OnPrintStep only fades the cell just printed; both finish with PlaceHead and RefreshPiggyBank.
 * The piggy bank and the automatic printer act in callbacks that may come long after the click, so
 * those hold a Ref to the window and test it before use.
 */
#include "UI/Popup/AIPrinterUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Controllers/AdManager.h"
#include "Controllers/AudioController.h"
#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Data/GameSettings.h"
#include "Data/Texts.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
// The strings are the template's field names, so they must keep its spelling, "CilckTip" included,
// whatever the members are called.
const bool registered = RegisterPopup<AIPrinterUI>("AIPrinterUI", [](AIPrinterUI& ui, engine::FieldBinder& f) {
  f.NodeRef("printerPanel", ui.printerPanel);
  f.ComponentRef("pic", ui.pic);
  f.NodeRef("printer", ui.printer);
  f.NodeRef("CilckTip", ui.CilckTip);
  f.NodeRef("picParent", ui.picParent);
  f.ComponentRef("autoBtn", ui.autoBtn);
  f.NodeRef("autoTimer", ui.autoTimer);
  f.ComponentRef("autoTimerText", ui.autoTimerText);
  f.NodeRef("newPrinter", ui.newPrinter);
  f.ComponentRef("pigText", ui.pigText);
  f.NodeRef("pigFullIcon", ui.pigFullIcon);
  f.NodeRef("pigGetMoneyPanel", ui.pigGetMoneyPanel);
  f.NodeRef("autoPrintPanel", ui.autoPrintPanel);
  f.NodeRef("showPicPanel", ui.showPicPanel);
  f.ComponentRef("showPicPanelImage", ui.showPicPanelImage);
});

constexpr const char* kPigNotFullRole = "printer.pig.notFull";
constexpr const char* kPigNormalNameRole = "printer.pig.normalName";
constexpr const char* kPigVideoNameRole = "printer.pig.videoName";
constexpr const char* kAutoTimerRole = "printer.autoTimer";

void Play(SfxType sound) {
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(sound);
}

// A node the template leaves unbound is skipped, so callers need no null test of their own.
void SetShown(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

const PigData& Pig() { return GameSettings::Active().pigData; }

// The width is a minimum, not a limit: 7 gives "07" and 125 stays "125". The buffer has room for
// the longest long long with its sign and terminator.
std::string TwoDigits(long long value) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%0*lld", AIPrinterUI::TimerDigits, value);
  return buffer;
}
}  // namespace

AIPrinterUI::AIPrinterUI() {
  DefineMethod("Close", [this] { Close(); });
  DefineMethod("PigGetMoneyClick", [this] { PigGetMoneyClick(); });
  DefineMethod("NormalPigMoneyClick", [this] { NormalPigMoneyClick(); });
  DefineMethod("VideoPigMoneyClick", [this] { VideoPigMoneyClick(); });
  DefineMethod("AutoButtonClick", [this] { AutoButtonClick(); });
  DefineMethod("AutoPrinterClick", [this] { AutoPrinterClick(); });
  DefineMethod("AddPic", [this] { AddPic(); });
}

// --- Paths ---

std::string AIPrinterUI::PicturePath(const PrintData& printer, int number) {
  return Texts::FormatPattern(PicturePathFormat, {printer.printerID, std::to_string(number)});
}

// With 5 pictures, 4 finished give 4 % 5 + 1 = 5, and 5 finished wrap round to 1. A printer with
// no picture count must skip the remainder, which would divide by zero, so its number just counts
// on.
int AIPrinterUI::PictureNumber(const PrintData& printer, int finished) {
  if (printer.printPicCount <= 0) return finished + 1;
  return std::max(0, finished) % printer.printPicCount + 1;
}

int AIPrinterUI::GalleryCount(const PrintData& printer) {
  // With 5 pictures, 7 finished ones still show 5 entries. The inner max keeps the upper bound
  // from falling below 0, since std::clamp needs its bounds in order.
  return std::clamp(printer.GetPrintedCount(), 0, std::max(0, printer.printPicCount));
}

// --- Life cycle ---

void AIPrinterUI::Awake() {
  coverCells.clear();
  printerTap_ = DataController::PrinterTap.Subscribe([this] { OnPrintStep(); });
  pictureChanged_ = DataController::PrinterPictureChanged.Subscribe([this] { RebuildPicture(); });
  autoPrintTime_ = DataController::AutoPrintTimeChanged.Subscribe([this] { RefreshAutoTimer(); });
}

void AIPrinterUI::OnEnable() {
  RefreshPiggyBank();
  RefreshAutoTimer();
  RebuildPicture();
}

void AIPrinterUI::OnDestroy() {
  // The handlers capture a bare this, so the subscriptions have to end before the window does.
  printerTap_.Reset();
  pictureChanged_.Reset();
  autoPrintTime_.Reset();
  Popup::OnDestroy();
}

// --- The picture ---

void AIPrinterUI::DestroyChildren(engine::Node* parent) {
  // AddPic calls this before testing its parent, so null has to be accepted here.
  if (!parent) return;
  for (engine::Node* child : parent->Children()) {
    // Hidden at once, so no layout places it in the frame before it goes.
    child->SetActive(false);
    child->Destroy();
  }
}

// Makes the sheet anew from the saved progress, so it serves equally for opening the window, a new
// picture and a change of printer. Without a current printer the sheet is only hidden and the old
// cells stay until the next rebuild.
void AIPrinterUI::RebuildPicture() {
  ClickTipTimer();
  const PrintData* current = DataController::CurrentPrinter();
  if (!current) {
    if (pic) pic->node().SetActive(false);
    return;
  }
  if (!pic) return;
  // A picture hidden while no printer was current comes back with the printer that is now.
  pic->node().SetActive(true);
  DestroyChildren(&pic->node());
  pic->sprite = PicturePath(*current, PictureNumber(*current, current->GetPrintedCount()));
  // The old pointers belong to the cells just destroyed; they must go before a print step can
  // index the list again.
  coverCells.clear();
  // At least one cell per side keeps the divisions below valid. A length of 10 gives cells of 50
  // by 75.
  const int length = std::max(1, current->printerPicLength);
  const float cellWidth = SheetWidth / static_cast<float>(length);
  const float cellHeight = SheetHeight / static_cast<float>(length);
  if (auto* grid = pic->node().GetComponent<engine::GridLayout>()) {
    grid->cellSize = {cellWidth, cellHeight};
    // Row by row from the first cell, exactly `length` to a row whatever the rounding.
    grid->constraint = engine::GridLayout::Constraint::FixedColumnCount;
    grid->constraintCount = length;
  }
  const int progress = current->GetPrintProgress();
  // Cells are numbered row by row, in printing order, and coverCells keeps that order. With length
  // 4 and progress 3, cells 0 to 2 start clear and 3 to 15 white.
  for (int i = 0; i < length * length; ++i) {
    engine::Node* cell = pic->node().CreateChild("cell" + std::to_string(i));
    cell->SetSize({cellWidth, cellHeight});
    cell->localScale = {1, 1};
    auto* image = cell->AddComponent<engine::Image>();
    image->color = i < progress ? engine::Color{0, 0, 0, 0} : engine::Color{1, 1, 1, 1};
    image->raycastTarget = false;
    coverCells.push_back(image);
  }
  PlaceHead();
  RefreshPiggyBank();
}

// Expects the step to be counted already: progress p means that cell p - 1 is the one to uncover.
void AIPrinterUI::OnPrintStep() {
  const PrintData* current = DataController::CurrentPrinter();
  if (!current) return;
  // While the automatic printer has time left the fade takes the printer's own printerTime; a
  // plain tap uses the short fixed fade.
  const float fadeSeconds =
      DataController::printInfo.curAutoPrinterTime > 0 ? current->printerTime : PlainFadeSeconds;
  const int length = current->printerPicLength;
  const int progress = current->GetPrintProgress();
  // Progress 0 has no printed cell, and a value past the last cell has no cover to fade.
  if (progress <= 0 || progress > length * length) return;
  Play(SfxType::printer);
  ClickTipTimer();
  const size_t index = static_cast<size_t>(progress - 1);
  // The list is empty if the sheet could not be built, so the index is checked even for a valid
  // progress.
  if (index < coverCells.size()) engine::DOColor(*coverCells[index], engine::Color{0, 0, 0, 0}, fadeSeconds);
  PlaceHead();
  RefreshPiggyBank();
}

// The head moves only sideways and the sheet only upwards. With length 10 and progress 13, last is
// 12, so row 1 and column 2: the sheet goes to y 75 - 165 = -90 and the head to x 100 - 250 =
// -150.
void AIPrinterUI::PlaceHead() {
  const PrintData* current = DataController::CurrentPrinter();
  if (!current || current->printerPicLength <= 0) return;
  const int length = current->printerPicLength;
  const int last = current->GetPrintProgress() - 1;
  // Before the first cell the head waits one cell left of the first column of the first row
  // (whatever the length: with one cell per side, -1 / 1 would be the row above the sheet).
  const int row = last < 0 ? 0 : last / length;
  const int column = last < 0 ? -1 : last - row * length;
  const float cellWidth = SheetWidth / static_cast<float>(length);
  const float cellHeight = SheetHeight / static_cast<float>(length);
  if (pic) pic->node().SetLocalPosition({0, cellHeight * static_cast<float>(row) + SheetRestY});
  if (printer) printer->SetLocalPosition({cellWidth * static_cast<float>(column) + HeadLeftX, HeadY});
}

// Stops the previous wait before starting another, so one hint at most is pending and each print
// step puts it off again. An inactive window starts no wait; OnEnable gets here again through
// RebuildPicture.
void AIPrinterUI::ClickTipTimer() {
  if (tapHint_) StopRoutine(tapHint_);
  tapHint_ = 0;
  if (!node().ActiveInHierarchy()) return;
  tapHint_ = StartRoutine(TapHint());
}

// Hides the tip first, so a restart also takes away a tip already on screen. It returns only after
// TapHintSeconds without another restart.
engine::Routine AIPrinterUI::TapHint() {
  SetShown(CilckTip, false);
  co_await engine::Seconds{TapHintSeconds};
  SetShown(CilckTip, true);
}

// --- Piggy bank ---

void AIPrinterUI::RefreshPiggyBank() {
  const PigData& pig = Pig();
  const int clicks = DataController::printInfo.pigClick;
  // A configured 0 would divide by zero below, so the bank counts as needing at least one click.
  const int full = std::max(1, pig.pigFullClick);
  SetShown(pigFullIcon, clicks >= full);
  // The text grows in proportion: a reward of 1000 with 50 of 200 clicks shows 250. Clicks beyond
  // the full count add nothing.
  const double amount = pig.pigReward * static_cast<double>(std::clamp(clicks, 0, full)) / static_cast<double>(full);
  if (pigText) pigText->text = DataController::FormatMoney(amount);
}

void AIPrinterUI::PigGetMoneyClick() {
  if (DataController::printInfo.pigClick < Pig().pigFullClick) {
    if (GameController* controller = GameController::Instance()) controller->ShowToast(Texts::Get(kPigNotFullRole));
    return;
  }
  Play(SfxType::click);
  SetShown(pigGetMoneyPanel, true);
}

// Pays nothing itself. The reward window receives the callback, and OnPigNormalClaimed then
// empties the bank; the reward's name only carries the amount as text.
void AIPrinterUI::NormalPigMoneyClick() {
  GameController* controller = GameController::Instance();
  if (!controller) return;
  RewardData reward;
  reward.RewardType = RewardType::Money;
  reward.name = Texts::Format(kPigNormalNameRole, DataController::FormatMoney(Pig().pigReward));
  engine::Ref<AIPrinterUI> self(this);
  controller->OpenRewardPopup(reward, [self] {
    if (AIPrinterUI* ui = self.Get()) ui->OnPigNormalClaimed();
  });
}

// Two waits lie between this click and the money: the advert leads to OnPigVideoRewarded, which
// opens the reward window, whose callback reaches OnPigVideoClaimed.
void AIPrinterUI::VideoPigMoneyClick() {
  AdManager* ads = AdManager::Instance();
  if (!ads) {
    engine::Log::Error("printer: no advert manager; no video for the piggy bank");
    return;
  }
  engine::Ref<AIPrinterUI> self(this);
  ads->ShowRewardedAd(this, [self] {
    if (AIPrinterUI* ui = self.Get()) ui->OnPigVideoRewarded();
  });
}

void AIPrinterUI::OnPigVideoRewarded() {
  GameController* controller = GameController::Instance();
  if (!controller) return;
  RewardData reward;
  reward.RewardType = RewardType::Money;
  reward.name = Texts::Format(kPigVideoNameRole, DataController::FormatMoney(Pig().pigVideoReward));
  engine::Ref<AIPrinterUI> self(this);
  controller->OpenRewardPopup(reward, [self] {
    if (AIPrinterUI* ui = self.Get()) ui->OnPigVideoClaimed();
  });
}

bool AIPrinterUI::EmptyPiggyBank(double amount) {
  // Tested again at payment because the plain and the video claim can both be under way. The first
  // to arrive sets pigClick to 0, and the second then stops here.
  if (DataController::printInfo.pigClick < Pig().pigFullClick) {
    engine::Log::Warning("printer: the piggy bank was emptied already; not paid again");
    return false;
  }
  DataController::AddMoney(amount);
  // Starts again from zero: clicks gathered beyond the full count are not carried over.
  DataController::printInfo.pigClick = 0;
  // Saved after both the payment and the reset, so this save holds the two together.
  DataController::SaveAll();
  SetShown(pigGetMoneyPanel, false);
  RefreshPiggyBank();
  return true;
}

void AIPrinterUI::OnPigNormalClaimed() { EmptyPiggyBank(Pig().pigReward); }

void AIPrinterUI::OnPigVideoClaimed() { EmptyPiggyBank(Pig().pigVideoReward); }

// --- Automatic printer ---

std::string AIPrinterUI::TimerText(float seconds) {
  // Rounds down to whole seconds and treats negative time as 0: 125.9 becomes 125, shown as
  // minutes 02 and seconds 05. There is no hours part, so 3600 seconds give 60 minutes.
  const long long whole = static_cast<long long>(std::floor(std::max(0.0f, seconds)));
  return Texts::Format(kAutoTimerRole, TwoDigits(whole / 60), TwoDigits(whole % 60));
}

// The button and the countdown exclude each other: while time is left the button cannot be pressed
// and the timer shows.
void AIPrinterUI::RefreshAutoTimer() {
  const float left = DataController::printInfo.curAutoPrinterTime;
  if (left > 0) {
    if (autoBtn) autoBtn->interactable = false;
    SetShown(autoTimer, true);
    if (autoTimerText) autoTimerText->text = TimerText(left);
  } else {
    if (autoBtn) autoBtn->interactable = true;
    SetShown(autoTimer, false);
  }
}

void AIPrinterUI::AutoButtonClick() {
  if (DataController::printInfo.curAutoPrinterTime > 0) return;
  Play(SfxType::click);
  SetShown(autoPrintPanel, true);
}

void AIPrinterUI::AutoPrinterClick() {
  // The offer panel may have been open since before the printer started, so the remaining time is
  // checked here as well as in AutoButtonClick.
  if (DataController::printInfo.curAutoPrinterTime > 0) return;
  AdManager* ads = AdManager::Instance();
  if (!ads) {
    engine::Log::Error("printer: no advert manager; no video for the automatic printer");
    return;
  }
  engine::Ref<AIPrinterUI> self(this);
  ads->ShowRewardedAd(this, [self] {
    if (AIPrinterUI* ui = self.Get()) ui->OnAutoPrintRewarded();
  });
}

void AIPrinterUI::OnAutoPrintRewarded() {
  // The controller owns the run; this window only displays the time left, through
  // RefreshAutoTimer.
  if (GameController* controller = GameController::Instance()) controller->StartAutoPrinter();
}

// --- Gallery ---

void AIPrinterUI::AddPic() {
  Play(SfxType::click);
  // The gallery is rebuilt on each opening, so pictures finished since the last one appear and old
  // entries are not doubled.
  DestroyChildren(picParent);
  if (!picParent) return;
  engine::Ref<AIPrinterUI> self(this);
  for (const PrintData& row : GameSettings::Active().printData) {
    const int shown = GalleryCount(row);
    for (int k = 1; k <= shown; ++k) {
      const std::string sprite = PicturePath(row, k);
      engine::Node* entry = picParent->CreateChild(row.printerID + "_" + std::to_string(k));
      entry->localScale = {1, 1};
      auto* image = entry->AddComponent<engine::Image>();
      image->sprite = sprite;
      image->preserveAspect = true;
      auto* button = entry->AddComponent<engine::Button>();
      // The path is captured by value because the loop's string is gone by the time the entry is
      // pressed.
      button->onClick.Add([self, sprite] {
        if (AIPrinterUI* ui = self.Get()) ui->ShowGalleryPicture(sprite);
      });
    }
  }
}

void AIPrinterUI::ShowGalleryPicture(const std::string& sprite) {
  Play(SfxType::click);
  if (showPicPanelImage) showPicPanelImage->sprite = sprite;
  SetShown(showPicPanel, true);
}
