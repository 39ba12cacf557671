/*
 * Runs a timed search in which found anomalies fill result slots until the slots or the seconds
 * run out. Finds arrive through the ExceptionFound event; filling the last slot wins, and the
 * countdown's end loses. The countdown, the video callbacks and Leave share two flags: timerPaused
 * holds the clock during a video, and finished_ lets only the first ending count. FinishFindGame
 * opens the result window, while Leave ends the game without one.
 */
#include "UI/Popup/FindExceptionUI.h"

#include <algorithm>

#include "Controllers/AdManager.h"
#include "Controllers/AudioController.h"
#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Data/Texts.h"
#include "UI/Countdown.h"
#include "UI/FindExceptionItem.h"
#include "UI/Popup/FindExecptionResultUI.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace {
const bool registered = RegisterPopup<FindExceptionUI>("FindExceptionUI", [](FindExceptionUI& ui, engine::FieldBinder& f) {
  f.ComponentRef("timerText", ui.timerText);
  f.ComponentRefs("items", ui.items);
});

constexpr const char* kAnomalyRolePrefix = "findexception.anomaly.";  // + n
constexpr const char* kCountdownRole = "findexception.countdown";     // {0} seconds
constexpr const char* kTipRole = "findexception.tip";                 // {0} the anomaly's name
}  // namespace

FindExceptionUI::FindExceptionUI() {
  DefineMethod("OnAddTimerClick", [this] { OnAddTimerClick(); });
  DefineMethod("OnTip", [this] { OnTip(); });
  DefineMethod("Leave", [this] { Leave(); });
}

void FindExceptionUI::Awake() {
  anomalyTexts.clear();
  // Texts are added in number order, so anomaly n is found at index n - 1.
  for (int n = 1; n <= AnomalyCount; ++n) anomalyTexts.push_back(Texts::Get(kAnomalyRolePrefix + std::to_string(n)));
  // The win test in OnAnomalyFound counts slots, not anomalies, which is why the two numbers have
  // to match.
  if (items.size() != static_cast<size_t>(AnomalyCount))
    engine::Log::Error("find the anomaly: the window has " + std::to_string(items.size()) + " result slots for " +
                       std::to_string(AnomalyCount) + " anomalies");

  engine::Ref<FindExceptionUI> self(this);
  exceptionFound_ = DataController::ExceptionFound.Subscribe([self](int anomaly) {
    if (FindExceptionUI* ui = self.Get()) ui->OnAnomalyFound(anomaly);
  });
  StartRoutine(CountdownLoop());
  remainingAnomalies.clear();
  for (int n = 1; n <= AnomalyCount; ++n) remainingAnomalies.push_back(n);
}

void FindExceptionUI::OnDestroy() {
  exceptionFound_.Reset();
  Popup::OnDestroy();
}

void FindExceptionUI::ShowTime() {
  // Clamped so that the text does not go below 0 seconds.
  if (timerText) timerText->text = Texts::Format(kCountdownRole, std::max(timeLeft, 0));
}

engine::Routine FindExceptionUI::CountdownLoop() {
  PlayerInfo& player = DataController::playerInfo;
  // The story step moves only from 0 to 1, so opening the window at a later step does not set the
  // progress back.
  if (player.currentPlot == Chapter && player.currentPlotStep == 0) {
    player.currentPlotStep = 1;
    DataController::SaveAll();
  }
  // This method is a plain function that hands back the countdown's routine, so the step change
  // above has already run when StartRoutine receives it.
  return PausableCountdown(timeLeft, timerPaused, StartSeconds, [this] { ShowTime(); },
                           [this] { FinishFindGame(false); });
}

void FindExceptionUI::OnAnomalyFound(int anomaly) {
  if (items.empty()) return;
  auto found = std::find(remainingAnomalies.begin(), remainingAnomalies.end(), anomaly);
  // A number already found, or one outside 1 to AnomalyCount, stops here; this also keeps the
  // index into anomalyTexts below in range.
  if (found == remainingAnomalies.end()) return;
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(SfxType::clean);
  remainingAnomalies.erase(found);
  // Slots fill in the order of the finds, not by number: if anomaly 7 is found first, the first
  // slot gets the text at index 6 and the icon numbered 7.
  FindExceptionItem* slot = items.front();
  items.erase(items.begin());
  const std::string& text = anomalyTexts[static_cast<size_t>(anomaly - 1)];
  if (slot) slot->ShowFound(text, IconPrefix + std::to_string(anomaly));
  if (items.empty()) FinishFindGame(true);
}

