/*
 * Runs a timed tapping race between the player and a rival. SetupChallenge supplies the numbers,
 * StartChallenge sets the race going, and from then on the ChallengeTap event drives the player's
 * side while Update's timer drives the rival's. Both sides go through CookStep for the pancakes
 * and then add to their own total; whichever reaches endTarget calls EndChallenge, which opens the
 * result window. running_ belongs to this window, while DataController::isChallengeRunning is
 * shared, so both are set and cleared together.
 */
#include "UI/Popup/ChallengeUI.h"

#include <algorithm>

#include "Controllers/AudioController.h"
#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Data/Texts.h"
#include "UI/Popup/ChallengeResultUI.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/UIParticleEffect.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
const bool registered = RegisterPopup<ChallengeUI>("ChallengeUI", [](ChallengeUI& ui, engine::FieldBinder& f) {
  f.NodeRef("lockImage", ui.lockImage);
  f.NodeRefs("pancakeListPlayer", ui.pancakeListPlayer);
  f.NodeRefs("pancakePoolListPlayer", ui.pancakePoolListPlayer);
  f.ComponentRef("progressImagePlayer", ui.progressImagePlayer);
  f.NodeRef("progressIconPlayer", ui.progressIconPlayer);
  f.ComponentRef("capacityTextPlayer", ui.capacityTextPlayer);
  f.ComponentRef("matchImage", ui.matchImage);
  f.NodeRefs("pancakeListMatch", ui.pancakeListMatch);
  f.NodeRefs("pancakePoolListMatch", ui.pancakePoolListMatch);
  f.ComponentRef("progressImageMatch", ui.progressImageMatch);
  f.NodeRef("progressIconMatch", ui.progressIconMatch);
  f.ComponentRef("capacityTextMatch", ui.capacityTextMatch);
  f.ComponentRef("particleEffect", ui.particleEffect);
});

// The marker's place on its bar: the player's runs left to right, the rival's right to left.
engine::Vec2 PlayerMarker(float progress) { return {(progress - 0.5f) * ChallengeUI::MarkerTravel, 0}; }
// Mirrors PlayerMarker around the bar's middle: progress 0.25 gives (0.5 - 0.25) * 240 = 60 here
// and -60 for the player.
engine::Vec2 MatchMarker(float progress) { return {(0.5f - progress) * ChallengeUI::MarkerTravel, 0}; }
}  // namespace

ChallengeUI::ChallengeUI() {
  DefineMethod("StartChallenge", [this] { StartChallenge(); });
  DefineMethod("Close", [this] { Close(); });
}

void ChallengeUI::Awake() {
  pancakeTemplate = engine::TemplateLibrary::Default().Load(PancakePath);
  playerPoolFull = matchPoolFull = false;
  playerPancakes.clear();
  matchPancakes.clear();
  playerTotal = matchTotal = 0;
  playerPoolSlot = matchPoolSlot = 0;
  playerFrame = matchFrame = 0;
  music = TapMusic{};
  matchTimer = 0;
  challengeTap_ = DataController::ChallengeTap.Subscribe([this] { OnPlayerTap(); });
}

void ChallengeUI::OnDestroy() {
  // Unsubscribed first, so no tap can reach a window that is being torn down.
  challengeTap_.Reset();
  // Destroyed in the middle of a race (its parent went, the game quit): the race is over.
  GiveUp();
  Popup::OnDestroy();
}

void ChallengeUI::Close() {
  GiveUp();
  Popup::Close();
}

// Touches the shared flag only when this window's own race is running. After EndChallenge running_
// is already false, so closing the window from the result changes nothing here.
void ChallengeUI::GiveUp() {
  if (!running_) return;
  running_ = false;
  DataController::isChallengeRunning = false;
  if (matchImage) engine::KillTweensOf(&matchImage->node());
}

