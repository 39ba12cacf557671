/*
 * Drives the main scene at run time: it loads the saved state, runs the clock-based income,
 * answers taps and opens windows. Awake must load the records and find the pop-up root before
 * Start applies the sound settings and opens the start window. The timed routines raise the same
 * DataController events as other tap sources, so automatic and manual taps end in the same
 * On...Tap handlers. A launcher passes a table entry through Launch and LaunchNode to
 * LaunchWindow, which spawns, sets up and opens the window in the order that entry asks for.
 * Finished pictures go through WindowQueue, which holds the owed reward until it can be shown.
 */
#include "Controllers/GameController.h"

#include <algorithm>
#include <filesystem>

#include "Controllers/AudioController.h"
#include "Controllers/DataController.h"
#include "Controllers/ServiceLookup.h"
#include "Controllers/WindowQueue.h"
#include "Data/GameConstants.h"
#include "Data/GameSettings.h"
#include "Data/UpgradeLimits.h"
#include "UI/Popup/Popup.h"
#include "UI/Popup/RewardUI.h"
#include "UI/Popup/WindowSetup.h"
#include "UI/Toaster.h"
#include "UI/TutorialHighlight.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/DebugConsole.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace gc = GameConstants;

// Read it through Instance(): the lookup there drops a controller that is being destroyed and
// searches the current scene for a live one.
engine::Ref<GameController> GameController::instance;

namespace {
// Initialising this constant performs the registration, so nothing has to read it. The strings are
// the field names the binder looks up; renaming one here breaks its link to the scene's data.
const bool registered =
    engine::ComponentRegistry::Register<GameController>("GameController", [](GameController& c, engine::FieldBinder& f) {
      f.NodeRef("tutorialBG", c.tutorialBG);
      f.NodeRef("tutorialFinger", c.tutorialFinger);
    });

// Seconds of one fixed step as the second ticker counts them, whatever the engine's step is.
constexpr float kTickerStep = 0.02f;

// A template that is not shipped is noted quietly here (its launcher reports it when called); one
// that is shipped but broken is reported in full by the load.
engine::TemplatePtr LoadWindowTemplate(const char* path) {
  // Two tests decide that a window is not shipped: its file is absent and Validate reports
  // something for the path. A path that has no file but validates is still loaded. The error_code
  // overload keeps a failed file query from throwing.
  engine::TemplateLibrary& library = engine::TemplateLibrary::Default();
  const std::filesystem::path file = library.AssetsRoot() / (std::string(path) + ".json");
  std::error_code ignored;
  if (!std::filesystem::exists(file, ignored) && !library.Validate(path).empty()) {
    engine::Log::Info(std::string("window ") + path + " is not shipped");
    return nullptr;
  }
  return library.Load(path);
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
  // Set early, so that anything below that calls Instance() gets this controller without a scene
  // search.
  instance = this;

  StartRoutine(SecondTicker());
  StartRoutine(AutoTapper(true));
  StartRoutine(AutoTapper(false));
  StartRoutine(AutoPrinter());

  DataController::LoadAll();

  // Kept templates are loaded once here, and SpawnWindow does not try them again later. A failed
  // load leaves no entry, and launching that window is then refused with an error.
  keptTemplates.clear();
  for (const WindowDescription* window : windows::All)
    if (window->keptLoaded)
      if (engine::TemplatePtr loaded = LoadWindowTemplate(window->path)) keptTemplates[window->path] = loaded;

  if (engine::Canvas* canvas = engine::Canvas::First(*scene)) {
    debugConsole = canvas->node().GetComponent<engine::DebugConsole>();
    // The pop-up root is found by position, as the canvas's first child, while the tip root is
    // found by name. Putting another node first in the canvas would send the windows there.
    popupRoot = canvas->node().Child(0);
    tipRoot = canvas->node().Find("TipRoot");
  }
  if (!popupRoot) engine::Log::Error("game controller: the scene has no canvas with a pop-up root");
  if (!tipRoot) tipRoot = popupRoot;

  highlight_ = engine::Ref<TutorialHighlight>(node().AddComponent<TutorialHighlight>());
  highlight_.Get()->Bind(tutorialBG, tutorialFinger);
  toaster_ = engine::Ref<Toaster>(node().AddComponent<Toaster>());
  node().AddComponent<WindowQueue>()->LoadOwed();
  // The toaster may call this function long after Awake, so it holds a Ref and checks it instead
  // of keeping a bare pointer to the controller.
  engine::Ref<GameController> owner(this);
  toaster_.Get()->spawn = [owner]() -> engine::Node* {
    GameController* controller = owner.Get();
    return controller ? controller->LaunchNode(windows::Toast) : nullptr;
  };

  engine::Ref<GameController> self(this);
  // These three handlers capture a bare `this`, which is valid because the subscriptions are
  // members and OnDestroy resets them. A new subscription needs the same treatment.
  expTap_ = DataController::ExpTap.Subscribe([this] { OnExpTap(); });
  moneyTap_ = DataController::MoneyTap.Subscribe([this] { OnMoneyTap(); });
  printerTap_ = DataController::PrinterTap.Subscribe([this] { OnPrinterTap(); });
  DataController::toastHook = [self](const std::string& text) {
    if (GameController* controller = self.Get()) controller->ShowToast(text);
  };
}

// Runs after Awake has loaded the settings. The mute switches are set before the music starts, so
// a player who turned music off does not hear its first moments.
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
  // The hook is static state that outlives this component, so it is emptied here; DataController
  // then just logs the level-up text.
  DataController::toastHook = nullptr;
}