void FindExceptionUI::FinishFindGame(bool win) {
  timerPaused = true;
  // Once: the game has one result, whatever arrives after it.
  if (finished_) return;
  finished_ = true;
  engine::Scene* scene = GetScene();
  engine::Canvas* canvas = scene ? engine::Canvas::First(*scene) : nullptr;
  engine::Node* popupRoot = canvas ? canvas->node().Child(0) : nullptr;
  engine::TemplateLibrary& library = engine::TemplateLibrary::Default();
  engine::Node* window = popupRoot ? library.Instantiate(library.Load(ResultPath), popupRoot) : nullptr;
  auto* result = window ? window->GetComponent<FindExecptionResultUI>() : nullptr;
  if (!result) {
    engine::Log::Error(std::string("find the anomaly: the result window ") + ResultPath + " could not be opened");
    // A window that lacks the result component is removed, so it does not stay behind under the
    // popup root.
    if (window) window->Destroy();
    return;
  }
  // The result is filled in before the window is activated and opened.
  result->ShowResult(win, this, parentPopup.Get());
  window->SetActive(true);
  result->Open();
}

void FindExceptionUI::Leave() {
  // Ended here: the clock cannot run out during the closing animation and open a result.
  finished_ = true;
  timerPaused = true;
  Close();
}

void FindExceptionUI::OnAddTimerClick() {
  if (finished_) return;
  AdManager* ads = AdManager::Instance();
  if (!ads) {
    engine::Log::Error("find the anomaly: no advert manager; no video");
    return;
  }
  // The clock stands still from the request on; either callback starts it again, unless the game
  // has ended meanwhile.
  timerPaused = true;
  engine::Ref<FindExceptionUI> self(this);
  ads->ShowRewardedAd(
      this,
      [self] {
        if (FindExceptionUI* ui = self.Get()) ui->AddTime();
      },
      [self] {
        if (FindExceptionUI* ui = self.Get()) ui->OnVideoNotRewarded();
      });
}

void FindExceptionUI::AddTime() {
  // A reward can arrive after Leave has ended the game; it must not restart the clock then.
  if (finished_) return;
  timerPaused = false;
  timeLeft += AddedSeconds;
  ShowTime();
}

void FindExceptionUI::OnTip() {
  // With nothing left to name or the game over, no video is requested.
  if (remainingAnomalies.empty() || finished_) return;
  AdManager* ads = AdManager::Instance();
  if (!ads) {
    engine::Log::Error("find the anomaly: no advert manager; no video");
    return;
  }
  timerPaused = true;
  engine::Ref<FindExceptionUI> self(this);
  ads->ShowRewardedAd(
      this,
      [self] {
        if (FindExceptionUI* ui = self.Get()) ui->OnTipRewarded();
      },
      [self] {
        if (FindExceptionUI* ui = self.Get()) ui->OnVideoNotRewarded();
      });
}

void FindExceptionUI::OnTipRewarded() {
  if (finished_) return;
  timerPaused = false;
  // Tested again because the list may have changed since the video was requested, and front()
  // needs an entry.
  if (remainingAnomalies.empty()) return;
  // The list was filled in ascending order and erasing keeps that order, so the hint names the
  // lowest number left: with 1 and 2 found it is anomaly 3, at index 2.
  const std::string& name = anomalyTexts[static_cast<size_t>(remainingAnomalies.front() - 1)];
  if (GameController* controller = GameController::Instance()) controller->ShowToast(Texts::Format(kTipRole, name));
}

void FindExceptionUI::OnVideoNotRewarded() {
  // After an ending the clock stays paused; otherwise a video without a reward simply lets it run
  // on, with no time added.
  if (finished_) return;
  timerPaused = false;
}