// Has to run before StartChallenge, which reads endTarget and clickDelay from the stored
// challenge. It resets both bars and labels them with the money per step of each side, then moves
// chapter 4 from step 1 to 2, the step the result window later expects.
void ChallengeUI::SetupChallenge(const ChallengeData& challenge) {
  currentChallenge = challenge;

  const std::string playerStep = DataController::FormatMoney(static_cast<double>(DataController::MoneyPerTap()));
  if (progressImagePlayer) progressImagePlayer->fillAmount = 0;
  if (progressIconPlayer) progressIconPlayer->SetLocalPosition(PlayerMarker(0));
  if (capacityTextPlayer) capacityTextPlayer->text = Texts::Format(PerStepTextRole, playerStep);

  if (progressImageMatch) progressImageMatch->fillAmount = 0;
  if (progressIconMatch) {
    progressIconMatch->SetLocalPosition(MatchMarker(0));
    if (auto* icon = progressIconMatch->GetComponent<engine::Image>())
      icon->sprite = RivalSpritePrefix + challenge.id + RivalIconSuffix;
  }
  if (capacityTextMatch)
    capacityTextMatch->text = Texts::Format(PerStepTextRole, DataController::FormatMoney(challenge.capacity));
  if (matchImage) {
    matchImage->sprite = RivalSpritePrefix + challenge.id + RivalPictureSuffix;
    matchImage->SetNativeSize();
  }

  PlayerInfo& player = DataController::playerInfo;
  if (player.currentPlot == 4 && player.currentPlotStep == 1) {
    player.currentPlotStep = 2;
    DataController::SaveAll();
  }
}

void ChallengeUI::StartChallenge() {
  if (started_ || IsClosing()) return;  // one race per window
  // Written as a negation so that NaN is refused as well as zero and negative targets. A target of
  // 0 would be reached by the first step, and Progress divides by it.
  if (!(currentChallenge.endTarget > 0)) {
    engine::Log::Error("challenge " + currentChallenge.id + ": endTarget must be above 0; the race does not start");
    return;
  }
  // started_ stays set after the race, unlike running_, so this window cannot start a second one.
  started_ = true;
  running_ = true;
  DataController::isChallengeRunning = true;
  if (lockImage) lockImage->SetActive(false);
  if (matchImage) {
    engine::Node& rival = matchImage->node();
    // The shake and the pulse take one rival step per pass and loop without end (-1), so they run
    // until GiveUp or EndChallenge kills the tweens on this node.
    const float period = currentChallenge.clickDelay;
    engine::DOShakeRotation(rival, period, RivalShakeStrength, RivalShakeVibrato, RivalShakeRandomness, true,
                            engine::ShakeRandomness::Full)
        .SetLoops(-1, engine::LoopType::Yoyo);
    engine::DOScale(rival, RivalPulseScale, period).SetLoops(-1, engine::LoopType::Yoyo);
  }
  if (particleEffect) particleEffect->Play();
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(SfxType::challenge);
}

void ChallengeUI::Update(float deltaTime) {
  if (!running_ || !DataController::isChallengeRunning) return;
  music.Step(deltaTime);
  // With a clickDelay of 0.3 s and frames of 0.2 s the timer goes 0.2, 0.4, and the rival steps on
  // the second frame; it then starts from 0, not from 0.1.
  matchTimer += deltaTime;
  if (matchTimer >= currentChallenge.clickDelay) {
    // The excess is dropped: at most one rival step a frame.
    matchTimer = 0;
    OnOpponentTick();
  }
}

// Bundles references to the player's fields, so CookStep can take a Side by value and still change
// this window's state.
ChallengeUI::Side ChallengeUI::PlayerSide() {
  return {pancakeListPlayer, pancakePoolListPlayer, playerPancakes, playerFrame, playerPoolSlot, playerPoolFull,
          PlayerPancakeScale};
}

ChallengeUI::Side ChallengeUI::MatchSide() {
  return {pancakeListMatch, pancakePoolListMatch, matchPancakes, matchFrame, matchPoolSlot, matchPoolFull,
          RivalPancakeScale};
}