void GameController::OnApplicationPause(bool paused) {
  if (!paused) return;  // the state in memory stays authoritative on resume
  // SaveAll covers the four records and today's online seconds but not the quit time, so both
  // calls are needed. The offline earnings of a later run are worked out from this time.
  SaveQuitTime();
  DataController::SaveAll();
}

// --- Timed routines ---

engine::Routine GameController::SecondTicker() {
  float countdown = 1.0f;
  // Waiting before the first count means that no online time is added until a fixed step has
  // really passed.
  co_await engine::NextFixedStep{};
  while (true) {
    DataController::todayOnlineSeconds += kTickerStep;
    countdown -= kTickerStep;
    // The second is over on the step that takes the countdown below zero, after about fifty steps
    // of 0.02. The countdown restarts at a full 1 and carries no remainder over.
    if (countdown < 0) {
      countdown = 1.0f;
      SecondTick();
    }
    co_await engine::NextFixedStep{};
  }
}

// The values change before the events are raised, so handlers that redraw on SecondTick already
// read this second's money.
void GameController::SecondTick() {
  DataController::AddMoney(DataController::makeMoneyInfo.secAddIncome);
  DataController::makeMoneyInfo.houseAddIncomeAll += DataController::makeMoneyInfo.houseAddIncome;
  // This keeps falling below zero once the bonus is over, so readers must test for above 0, not
  // for a value other than 0.
  DataController::tripleMoneySeconds -= 1;
  DataController::SecondTick.Raise();
  DataController::AutoPrintTimeChanged.Raise();
}

// One routine serves both kinds of tap. The level is read once per round: at level 0 it is polled
// each frame, and an upgrade bought during a wait changes the interval from the next round on.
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
      // The time left is checked before a step, not during it, so the last print is always
      // finished and the value can end below zero. With 300 seconds and a printer time of 7, 42
      // prints leave 6, and a 43rd still runs and leaves -1.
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
  // Money taps earn nothing before plot 2, and that includes the automatic ones, since they arrive
  // through the same event.
  if (DataController::playerInfo.currentPlot < 2) return;
  // The level is used directly as a factor: 3 per tap at level 2 pays 6, and level 0 would pay
  // nothing.
  const float amount = DataController::MoneyPerTap() * static_cast<float>(DataController::playerInfo.doubleMoneyLevel);
  DataController::AddMoney(static_cast<double>(amount));
}

