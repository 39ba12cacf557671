/*
 * Shows how a challenge race ended and pays for a first win. The race calls ShowResult, which
 * stores the challenge and picks one of three panels, and then Open, which holds the buttons
 * briefly. Both reward buttons lead to Pay, which records the win, adds the money, saves and goes
 * on to Leave. The visible panel serves as state too: Pay and Leave read it to tell what kind of
 * win it was.
 */
#include "UI/Popup/ChallengeResultUI.h"

#include <algorithm>

#include "Controllers/AdManager.h"
#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Data/RewardData.h"
#include "Data/Texts.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/Text.h"

namespace {
const bool registered =
    RegisterPopup<ChallengeResultUI>("ChallengeResultUI", [](ChallengeResultUI& ui, engine::FieldBinder& f) {
      f.ComponentRef("titleText", ui.titleText);
      f.NodeRef("winObj", ui.winObj);
      f.ComponentRef("rewardText", ui.rewardText);
      f.NodeRef("loseObj", ui.loseObj);
      f.NodeRef("winAgain", ui.winAgain);
    });

void Show(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}
bool Shown(const engine::Node* node) { return node && node->ActiveSelf(); }
}  // namespace

ChallengeResultUI::ChallengeResultUI() : drawMultiplier(VideoDraw::Uniform) {
  DefineMethod("GetNormalReward", [this] { GetNormalReward(); });
  DefineMethod("GetVideoReward", [this] { GetVideoReward(); });
  DefineMethod("Leave", [this] { Leave(); });
}

void ChallengeResultUI::ShowResult(bool win, const ChallengeData& challenge, Popup* raceWindow) {
  currentChallenge = challenge;
  challengeWindow = raceWindow;
  won_ = win;
  if (win) {
    if (titleText) titleText->text = Texts::Get(WinTitleRole);
    // challengeIndex is the lowest index not yet won. With challengeIndex 2, winning challenge 2
    // is a first win (2 >= 2), while winning challenge 1 again is not and shows winAgain without a
    // reward.
    const bool firstWin = challenge.index >= DataController::makeMoneyInfo.challengeIndex;
    Show(winAgain, !firstWin);
    Show(winObj, firstWin);
    Show(loseObj, false);
    if (firstWin && rewardText) rewardText->text = Texts::Format(RewardTextRole, DataController::FormatMoney(challenge.reward));
  } else {
    if (titleText) titleText->text = Texts::Get(LoseTitleRole);
    Show(winObj, false);
    Show(winAgain, false);
    Show(loseObj, true);
  }
}

void ChallengeResultUI::Open() {
  Popup::Open();
  if (auto* fader = node().GetComponent<engine::FaderGroup>()) {
    fader->interactable = false;
    StartRoutine(ReleaseTapShield());
  }
}

engine::Routine ChallengeResultUI::ReleaseTapShield() {
  co_await engine::Seconds{TapShieldSeconds};
  // The window may have begun to close during the wait; its buttons then stay off.
  if (IsClosing()) co_return;
  if (auto* fader = node().GetComponent<engine::FaderGroup>()) fader->interactable = true;
}

void ChallengeResultUI::GetNormalReward() { Pay(currentChallenge.reward); }

void ChallengeResultUI::GetVideoReward() {
  // Checked before the ad is requested, so no video is watched for a reward already taken. Pay
  // checks again, because the callback may come later.
  if (paid_ || IsClosing()) return;
  AdManager::Request(this, "challenge result", [this] { OnResultVideoReward(); });
}

void ChallengeResultUI::OnResultVideoReward() {
  const int multiplier = MultiplierForDraw(drawMultiplier ? drawMultiplier() : VideoDraw::Uniform());
  // A reward of 200 pays 1000 or 1400 here.
  Pay(static_cast<double>(multiplier) * currentChallenge.reward);
}

void ChallengeResultUI::Pay(double amount) {
  // Only a first win pays, and only once.
  if (paid_ || !Shown(winObj)) return;
  paid_ = true;
  MakeMoneyInfo& info = DataController::makeMoneyInfo;
  // max keeps the index from moving back: winning challenge 2 at challengeIndex 2 gives 3. The
  // index and the money are both in place before the single save below.
  info.challengeIndex = std::max(info.challengeIndex, currentChallenge.index + 1);
  DataController::AddMoney(amount);
  DataController::SaveAll();
  if (GameController* controller = GameController::Instance()) {
    RewardData reward;
    reward.RewardType = RewardType::Money;
    reward.name = DataController::FormatMoney(amount);
    controller->OpenRewardPopup(reward, nullptr);
  }
  DataController::ChallengeFinished.Raise();
  // winObj is still shown at this point, which Leave needs to count the race as won for the story.
  Leave();
}

void ChallengeResultUI::Leave() {
  if (IsClosing()) return;
  // Any won race moves chapter 4 on, a challenge won before included: a player who has won
  // every challenge already (or who races the pointed-out first one again) would otherwise
  // never get past it.
  PlayerInfo& player = DataController::playerInfo;
  if (won_ && (Shown(winObj) || Shown(winAgain)) && player.currentPlot == 4 && player.currentPlotStep == 2) {
    player.currentPlotStep = 3;
    DataController::SaveAll();
  }
  if (Popup* race = challengeWindow.Get()) race->Close();
  Close();
}
