#include "Controllers/GameController.h"

#include <algorithm>
#include <filesystem>

#include "Controllers/AudioController.h"
#include "Controllers/DataController.h"
#include "Controllers/ServiceLookup.h"
#include "Data/GameConstants.h"
#include "Data/GameSettings.h"
#include "Data/UpgradeLimits.h"
#include "UI/Popup/Popup.h"
#include "UI/Popup/RewardUI.h"
#include "UI/Popup/WindowSetup.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/DebugConsole.h"
#include "engine/platform/HighlightMarker.h"
#include "engine/platform/TutorialOverlay.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace gc = GameConstants;

engine::Ref<GameController> GameController::instance;

namespace {
const bool registered =
    engine::ComponentRegistry::Register<GameController>("GameController", [](GameController& c, engine::FieldBinder& f) {
      f.NodeRef("tutorialBG", c.tutorialBG);
      f.NodeRef("tutorialFinger", c.tutorialFinger);
    });

// Seconds of one fixed step as the second ticker counts them, whatever the engine's step is.
constexpr float kTickerStep = 0.02f;

bool Dying(const engine::Node* node) {
  for (const engine::Node* n = node; n; n = n->Parent())
    if (n->IsDestroying()) return true;
  return false;
}

// A template that is not shipped is noted quietly here (its launcher reports it when called); one
// that is shipped but broken is reported in full by the load.
engine::TemplatePtr LoadWindowTemplate(const char* path) {
  engine::TemplateLibrary& library = engine::TemplateLibrary::Default();
  const std::filesystem::path file = library.AssetsRoot() / (std::string(path) + ".json");
  std::error_code ignored;
  if (!std::filesystem::exists(file, ignored) && !library.Validate(path).empty()) {
    engine::Log::Info(std::string("window ") + path + " is not shipped");
    return nullptr;
  }
  return library.Load(path);
}

template <typename Setup>
Setup* FindSetup(engine::Node* window, const char* path) {
  Setup* setup = window ? window->GetComponent<Setup>() : nullptr;
  if (window && !setup) engine::Log::Error(std::string("window ") + path + ": its root has no setup operation for the launcher");
  return setup;
}
}  // namespace

// --- Instance ---

GameController* GameController::Instance() { return service_lookup::Find(instance); }

GameSettings& GameController::Settings() { return GameSettings::Active(); }

// --- Life cycle ---

void GameController::Awake() {
  engine::Scene* scene = GetScene();
  scene->targetFrameRate = 60;
  scene->screenNeverSleeps = true;
  instance = this;

  StartRoutine(SecondTicker());
  StartRoutine(AutoTapper(true));
  StartRoutine(AutoTapper(false));
  StartRoutine(AutoPrinter());

  DataController::LoadAll();
  highlightQueue.clear();
  highlightHandlers_.clear();

  toastTemplate = LoadWindowTemplate(ToastPath);
  rewardPopupTemplate = LoadWindowTemplate(RewardPath);
  dialogTemplate = LoadWindowTemplate(DialogPath);
  sceneUpgradeTemplate = LoadWindowTemplate(SceneUpgradePath);
  plotRewardTemplate = LoadWindowTemplate(PlotRewardPath);
  missionTipTemplate = LoadWindowTemplate(MissionTipPath);
  leaveHomeTemplate = LoadWindowTemplate(LeaveHomePath);
  findExceptionTemplate = LoadWindowTemplate(FindExceptionPath);
  challengeTemplate = LoadWindowTemplate(ChallengePath);
  offlineEarnTemplate = LoadWindowTemplate(OfflineEarnPath);

  if (engine::Canvas* canvas = engine::Canvas::First(*scene)) {
    debugConsole = canvas->node().GetComponent<engine::DebugConsole>();
    popupRoot = canvas->node().Child(0);
  }
  if (!popupRoot) engine::Log::Error("game controller: the scene has no canvas with a pop-up root");
  finger_ = tutorialFinger;

  engine::Ref<GameController> self(this);
  expTap_ = DataController::ExpTap.Subscribe([this] { OnExpTap(); });
  moneyTap_ = DataController::MoneyTap.Subscribe([this] { OnMoneyTap(); });
  printerTap_ = DataController::PrinterTap.Subscribe([this] { OnPrinterTap(); });
  DataController::toastHook = [self](const std::string& text) {
    if (GameController* controller = self.Get()) controller->ShowToast(text);
  };
}

