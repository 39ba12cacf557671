/*
 * Copies the current chapter when the window is set up, then offers two ways to the same payment.
 * Each button leads to a reward window, the video one by way of a rewarded advert, and the money
 * is added only in that window's callback. Both ways can be under way at once, so they share
 * collected_, and TakeCollection lets the first through. Whichever pays then saves, runs the
 * story's callback and closes this window.
 */
#include "UI/Popup/PlotRewardUI.h"


#include "Controllers/AdManager.h"
#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Data/GameSettings.h"
#include "Data/Texts.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace {
const bool registered = RegisterPopup<PlotRewardUI>("PlotRewardUI", [](PlotRewardUI& ui, engine::FieldBinder& f) {
  f.NodeRef("lightObj", ui.lightObj);
  f.ComponentRef("rewardText", ui.rewardText);
  f.ComponentRef("chapterText", ui.chapterText);
});

constexpr const char* kRewardTextRole = "plotReward.amount";
constexpr const char* kChapterTextRole = "plotReward.chapter";
constexpr float kLightTurnDegrees = 180.0f;
constexpr float kLightTurnSeconds = 1.0f;

}  // namespace

PlotRewardUI::PlotRewardUI() : drawMultiplier(VideoDraw::Uniform) {
  DefineMethod("GetNormalReward", [this] { GetNormalReward(); });
  DefineMethod("GetVideoReward", [this] { GetVideoReward(); });
}

void PlotRewardUI::ShowReward(std::function<void()> close) {
  onClose = std::move(close);
  const auto& chapters = GameSettings::Active().plotData;
  const int index = DataController::playerInfo.currentPlot;
  // The chapter is copied, so the amount shown and the amount paid stay the same even if
  // currentPlot moves on meanwhile. An index outside the table leaves plot as it was constructed.
  if (index >= 0 && index < static_cast<int>(chapters.size()))
    plot = chapters[static_cast<size_t>(index)];
  else
    engine::Log::Error("chapter reward: chapter " + std::to_string(index) + " is not in the chapter table; it pays nothing");
  // Each loop adds another 180 degrees to the last angle; with linear easing the light turns
  // evenly, without end or jump.
  if (lightObj)
    engine::DOLocalRotate(*lightObj, kLightTurnDegrees, kLightTurnSeconds, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
  if (rewardText) rewardText->text = Texts::Format(kRewardTextRole, DataController::FormatMoney(plot.reward));
  if (chapterText) chapterText->text = plot.name.empty() ? std::string() : Texts::Format(kChapterTextRole, plot.name);
}

void PlotRewardUI::GetNormalReward() {
  if (collected_) return;
  GameController* controller = GameController::Instance();
  if (!controller) return;
  // The callback may run after this window is gone, so it holds a Ref and does nothing when Get
  // returns null.
  engine::Ref<PlotRewardUI> self(this);
  RewardData reward;
  reward.RewardType = RewardType::Money;
  reward.name = DataController::FormatMoney(plot.reward);
  controller->OpenRewardPopup(reward, [self] {
    if (PlotRewardUI* ui = self.Get()) ui->CollectPlotReward();
  });
}

void PlotRewardUI::GetVideoReward() {
  if (collected_) return;
  AdManager* ads = AdManager::Instance();
  if (!ads) {
    engine::Log::Error("chapter reward: no advert manager; no video");
    return;
  }
  engine::Ref<PlotRewardUI> self(this);
  ads->ShowRewardedAd(this, [self] {
    if (PlotRewardUI* ui = self.Get()) ui->OnPlotRewardVideo();
  });
}

void PlotRewardUI::OnPlotRewardVideo() {
  // Asked again because the plain reward may have been collected while the video was playing.
  if (collected_) return;
  GameController* controller = GameController::Instance();
  if (!controller) return;
  // Drawn once and carried into the callback, so the payment matches the sum on display: a reward
  // of 1000 with multiplier 5 shows and pays 5000. A second draw at payment could give 7.
  const int multiplier = MultiplierForDraw(drawMultiplier ? drawMultiplier() : VideoDraw::Uniform());
  engine::Ref<PlotRewardUI> self(this);
  RewardData reward;
  reward.RewardType = RewardType::Money;
  reward.name = DataController::FormatMoney(plot.reward * multiplier);
  controller->OpenRewardPopup(reward, [self, multiplier] {
    if (PlotRewardUI* ui = self.Get()) ui->CollectVideoReward(multiplier);
  });
}

// The button checks alone are not enough: two reward windows can be open before either has paid.
// The flag is set before any money moves, so the second one to close gets false and adds nothing.
bool PlotRewardUI::TakeCollection() {
  if (collected_) {
    engine::Log::Warning("chapter reward: already collected; not paid again");
    return false;
  }
  collected_ = true;
  return true;
}

void PlotRewardUI::CollectPlotReward() {
  if (!TakeCollection()) return;
  DataController::AddMoney(plot.reward);
  DataController::SaveAll();
  Finish();
}

void PlotRewardUI::CollectVideoReward(int multiplier) {
  if (!TakeCollection()) return;
  DataController::AddMoney(plot.reward * multiplier);
  DataController::SaveAll();
  Finish();
}

void PlotRewardUI::Finish() {
  // Moved out and cleared first, so the callback runs at most once even if it leads back here.
  std::function<void()> done = std::move(onClose);
  onClose = nullptr;
  if (done) done();
  Close();
}
