/*
 * Offers the money for one finished picture, plain or multiplied after a video, and settles the
 * picture in the window queue. Show must come first, as the amount and both claims depend on the
 * printer it stores. Either claim opens a reward window whose callback runs Collect, which pays,
 * settles, saves and closes. Closing without a claim settles too, and may then announce a new
 * printer. collected_ guards the payment, and settled_ guards the queue entry.
 */
#include "UI/Popup/AIPrinterPicRewardUI.h"


#include <optional>

#include "Controllers/AdManager.h"
#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Controllers/WindowQueue.h"
#include "Data/GameSettings.h"
#include "Data/Texts.h"
#include "UI/Popup/AIPrinterNewPrinterUI.h"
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

// The draw is a replaceable function, so a fixed value can stand in for the random one; if it is
// emptied, GetVideoReward falls back to VideoDraw::Uniform.
AIPrinterPicRewardUI::AIPrinterPicRewardUI() : drawMultiplier(VideoDraw::Uniform) {
  DefineMethod("Close", [this] { Close(); });
  DefineMethod("GetNormalReward", [this] { GetNormalReward(); });
  DefineMethod("GetVideoReward", [this] { GetVideoReward(); });
}

void AIPrinterPicRewardUI::Show(const PrintData& data, int i) {
  // Only the address is kept, so the printer's data must outlive this window.
  rewardPrinter = &data;
  rewardPicIndex = i;
  if (image) image->sprite = AIPrinterUI::PicturePath(data, AIPrinterUI::PictureNumber(data, i));
  if (rewardText) rewardText->text = Texts::Get(kRewardPrefixRole) + DataController::FormatMoney(Amount(1));
}

double AIPrinterPicRewardUI::Amount(int multiplier) const {
  if (!rewardPrinter) return 0;
  // With 2 money per tap, a printerReward of 50 and a multiplier of 3 the amount is 300. It is
  // computed in float and widened only at the end.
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
  // The multiplier is drawn before the video and travels with the callback, while the amount is
  // worked out when the callback runs, from the money per tap at that moment.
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
  // Tested again because a video callback can arrive after the plain reward was collected.
  if (collected_) return;
  GameController* controller = GameController::Instance();
  // Without a controller nothing is paid and collected_ stays false, so the claim can be tried
  // again.
  if (!controller) return;
  RewardData reward;
  reward.RewardType = RewardType::Money;
  reward.name = DataController::FormatMoney(amount);
  engine::Ref<AIPrinterPicRewardUI> self(this);
  // The amount is captured by value, so the sum paid is the one shown in the reward window even if
  // the money per tap changes meanwhile.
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
  // Set before the payment and before Close, so a second reward window's callback stops at the
  // test above.
  collected_ = true;
  // Paid and no longer owed in the same frame, so in one commit: a kill on either side of it
  // pays exactly once.
  DataController::AddMoney(amount);
  SettleOwed();
  DataController::SaveAll();
  Close();
}

void AIPrinterPicRewardUI::SettleOwed() {
  // After a collect, Close calls this a second time; the early return keeps the queue from being
  // asked twice for the same picture.
  if (settled_) return;
  settled_ = true;
  WindowQueue* queue = WindowQueue::Instance();
  if (!queue || !rewardPrinter) return;
  // When the queue returns no entry, announce_ is left as it was and settling brings no
  // announcement.
  if (std::optional<OwedPicture> owed = queue->Settle(rewardPrinter->printerID, rewardPicIndex)) announce_ = owed->announce;
}

void AIPrinterPicRewardUI::Close() {
  // A repeated call while the window is closing would otherwise open the announcement again.
  if (IsClosing()) return;
  // Closed without collecting (no claim was made): the picture is settled all the same and not
  // offered again.
  SettleOwed();
  // The printer this picture made owned (granted when the picture was counted) is announced now.
  if (const PrintData* row = announce_.empty() ? nullptr : PrintData::Find(GameController::Settings().printData, announce_)) {
    GameController* controller = GameController::Instance();
    // The opened window may already show the current printer's name; Announce replaces it with the
    // printer this picture unlocked.
    if (Popup* window = controller ? controller->OpenNewPrinter() : nullptr)
      if (auto* announcement = window->node().GetComponent<AIPrinterNewPrinterUI>()) announcement->Announce(*row);
  }
  // The base close runs last, after settling has filled announce_ and the announcement has been
  // opened.
  Popup::Close();
}