void GameController::Start() {
  HideDebugConsole();
  engine::AudioManager& audio = engine::AudioManager::Get();
  audio.SetMusicMuted(!DataController::setting.isMusicOn);
  audio.SetEffectsMuted(!DataController::setting.isAudioOn);
  if (AudioController* sound = AudioController::Instance()) sound->PlayMainMusic();
  OpenStartPopup();
}

void GameController::OnDestroy() {
  expTap_.Reset();
  moneyTap_.Reset();
  printerTap_.Reset();
  DataController::toastHook = nullptr;
  for (auto& [button, handler] : highlightHandlers_)
    if (engine::Button* b = button.Get()) b->onClick.Remove(handler);
  highlightHandlers_.clear();
}

void GameController::OnApplicationPause(bool paused) {
  if (!paused) return;  // the state in memory stays authoritative on resume
  SaveQuitTime();
  DataController::SaveAll();
}

void GameController::LateUpdate(float) {
  ParkFinger();
  DropDeadHighlights();
}

// --- Timed routines ---

engine::Routine GameController::SecondTicker() {
  float countdown = 1.0f;
  co_await engine::NextFixedStep{};
  while (true) {
    DataController::todayOnlineSeconds += kTickerStep;
    countdown -= kTickerStep;
    if (countdown < 0) {
      countdown = 1.0f;
      SecondTick();
    }
    co_await engine::NextFixedStep{};
  }
}

void GameController::SecondTick() {
  DataController::AddMoney(DataController::makeMoneyInfo.secAddIncome);
  DataController::makeMoneyInfo.houseAddIncomeAll += DataController::makeMoneyInfo.houseAddIncome;
  DataController::tripleMoneySeconds -= 1;
  DataController::SecondTick.Raise();
  DataController::AutoPrintTimeChanged.Raise();
}

engine::Routine GameController::AutoTapper(bool experience) {
  while (true) {
    const int level = experience ? DataController::playerInfo.autoExpLevel : DataController::playerInfo.autoMoneyLevel;
    if (level <= 0) {
      co_await engine::NextFrame{};
      continue;
    }
    co_await engine::Seconds{UpgradeLimits::AutoTapSeconds(level)};
    (experience ? DataController::ExpTap : DataController::MoneyTap).Raise();
  }
}

engine::Routine GameController::AutoPrinter() {
  while (true) {
    const PrintData* printer = DataController::CurrentPrinter();
    if (DataController::printInfo.curAutoPrinterTime > 0 && printer) {
      // The step keeps the time of the printer it started on, even if the current one changes.
      const float printerTime = printer->printerTime;
      co_await engine::Seconds{printerTime};
      DataController::printInfo.curAutoPrinterTime -= printerTime;
      DataController::PrinterTap.Raise();
    } else {
      co_await engine::NextFrame{};
    }
  }
}

// --- Taps ---

void GameController::OnExpTap() {
  if (DataController::CanExpTap()) DataController::DoExpTap();
}

void GameController::OnMoneyTap() {
  if (DataController::playerInfo.currentPlot < 2) return;
  const float amount = DataController::MoneyPerTap() * static_cast<float>(DataController::playerInfo.doubleMoneyLevel);
  DataController::AddMoney(static_cast<double>(amount));
}

void GameController::OnPrinterTap() {
  const PrintData* current = DataController::CurrentPrinter();
  if (!current) return;
  // The table's own row: the reward window may keep it beyond this tap.
  const PrintData& printer = *current;
  const int cells = printer.printerPicLength * printer.printerPicLength;
  const int progress = printer.GetPrintProgress();
  // A full picture that was never advanced (the game stopped between the last cell and the
  // advance) is finished by the next tap instead of blocking the printer for good.
  if (progress >= cells) {
    engine::Log::Warning("printer " + printer.printerID + ": picture already full (" + std::to_string(progress) +
                         " of " + std::to_string(cells) + " cells); finishing it");
  } else {
    printer.SetPrintProgress(progress + 1);
    DataController::printInfo.pigClick += 1;
    if (progress + 1 != cells) return;
  }
  OpenPrinterPicReward(printer);
  DataController::AdvancePrinter();
}

void GameController::SaveQuitTime() {
  DataController::Save(std::string(gc::kQuitTimeKey), DataController::FormatUniversalTime(DataController::UtcNow()));
}

void GameController::ShowDebugConsole() {
  if (debugConsole) debugConsole->ShowPopupButton();
}

void GameController::HideDebugConsole() {
  if (debugConsole) debugConsole->HidePopupButton();
}

// --- Launchers ---

