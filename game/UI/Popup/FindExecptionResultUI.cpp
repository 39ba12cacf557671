/*
 * Settles a finished find-the-anomaly round: ShowResult picks the win or loss half and looks up
 * the money, a reward handler passes an amount to Pay, and Pay reaches Leave once the reward
 * window closes. ShowResult has to run first, since it sets the amount paid and the two windows
 * Leave closes. The paid_ flag lets one payment through, while storyMoved_ keeps Pay and Leave
 * from both using up the story step.
 */
#include "UI/Popup/FindExecptionResultUI.h"

#include <string>

#include "Controllers/AdManager.h"
#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Data/GameSettings.h"
#include "Data/Texts.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace {
const bool registered =
    RegisterPopup<FindExecptionResultUI>("FindExecptionResultUI", [](FindExecptionResultUI& ui, engine::FieldBinder& f) {
      f.NodeRef("winObj", ui.winObj);
      f.NodeRef("loseObj", ui.loseObj);
      f.ComponentRef("rewardText", ui.rewardText);
    });

constexpr const char* kRewardRole = "findexception.reward";  // {0} the money text

void SetShown(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}
}  // namespace

FindExecptionResultUI::FindExecptionResultUI() : drawMultiplier(VideoDraw::Uniform) {
  DefineMethod("GetNormalReward", [this] { GetNormalReward(); });
  DefineMethod("GetVideoReward", [this] { GetVideoReward(); });
  DefineMethod("Leave", [this] { Leave(); });
}

void FindExecptionResultUI::ShowResult(bool win, Popup* game, Popup* parent) {
  gameWindow = game;
  gameParent = parent;
  SetShown(winObj, win);
  SetShown(loseObj, !win);
  // A loss stops here, before the lookup, so reward keeps its initial 0.
  if (!win) return;
  const auto& chapters = GameSettings::Active().plotData;
  const int chapter = DataController::playerInfo.currentPlot;
  if (chapter >= 0 && chapter < static_cast<int>(chapters.size()))
    reward = chapters[static_cast<size_t>(chapter)].reward;
  else
    engine::Log::Error("find the anomaly: chapter " + std::to_string(chapter) + " is not in the chapter table; it pays nothing");
  if (rewardText) rewardText->text = Texts::Format(kRewardRole, DataController::FormatMoney(reward));
}

void FindExecptionResultUI::Pay(double amount) {
  paid_ = true;
  DataController::AddMoney(amount);
  // The reward and the story step it uses up are one action, saved together: a reward paid
  // with the step still open would be paid again when the game is played again.
  PlayerInfo& player = DataController::playerInfo;
  // The game can also be played with the story elsewhere: it still pays, but only (6, 1) moves on,
  // to (6, 2).
  if (player.currentPlot == Chapter && player.currentPlotStep == 1) {
    player.currentPlotStep += 1;
    storyMoved_ = true;
  }
  DataController::SaveAll();
  GameController* controller = GameController::Instance();
  RewardData shown;
  shown.RewardType = RewardType::Money;
  shown.name = DataController::FormatMoney(amount);
  engine::Ref<FindExecptionResultUI> self(this);
  if (!controller || !controller->OpenRewardPopup(shown, [self] {
        if (FindExecptionResultUI* ui = self.Get()) ui->Leave();
      }))
    Leave();  // paid and saved: without a reward window to close, leave at once
}

void FindExecptionResultUI::GetNormalReward() {
  if (paid_) return;
  Pay(reward);
}

void FindExecptionResultUI::GetVideoReward() {
  if (paid_) return;
  AdManager* ads = AdManager::Instance();
  if (!ads) {
    engine::Log::Error("find the anomaly result: no advert manager; no video");
    return;
  }
  engine::Ref<FindExecptionResultUI> self(this);
  ads->ShowRewardedAd(this, [self] {
    if (FindExecptionResultUI* ui = self.Get()) ui->OnResultVideoReward();
  });
}

void FindExecptionResultUI::OnResultVideoReward() {
  if (paid_) return;
  // Drawn when the video's reward arrives, not when the video is asked for. A reward of 200 with a
  // multiplier of 5 pays 1000.
  const int multiplier = MultiplierForDraw(drawMultiplier ? drawMultiplier() : VideoDraw::Uniform());
  Pay(reward * multiplier);
}

void FindExecptionResultUI::Leave() {
  PlayerInfo& player = DataController::playerInfo;
  // The win is read back from the node ShowResult switched on, so it has to be read before the
  // windows are closed.
  const bool won = winObj && winObj->ActiveSelf();
  // A win left without its reward still ends the story's find step.
  if (!storyMoved_ && won && player.currentPlot == Chapter && player.currentPlotStep == 1) {
    player.currentPlotStep += 1;
    storyMoved_ = true;
    DataController::SaveAll();
  }
  // The chapter list closes only if this round moved the story; after a loss or a replay it stays
  // open under the game.
  if (storyMoved_)
    if (Popup* parent = gameParent.Get()) parent->Close();
  if (Popup* game = gameWindow.Get()) game->Close();
  Close();
}