void GameController::OnPrinterTap() {
  const PrintData* current = DataController::CurrentPrinter();
  if (!current) return;
  // The table's own row: the reward window may keep it beyond this tap.
  const PrintData& printer = *current;
  // A picture is a square grid, so a side of 3 gives 9 cells. The tap that finds progress 8 stores
  // 9 and completes it; one that finds 9 stored takes the already-full branch and adds neither a
  // cell nor a click.
  const int cells = printer.printerPicLength * printer.printerPicLength;
  const int progress = printer.GetPrintProgress();
  // The cell that completes a picture, the count, the printer it makes current owned and the
  // reward owed are saved in this frame, so in one commit: a game that ends before the reward is
  // taken offers it again at the next start, and nothing that depends on owning the printer
  // waits on the window.
  // A full picture that was never advanced (the game stopped between the last cell and the
  // advance) is finished by the next tap instead of blocking the printer for good.
  if (progress >= cells) {
    engine::Log::Warning("printer " + printer.printerID + ": picture already full (" + std::to_string(progress) +
                         " of " + std::to_string(cells) + " cells); finishing it");
  } else {
    printer.SetPrintProgress(progress + 1);
    DataController::printInfo.pigClick = UpgradeLimits::SaturatingAdd(DataController::printInfo.pigClick, 1);
    if (progress + 1 != cells) return;
  }
  // Taken before AdvancePrinter moves on, because this number and the printer's ID identify the
  // finished picture in the queue.
  const int picture = printer.GetPrintedCount();
  WindowQueue* queue = WindowQueue::Instance();
  if (!queue) {
    // Without a queue the window opens before the advance, since OpenPrinterPicReward reads the
    // printed count itself and must see the one for this picture.
    OpenPrinterPicReward(printer);
    DataController::AdvancePrinter();
    return;
  }
  queue->AddOwed({printer.printerID, picture, ""});
  // On the printer screen it opens at once; over a race or another window it waits its turn.
  queue->OpenNextIfAllowed();
  DataController::AdvancePrinter();
  // After the advance, `now` is the current printer while `printer` is still the row that was
  // finished. The flag stored under a printer's ID marks it as owned, so a printer is announced
  // the first time it becomes current and not again. The announcement is attached to the reward
  // entry added above, hence the finished printer's ID and picture.
  if (const PrintData* now = DataController::CurrentPrinter(); now && !DataController::GetFlag(now->printerID)) {
    DataController::SetFlag(now->printerID);
    // The first printer is the one the game starts with: owned quietly.
    if (DataController::printInfo.printerIndex >= 1) queue->SetAnnouncement(printer.printerID, picture, now->printerID);
  }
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

engine::Node* GameController::SpawnWindow(const WindowDescription& window) {
  // There are three cases: a kept template is reused, a window marked keptLoaded but without an
  // entry counts as unavailable, and any other template is loaded on demand.
  auto kept = keptTemplates.find(window.path);
  engine::TemplatePtr windowTemplate = kept != keptTemplates.end() ? kept->second
                                       : window.keptLoaded         ? nullptr
                                                                   : engine::TemplateLibrary::Default().Load(window.path);
  if (!windowTemplate) {
    engine::Log::Error(std::string("window ") + window.path + " is not available; not opened");
    return nullptr;
  }
  engine::Node* parent = window.overTutorial ? tipRoot : popupRoot;
  if (!parent) return nullptr;
  return engine::TemplateLibrary::Default().Instantiate(windowTemplate, parent);
}

Popup* GameController::PopupOf(engine::Node* root, const WindowDescription& window) {
  // A missing window passes through quietly, so Launch can hand over the result of LaunchNode
  // unchecked.
  if (!root) return nullptr;
  Popup* popup = root->GetComponent<Popup>();
  if (!popup) engine::Log::Error(std::string("window ") + window.path + ": its root has no Popup");
  return popup;
}

engine::Node* GameController::LaunchWindow(const WindowDescription& window,
                                           const std::function<void(engine::Node&)>& setup) {
  engine::Node* root = SpawnWindow(window);
  if (!root) return nullptr;
  // An entry names one setup time, so `setup` runs at most once, and always before this function
  // returns. BeforeWake hands over the data while the window is still inactive; AfterOpen waits
  // until the pop-up has been opened.
  if (window.setup == SetupTime::BeforeWake) setup(*root);
  root->SetActive(true);
  if (window.setup == SetupTime::AfterWake) setup(*root);
  if (window.open != OpenStyle::Plain) {
    Popup* popup = PopupOf(root, window);
    if (!popup) return nullptr;
    if (window.open == OpenStyle::Silent)
      popup->OpenSilent();
    else
      popup->Open();
  }
  if (window.setup == SetupTime::AfterOpen) setup(*root);
  return root;
}

// The callback can be captured by reference and moved because the setup runs during this call and
// not more than once. If the window cannot be spawned, the setup is skipped and onClose is dropped
// without being called; the other launchers that take a callback and move it behave alike.
Popup* GameController::OpenRewardPopup(const RewardData& reward, std::function<void()> onClose) {
  return Launch<RewardUI>(windows::Reward, [&](RewardUI& ui) { ui.ShowReward(reward, std::move(onClose)); });
}

Popup* GameController::ShowSceneUpgrade(SceneType type) {
  return Launch<SceneUpgradeSetup>(windows::SceneUpgrade, [&](SceneUpgradeSetup& ui) { ui.BindScenePart(type); });
}

Popup* GameController::OpenDialog(const PlotDialogData& dialog, std::function<void()> onFinished) {
  return Launch<DialogSetup>(windows::Dialog, [&](DialogSetup& ui) { ui.ShowDialog(dialog, std::move(onFinished)); });
}

Popup* GameController::OpenPlotReward(std::function<void()> onTaken) {
  return Launch<PlotRewardSetup>(windows::PlotReward, [&](PlotRewardSetup& ui) { ui.ShowReward(std::move(onTaken)); });
}

engine::Node* GameController::ShowMissionTip() { return LaunchNode(windows::MissionTip); }

Popup* GameController::OpenLeaveHome(Popup* parent) {
  return Launch<LeaveHomeSetup>(windows::LeaveHome, [&](LeaveHomeSetup& ui) { ui.StartLeaveHome(parent); });
}

Popup* GameController::OpenFindException(Popup* parent) {
  return Launch<FindExceptionSetup>(windows::FindException, [&](FindExceptionSetup& ui) { ui.SetParentPopup(parent); });
}

Popup* GameController::OpenChooseDress(Popup* parent) {
  return Launch<ChooseDressSetup>(windows::ChooseDress, [&](ChooseDressSetup& ui) { ui.BeginChooseDress(parent); });
}

Popup* GameController::OpenTreatWound(Popup* parent) {
  return Launch<TreatWoundSetup>(windows::TreatWound, [&](TreatWoundSetup& ui) { ui.BeginTreatWound(parent); });
}

Popup* GameController::OpenChallenge(const ChallengeData& challenge) {
  return Launch<ChallengeSetup>(windows::Challenge, [&](ChallengeSetup& ui) { ui.SetupChallenge(challenge); });
}

Popup* GameController::OpenMinigameResult(bool win, Popup* game) {
  return Launch<MinigameResultSetup>(windows::MinigameResult, [&](MinigameResultSetup& ui) { ui.ShowResult(win, game); });
}

Popup* GameController::OpenNewPrinter() { return Launch(windows::NewPrinter); }

Popup* GameController::OpenPrinterPicReward(const PrintData& printer) {
  return Launch<PrinterPicRewardSetup>(windows::PrinterPicReward, [&](PrinterPicRewardSetup& ui) {
    ui.Show(printer, printer.GetPrintedCount());
  });
}

Popup* GameController::ShowOfflineEarnings(std::function<void()> then) {
  // This call uses up the run's single calculation, and asking again gives 0. An amount that finds
  // no window must therefore be handed back below, or it could not be offered again in this run.
  const int amount = DataController::ComputeOfflineEarnings();
  if (amount > 0) {
    // The window gets a copy: should it not open after all, the continuation runs below.
    if (Popup* popup = Launch<OfflineEarnSetup>(windows::OfflineEarn, [&](OfflineEarnSetup& ui) { ui.ShowEarnings(amount, then); }))
      return popup;
  }
  // Nothing to pay, or no window to pay it in: the caller's next step runs at once, and an
  // amount that could not be shown stays unpaid for the next ask.
  if (amount > 0) DataController::ReturnUnpaidOfflineEarnings();
  if (then) then();
  return nullptr;
}

Popup* GameController::OpenStartPopup() { return Launch(windows::Start); }

// --- Toasts, the tutorial highlight and the automatic printer ---

void GameController::ShowToast(const std::string& text) {
  if (Toaster* toaster = toaster_.Get()) toaster->Show(text);
}

void GameController::ShowNotice(const std::string& text) {
  Toaster* toaster = toaster_.Get();
  if (!toaster) return;
  engine::Ref<GameController> self(this);
  // Passing a spawn function with the text makes this toast use the Notice window instead of the
  // Toast window set up in Awake.
  toaster->Show(text, [self]() -> engine::Node* {
    GameController* controller = self.Get();
    return controller ? controller->LaunchNode(windows::Notice) : nullptr;
  });
}

void GameController::HighlightButton(engine::Node* target) {
  if (TutorialHighlight* highlight = highlight_.Get()) highlight->Highlight(target);
}

TutorialHighlight* GameController::Highlight() const { return highlight_.Get(); }

Toaster* GameController::Toasts() const { return toaster_.Get(); }

void GameController::StartAutoPrinter() {
  // The time is set, not added: starting again with 120 seconds left gives 300, not 420. The
  // AutoPrinter routine notices the new value by itself, and the event lets displays update
  // without waiting for the next second.
  DataController::printInfo.curAutoPrinterTime = AutoPrintSeconds;
  DataController::AutoPrintTimeChanged.Raise();
}