engine::Node* GameController::SpawnWindow(const engine::TemplatePtr& windowTemplate, const char* path) {
  if (!windowTemplate) {
    engine::Log::Error(std::string("window ") + path + " is not available; not opened");
    return nullptr;
  }
  if (!popupRoot) return nullptr;
  return engine::TemplateLibrary::Default().Instantiate(windowTemplate, popupRoot);
}

engine::Node* GameController::SpawnWindow(const char* path) {
  return SpawnWindow(engine::TemplateLibrary::Default().Load(path), path);
}

Popup* GameController::OpenWindowNode(engine::Node* window, const char* path) {
  if (!window) return nullptr;
  Popup* popup = window->GetComponent<Popup>();
  if (!popup) {
    engine::Log::Error(std::string("window ") + path + ": its root has no Popup");
    return nullptr;
  }
  popup->Open();
  return popup;
}

Popup* GameController::OpenRewardPopup(const RewardData& reward, std::function<void()> onClose) {
  engine::Node* window = SpawnWindow(rewardPopupTemplate, RewardPath);
  if (!window) return nullptr;
  if (auto* ui = window->GetComponent<RewardUI>())
    ui->ShowReward(reward, std::move(onClose));
  else
    engine::Log::Error(std::string("window ") + RewardPath + ": its root has no RewardUI");
  window->SetActive(true);
  return OpenWindowNode(window, RewardPath);
}

Popup* GameController::ShowSceneUpgrade(SceneType type) {
  engine::Node* window = SpawnWindow(sceneUpgradeTemplate, SceneUpgradePath);
  if (!window) return nullptr;
  if (auto* setup = FindSetup<SceneUpgradeSetup>(window, SceneUpgradePath)) setup->BindScenePart(type);
  window->SetActive(true);
  return OpenWindowNode(window, SceneUpgradePath);
}

Popup* GameController::OpenDialog(const PlotDialogData& dialog, std::function<void()> onFinished) {
  engine::Node* window = SpawnWindow(dialogTemplate, DialogPath);
  if (!window) return nullptr;
  window->SetActive(true);
  Popup* popup = OpenWindowNode(window, DialogPath);
  if (auto* setup = FindSetup<DialogSetup>(window, DialogPath)) setup->ShowDialog(dialog, std::move(onFinished));
  return popup;
}

Popup* GameController::OpenPlotReward(std::function<void()> onTaken) {
  engine::Node* window = SpawnWindow(plotRewardTemplate, PlotRewardPath);
  if (!window) return nullptr;
  window->SetActive(true);
  Popup* popup = OpenWindowNode(window, PlotRewardPath);
  if (auto* setup = FindSetup<PlotRewardSetup>(window, PlotRewardPath)) setup->ShowReward(std::move(onTaken));
  return popup;
}

engine::Node* GameController::ShowMissionTip() {
  engine::Node* tip = SpawnWindow(missionTipTemplate, MissionTipPath);
  if (tip) tip->SetActive(true);
  return tip;
}

Popup* GameController::OpenLeaveHome(Popup* parent) {
  engine::Node* window = SpawnWindow(leaveHomeTemplate, LeaveHomePath);
  if (!window) return nullptr;
  window->SetActive(true);
  Popup* popup = OpenWindowNode(window, LeaveHomePath);
  if (auto* setup = FindSetup<LeaveHomeSetup>(window, LeaveHomePath)) setup->StartLeaveHome(parent);
  return popup;
}

Popup* GameController::OpenFindException(Popup* parent) {
  engine::Node* window = SpawnWindow(findExceptionTemplate, FindExceptionPath);
  if (!window) return nullptr;
  window->SetActive(true);
  Popup* popup = OpenWindowNode(window, FindExceptionPath);
  if (auto* setup = FindSetup<FindExceptionSetup>(window, FindExceptionPath)) setup->SetParentPopup(parent);
  return popup;
}

Popup* GameController::OpenChooseDress(Popup* parent) {
  engine::Node* window = SpawnWindow(ChooseDressPath);
  if (!window) return nullptr;
  window->SetActive(true);
  Popup* popup = OpenWindowNode(window, ChooseDressPath);
  if (auto* setup = FindSetup<ChooseDressSetup>(window, ChooseDressPath)) setup->BeginChooseDress(parent);
  return popup;
}

