/*
 * Pays a sum based on the current money per tap once a video is rewarded, then shows it in a
 * reward window whose closing closes this one too.
 */
#include "UI/Popup/DropMoneyUI.h"

#include "Controllers/AdManager.h"
#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "engine/ui/Text.h"

namespace {
const bool registered = RegisterPopup<DropMoneyUI>("DropMoneyUI", [](DropMoneyUI& ui, engine::FieldBinder& f) {
  f.ComponentRef("moenyText", ui.moenyText);
});
}  // namespace

DropMoneyUI::DropMoneyUI() {
  DefineMethod("OnButtonClick", [this] { OnButtonClick(); });
  DefineMethod("Close", [this] { Close(); });
}

// At 2 money per tap this gives 2 x 500 = 1000.
double DropMoneyUI::Amount() { return static_cast<double>(DataController::MoneyPerTap() * static_cast<float>(Taps)); }

void DropMoneyUI::OnEnable() { RefreshDropMoney(); }

void DropMoneyUI::RefreshDropMoney() {
  if (moenyText) moenyText->text = DataController::FormatMoney(Amount());
}

void DropMoneyUI::OnButtonClick() {
  AdManager::Request(this, "money drop", [this] { OnDropMoneyRewarded(); });
}

void DropMoneyUI::OnDropMoneyRewarded() {
  // Worked out once, so the sum added and the sum named in the reward window agree.
  const double amount = Amount();
  DataController::AddMoney(amount);
  DataController::SaveAll();
  RewardData reward;
  reward.RewardType = RewardType::Money;
  reward.name = DataController::FormatMoney(amount);
  GameController* controller = GameController::Instance();
  // With no controller there is no reward window to wait for; the money is already added and
  // saved, so the window just closes.
  if (!controller) {
    Close();
    return;
  }
  engine::Ref<DropMoneyUI> self(this);
  controller->OpenRewardPopup(reward, [self] {
    if (DropMoneyUI* ui = self.Get()) ui->Close();
  });
}