// Advances one side by one cooking step. Frames go 0, 1, 2, 3, 4, and the step taken at frame 4
// finishes the pancake, sends it to a pool slot and returns to frame 0.
void ChallengeUI::CookStep(Side side) {
  if (side.frame == CookFrames - 1) {
    // A full pool is emptied when the next pancake is finished, so the full row stays visible
    // until then. With three slots, pancakes 1 to 3 fill slots 0 to 2, and the fourth destroys all
    // three and lands in slot 0.
    if (side.poolFull) {
      for (auto& pancake : side.pancakes)
        if (engine::Node* node = pancake.Get()) node->Destroy();
      side.pancakes.clear();
      side.poolFull = false;
    }
    engine::Node* slot = side.slot >= 0 && side.slot < static_cast<int>(side.poolSlots.size())
                             ? side.poolSlots[static_cast<size_t>(side.slot)]
                             : nullptr;
    engine::Node* pancake = slot && pancakeTemplate ? engine::TemplateLibrary::Default().Instantiate(pancakeTemplate, slot)
                                                    : nullptr;
    if (pancake) {
      pancake->SetActive(true);
      // The pancake is a child of its slot but starts at the last cooking frame's world position;
      // the move to local (0, 0) then flies it into the slot.
      if (!side.frames.empty() && side.frames.back()) pancake->SetWorldPosition(side.frames.back()->WorldPosition());
      pancake->localScale = {side.pancakeScale, side.pancakeScale};
      engine::DOLocalMove(*pancake, {0, 0}, PancakeFlySeconds);
      side.pancakes.emplace_back(pancake);
    }
    // The slot moves on even when no pancake could be made. With no slots at all, 0 >= -1 holds,
    // so the index stays at 0 and the lookup above yields null.
    if (side.slot >= static_cast<int>(side.poolSlots.size()) - 1) {
      side.slot = 0;
      side.poolFull = true;
    } else {
      side.slot += 1;
    }
    side.frame = 0;
  } else {
    side.frame += 1;
  }
  for (size_t i = 0; i < side.frames.size(); ++i)
    if (side.frames[i]) side.frames[i]->SetActive(static_cast<int>(i) == side.frame);
}

// Relies on endTarget being above 0, which StartChallenge has checked before a step can be
// counted.
double ChallengeUI::Progress(double total) const {
  return std::clamp(total / currentChallenge.endTarget, 0.0, 1.0);
}

void ChallengeUI::OnPlayerTap() {
  // The tap event can arrive before the race starts or after it ends; such taps neither cook nor
  // count.
  if (!running_ || !DataController::isChallengeRunning) return;
  CookStep(PlayerSide());
  music.OnTap();
  playerTotal += static_cast<double>(DataController::MoneyPerTap());
  if (playerTotal >= currentChallenge.endTarget) {
    if (particleEffect) particleEffect->node().SetActive(true);
    EndChallenge(true);
    return;
  }
  const float progress = static_cast<float>(Progress(playerTotal));
  if (progressImagePlayer) progressImagePlayer->fillAmount = progress;
  if (progressIconPlayer) progressIconPlayer->SetLocalPosition(PlayerMarker(progress));
}

void ChallengeUI::OnOpponentTick() {
  if (!running_ || !DataController::isChallengeRunning) return;
  CookStep(MatchSide());
  matchTotal += currentChallenge.capacity;
  if (matchTotal >= currentChallenge.endTarget) {
    EndChallenge(false);
    return;
  }
  const float progress = static_cast<float>(Progress(matchTotal));
  if (progressImageMatch) progressImageMatch->fillAmount = progress;
  if (progressIconMatch) progressIconMatch->SetLocalPosition(MatchMarker(progress));
}

void ChallengeUI::EndChallenge(bool win) {
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(SfxType::challengeResult);
  // Both flags drop before the result window is built, so later taps and rival steps are ignored
  // while it is open.
  running_ = false;
  DataController::isChallengeRunning = false;
  if (matchImage) engine::KillTweensOf(&matchImage->node());

  engine::Node* popupRoot = nullptr;
  // The result goes under the first child of the scene's first canvas; without a scene, canvas or
  // child the pointer stays null and the error path below is taken.
  if (engine::Scene* scene = GetScene())
    if (engine::Canvas* canvas = engine::Canvas::First(*scene)) popupRoot = canvas->node().Child(0);
  engine::Node* window = popupRoot ? engine::TemplateLibrary::Default().Instantiate(ResultPath, popupRoot) : nullptr;
  auto* result = window ? window->GetComponent<ChallengeResultUI>() : nullptr;
  if (!result) {
    engine::Log::Error(std::string("challenge: the result window ") + ResultPath + " could not be opened; the race closes");
    if (window) window->Destroy();
    // Without a result window the player would be left in a finished race, so the race closes
    // itself. GiveUp does nothing here because running_ is already false.
    Close();
    return;
  }
  // The result gets its outcome before it is activated and opened, so its panels are chosen by the
  // time it appears. It also receives this window, to close it on leaving.
  result->ShowResult(win, currentChallenge, this);
  window->SetActive(true);
  result->Open();
  result_ = result;
}