Popup* GameController::OpenTreatWound(Popup* parent) {
  engine::Node* window = SpawnWindow(TreatWoundPath);
  if (!window) return nullptr;
  window->SetActive(true);
  Popup* popup = OpenWindowNode(window, TreatWoundPath);
  if (auto* setup = FindSetup<TreatWoundSetup>(window, TreatWoundPath)) setup->BeginTreatWound(parent);
  return popup;
}

Popup* GameController::OpenChallenge(const ChallengeData& challenge) {
  engine::Node* window = SpawnWindow(challengeTemplate, ChallengePath);
  if (!window) return nullptr;
  if (auto* setup = FindSetup<ChallengeSetup>(window, ChallengePath)) setup->SetupChallenge(challenge);
  window->SetActive(true);
  return OpenWindowNode(window, ChallengePath);
}

Popup* GameController::OpenMinigameResult(bool win, Popup* game) {
  engine::Node* window = SpawnWindow(MinigameResultPath);
  if (!window) return nullptr;
  if (auto* setup = FindSetup<MinigameResultSetup>(window, MinigameResultPath)) setup->ShowResult(win, game);
  window->SetActive(true);
  return OpenWindowNode(window, MinigameResultPath);
}

Popup* GameController::OpenNewPrinter() {
  engine::Node* window = SpawnWindow(NewPrinterPath);
  if (!window) return nullptr;
  window->SetActive(true);
  return OpenWindowNode(window, NewPrinterPath);
}

Popup* GameController::OpenPrinterPicReward(const PrintData& printer) {
  engine::Node* window = SpawnWindow(PrinterPicRewardPath);
  if (!window) return nullptr;
  if (auto* setup = FindSetup<PrinterPicRewardSetup>(window, PrinterPicRewardPath))
    setup->Show(printer, printer.GetPrintedCount());
  window->SetActive(true);
  return OpenWindowNode(window, PrinterPicRewardPath);
}

Popup* GameController::ShowOfflineEarnings(std::function<void()> then) {
  const int amount = DataController::ComputeOfflineEarnings();
  if (amount > 0) {
    if (engine::Node* window = SpawnWindow(offlineEarnTemplate, OfflineEarnPath)) {
      window->SetActive(true);
      if (auto* setup = FindSetup<OfflineEarnSetup>(window, OfflineEarnPath)) setup->ShowEarnings(amount, std::move(then));
      Popup* popup = window->GetComponent<Popup>();
      if (popup) popup->Open();
      return popup;
    }
  }
  // Nothing to pay (or no window to pay it in): the caller's next step runs at once.
  if (then) then();
  return nullptr;
}

Popup* GameController::OpenStartPopup() {
  engine::Node* window = SpawnWindow(StartPath);
  if (!window) return nullptr;
  window->SetActive(true);
  Popup* popup = window->GetComponent<Popup>();
  if (popup)
    popup->OpenSilent();
  else
    engine::Log::Error(std::string("window ") + StartPath + ": its root has no Popup");
  return popup;
}

// --- Toasts and the automatic printer ---

void GameController::ShowToast(const std::string& text) {
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(SfxType::message);
  engine::Node* toast = popupRoot && toastTemplate ? engine::TemplateLibrary::Default().Instantiate(toastTemplate, popupRoot)
                                                   : nullptr;
  if (!toast) {
    engine::Log::Error(std::string("toast ") + ToastPath + " is not available: " + text);
    return;
  }
  toast->SetLocalPosition({-1000, 0});
  engine::Text* label = toast->GetComponentInChildren<engine::Text>(true);
  if (label) label->text = text;
  engine::Ref<engine::Node> toastRef(toast);
  engine::Ref<engine::Text> labelRef(label);
  engine::DOLocalMoveX(*toast, 0, 0.2f).OnComplete([toastRef, labelRef] {
    engine::Node* node = toastRef.Get();
    if (!node) return;
    engine::DOLocalMoveY(*node, 200, 2).OnComplete([toastRef, labelRef] {
      engine::Node* node = toastRef.Get();
      if (!node) return;
      if (auto* image = node->GetComponent<engine::Image>()) engine::DOFade(*image, 0.0f, 2);
      engine::Text* text = labelRef.Get();
      if (!text) {
        node->Destroy();
        return;
      }
      engine::DOFade(*text, 0.0f, 2).OnComplete([toastRef] {
        if (engine::Node* node = toastRef.Get()) node->Destroy();
      });
    });
  });
}

void GameController::StartAutoPrinter() {
  DataController::printInfo.curAutoPrinterTime = AutoPrintSeconds;
  DataController::AutoPrintTimeChanged.Raise();
}

// --- Tutorial highlight ---

