#include "UI/Popup/AIPrinterPicRewardUI.h"


#include "Controllers/AdManager.h"
#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Data/Texts.h"
#include "UI/Popup/AIPrinterUI.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
const bool registered =
    RegisterPopup<AIPrinterPicRewardUI>("AIPrinterPicRewardUI", [](AIPrinterPicRewardUI& ui, engine::FieldBinder& f) {
      f.ComponentRef("image", ui.image);
      f.ComponentRef("rewardText", ui.rewardText);
    });

constexpr const char* kRewardPrefixRole = "printer.reward.prefix";

}  // namespace

AIPrinterPicRewardUI::AIPrinterPicRewardUI() : drawMultiplier(VideoDraw::Uniform) {
  DefineMethod("Close", [this] { Close(); });
  DefineMethod("GetNormalReward", [this] { GetNormalReward(); });
  DefineMethod("GetVideoReward", [this] { GetVideoReward(); });
}

void AIPrinterPicRewardUI::Show(const PrintData& data, int i) {
  rewardPrinter = &data;
  rewardPicIndex = i;
  if (image) image->sprite = AIPrinterUI::PicturePath(data, AIPrinterUI::PictureNumber(data, i));
  if (rewardText) rewardText->text = Texts::Get(kRewardPrefixRole) + DataController::FormatMoney(Amount(1));
}

double AIPrinterPicRewardUI::Amount(int multiplier) const {
  if (!rewardPrinter) return 0;
  const float amount = DataController::MoneyPerTap() * static_cast<float>(rewardPrinter->printerReward) *
                       static_cast<float>(multiplier);
  return static_cast<double>(amount);
}

void AIPrinterPicRewardUI::GetNormalReward() {
  if (collected_ || !rewardPrinter) return;
  OpenRewardWindow(Amount(1));
}

void AIPrinterPicRewardUI::GetVideoReward() {
  if (collected_ || !rewardPrinter) return;
  const int multiplier = MultiplierForDraw(drawMultiplier ? drawMultiplier() : VideoDraw::Uniform());
  AdManager* ads = AdManager::Instance();
  if (!ads) {
    engine::Log::Error("finished picture: no advert manager; no video");
    return;
  }
  engine::Ref<AIPrinterPicRewardUI> self(this);
  ads->ShowRewardedAd(this, [self, multiplier] {
    if (AIPrinterPicRewardUI* ui = self.Get()) ui->OpenRewardWindow(ui->Amount(multiplier));
  });
}

void AIPrinterPicRewardUI::OpenRewardWindow(double amount) {
  if (collected_) return;
  GameController* controller = GameController::Instance();
  if (!controller) return;
  RewardData reward;
  reward.RewardType = RewardType::Money;
  reward.name = DataController::FormatMoney(amount);
  engine::Ref<AIPrinterPicRewardUI> self(this);
  controller->OpenRewardPopup(reward, [self, amount] {
    if (AIPrinterPicRewardUI* ui = self.Get()) ui->Collect(amount);
  });
}

void AIPrinterPicRewardUI::Collect(double amount) {
  // The plain reward and a late video can both reach a reward window; the picture pays once.
  if (collected_) {
    engine::Log::Warning("finished picture: already collected; not paid again");
    return;
  }
  collected_ = true;
  DataController::AddMoney(amount);
  DataController::SaveAll();
  Close();
}

void AIPrinterPicRewardUI::Close() {
  if (IsClosing()) return;
  // The printer current now (moved on already when this picture completed its printer's set).
  if (const PrintData* current = DataController::CurrentPrinter(); current && !DataController::GetFlag(current->printerID)) {
    DataController::SetFlag(current->printerID);
    if (DataController::printInfo.printerIndex >= 1)
      if (GameController* controller = GameController::Instance()) controller->OpenNewPrinter();
  }
  Popup::Close();
}
