/*
 * Offers the offline earnings either as they are or multiplied after a rewarded video. Each path
 * first opens the reward window and pays in its continuation, through Pay, which also runs the
 * caller's callback and closes this window. Until Pay sets collected_, either path can still be
 * started; the first continuation to arrive wins.
 */
#include "UI/Popup/OfflineEarnUI.h"


#include "Controllers/AdManager.h"
#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Data/Texts.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace {
const bool registered = RegisterPopup<OfflineEarnUI>("OfflineEarnUI", [](OfflineEarnUI& ui, engine::FieldBinder& f) {
  f.ComponentRef("text", ui.text);
});

constexpr const char* kAmountRole = "offline.amount";

RewardData MoneyReward(double amount) {
  RewardData reward;
  reward.RewardType = RewardType::Money;
  reward.name = DataController::FormatMoney(amount);
  return reward;
}
}  // namespace

OfflineEarnUI::OfflineEarnUI() : drawMultiplier(VideoDraw::Uniform) {
  DefineMethod("OnNormalClick", [this] { OnNormalClick(); });
  DefineMethod("OnVideoClick", [this] { OnVideoClick(); });
}

void OfflineEarnUI::ShowEarnings(int earnings, std::function<void()> then) {
  amount = earnings;
  onDone = std::move(then);
  if (text) text->text = Texts::Format(kAmountRole, DataController::FormatMoney(amount));
}

void OfflineEarnUI::OnNormalClick() {
  GameController* controller = GameController::Instance();
  if (collected_ || !controller) return;
  engine::Ref<OfflineEarnUI> self(this);
  controller->OpenRewardPopup(MoneyReward(amount), [self] {
    if (OfflineEarnUI* ui = self.Get()) ui->CollectEarnings();
  });
}

void OfflineEarnUI::OnVideoClick() {
  if (collected_) return;
  AdManager::Request(this, "offline earnings", [this] { OnEarningsVideoRewarded(); });
}

void OfflineEarnUI::OnEarningsVideoRewarded() {
  GameController* controller = GameController::Instance();
  if (collected_ || !controller) return;
  // The multiplier is drawn once and the total kept, so the sum shown in the reward window is the
  // sum paid later. An empty drawMultiplier falls back to the uniform draw.
  videoTotal_ = VideoTotal(amount, MultiplierForDraw(drawMultiplier ? drawMultiplier() : VideoDraw::Uniform()));
  engine::Ref<OfflineEarnUI> self(this);
  controller->OpenRewardPopup(MoneyReward(videoTotal_), [self] {
    if (OfflineEarnUI* ui = self.Get()) ui->CollectVideoEarnings();
  });
}

void OfflineEarnUI::CollectEarnings() { Pay(amount); }

void OfflineEarnUI::CollectVideoEarnings() { Pay(videoTotal_); }

void OfflineEarnUI::Pay(double total) {
  if (collected_) return;
  // Set before paying, so a second continuation or a call back into this window finds the earnings
  // already taken.
  collected_ = true;
  DataController::PayOfflineEarnings(total);
  if (onDone) {
    // The callback is moved out and the member cleared before the call, so it runs at most once
    // even if it reaches this window again.
    auto done = std::move(onDone);
    onDone = nullptr;
    done();
  }
  Close();
}