engine::TutorialOverlay* GameController::TutorialOverlayImage() const {
  return tutorialBG ? tutorialBG->GetComponent<engine::TutorialOverlay>() : nullptr;
}

void GameController::HighlightButton(engine::Node* target) {
  if (!target || !tutorialBG) return;
  auto* marker = target->GetComponent<engine::HighlightMarker>();
  // Queued twice, one click would switch the button's marker off with an entry still queued:
  // the overlay would stay over the whole screen with no hole left to tap through.
  if (marker && marker->Enabled() &&
      std::any_of(highlightQueue.begin(), highlightQueue.end(), [marker](const auto& m) { return m.Get() == marker; }))
    return;
  tutorialBG->SetActive(true);
  if (!marker) marker = target->AddComponent<engine::HighlightMarker>();
  highlightQueue.emplace_back(marker);
  marker->SetEnabled(true);

  engine::Ref<GameController> self(this);
  auto* button = target->GetComponent<engine::Button>();
  engine::Event<>::HandlerId handler = 0;
  if (button)
    handler = button->onClick.Add([self] {
      if (GameController* controller = self.Get()) controller->OnHighlightClicked();
    });
  else
    engine::Log::Error("tutorial: highlighted node " + target->Path() + " has no button");
  highlightHandlers_.emplace_back(button, handler);

  if (engine::Node* finger = finger_.Get()) {
    finger->SetParent(target, false);
    finger->SetLocalPosition({0, 0});
    finger->SetActive(true);
  }

  engine::TutorialOverlay* overlay = TutorialOverlayImage();
  if (!overlay) return;
  engine::KillTweensOf(overlay);
  SetTutorialSmoothness(TutorialSmoothnessFrom);
  engine::To(overlay, std::function<float()>([overlay] { return overlay->softness; }),
             std::function<void(float)>([self](float value) {
               if (GameController* controller = self.Get()) controller->SetTutorialSmoothness(value);
             }),
             TutorialSmoothnessTo, TutorialSmoothnessSeconds)
      .SetEase(engine::Ease::Linear);
}

void GameController::OnHighlightClicked() {
  if (highlightQueue.empty()) return;
  // First in, first out: the oldest highlight goes, whichever highlighted button was clicked.
  if (engine::HighlightMarker* marker = highlightQueue.front().Get()) marker->SetEnabled(false);
  auto [button, handler] = highlightHandlers_.front();
  if (engine::Button* b = button.Get()) b->onClick.Remove(handler);
  highlightQueue.erase(highlightQueue.begin());
  highlightHandlers_.erase(highlightHandlers_.begin());
  if (!highlightQueue.empty()) return;
  tutorialBG->SetActive(false);
  if (engine::Node* finger = finger_.Get()) {
    finger->SetActive(false);
    finger->SetParent(tutorialBG, false);
  }
}

void GameController::SetTutorialSmoothness(float value) {
  if (engine::TutorialOverlay* overlay = TutorialOverlayImage()) overlay->softness = value;
}

// The finger sits on a highlighted button; when that button's window goes, the finger goes
// back under the overlay instead of being destroyed with it.
void GameController::ParkFinger() {
  engine::Node* finger = finger_.Get();
  if (!finger || !tutorialBG || finger->Parent() == tutorialBG || !Dying(finger->Parent())) return;
  finger->SetActive(false);
  finger->SetParent(tutorialBG, false);
}

// A highlighted button whose window was destroyed can never be clicked; left in the queue it
// would keep the dimming overlay over the whole screen for good.
void GameController::DropDeadHighlights() {
  bool dropped = false;
  for (size_t i = 0; i < highlightQueue.size();) {
    engine::HighlightMarker* marker = highlightQueue[i].Get();
    if (marker && !marker->IsDestroying() && !Dying(marker->GetNode())) {
      ++i;
      continue;
    }
    if (engine::Button* b = highlightHandlers_[i].first.Get()) b->onClick.Remove(highlightHandlers_[i].second);
    highlightQueue.erase(highlightQueue.begin() + static_cast<long>(i));
    highlightHandlers_.erase(highlightHandlers_.begin() + static_cast<long>(i));
    dropped = true;
  }
  if (dropped && highlightQueue.empty() && tutorialBG) {
    tutorialBG->SetActive(false);
    ParkFinger();
    if (engine::Node* finger = finger_.Get()) {
      finger->SetActive(false);
      if (finger->Parent() != tutorialBG) finger->SetParent(tutorialBG, false);
    }
  }
}
