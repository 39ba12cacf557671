#pragma once
// The one controller of the main scene: sets up the process, loads the saved state, keeps the
// window templates and the pop-up root, runs the game's four timed routines, turns tap events
// into game effects and is the shared service that opens windows, shows toasts and marks
// buttons for the tutorial.
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "Data/ChallengeData.h"
#include "Data/PlotDialogData.h"
#include "Data/PrintData.h"
#include "Data/RewardData.h"
#include "Controllers/WindowTable.h"
#include "Data/SceneType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Log.h"
#include "engine/template/Template.h"

struct GameSettings;
class Popup;
class Toaster;
class TutorialHighlight;

namespace engine {
class DebugConsole;
}  // namespace engine

class GameController : public engine::Component {
 public:
  static GameController* Instance();
  static GameSettings& Settings();

  // The templates loaded at creation (windows of the launch table marked keptLoaded), by path;
  // a window that is not shipped has no entry.
  std::map<std::string, engine::TemplatePtr, std::less<>> keptTemplates;
  engine::Node* popupRoot = nullptr;
  // Windows drawn above the tutorial's dim (the mission tip): the canvas's child "TipRoot", or
  // the pop-up root when the scene has none.
  engine::Node* tipRoot = nullptr;
  engine::DebugConsole* debugConsole = nullptr;
  engine::Node* tutorialBG = nullptr;      // the tutorial overlay's object (set in the scene)
  engine::Node* tutorialFinger = nullptr;  // the finger (set in the scene)

  // Taps.
  void OnExpTap();
  void OnMoneyTap();
  void OnPrinterTap();
  void SaveQuitTime();
  void ShowDebugConsole();
  void HideDebugConsole();

  // Launchers (each returns the window it opened, or nullptr): one-line calls into Launch with
  // the window's entry of the launch table (Controllers/WindowTable.h). A window that a
  // launcher sets up implements the entry's interface of UI/Popup/WindowSetup.h.
  Popup* OpenRewardPopup(const RewardData& reward, std::function<void()> onClose);
  Popup* ShowSceneUpgrade(SceneType type);
  Popup* OpenDialog(const PlotDialogData& dialog, std::function<void()> onFinished);
  Popup* OpenPlotReward(std::function<void()> onTaken);
  engine::Node* ShowMissionTip();
  Popup* OpenLeaveHome(Popup* parent);
  Popup* OpenFindException(Popup* parent);
  Popup* OpenChooseDress(Popup* parent);
  Popup* OpenTreatWound(Popup* parent);
  Popup* OpenChallenge(const ChallengeData& challenge);
  Popup* OpenMinigameResult(bool win, Popup* game);
  Popup* OpenNewPrinter();
  Popup* OpenPrinterPicReward(const PrintData& printer);
  Popup* ShowOfflineEarnings(std::function<void()> then);
  Popup* OpenStartPopup();

  // Opens a window of the launch table: spawns it under the pop-up root, hands it its data
  // through `setup` at the entry's time, activates and opens it. nullptr (logged) when the
  // template is missing or its root lacks the pop-up base; a missing setup interface is logged
  // and the window opened all the same.
  template <typename Setup>
  Popup* Launch(const WindowKind<Setup>& window, const std::function<void(Setup&)>& setup = {});
  // The same, returning the window's object (for windows that are not pop-ups).
  template <typename Setup>
  engine::Node* LaunchNode(const WindowKind<Setup>& window, const std::function<void(Setup&)>& setup = {});

  void ShowToast(const std::string& text);
  // A toast shown above every window, even those opened after it.
  void ShowNotice(const std::string& text);
  void StartAutoPrinter();
  void HighlightButton(engine::Node* target);
  TutorialHighlight* Highlight() const;
  Toaster* Toasts() const;

  // The four timed routines (started at creation).
  engine::Routine SecondTicker();
  engine::Routine AutoTapper(bool experience);
  engine::Routine AutoPrinter();
  // The per-second work of the second ticker.
  void SecondTick();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  static constexpr float AutoPrintSeconds = 300;

 private:
  static engine::Ref<GameController> instance;

  // Instantiates a window's template, still inactive, under the pop-up root; nullptr (logged)
  // when the template is missing.
  engine::Node* SpawnWindow(const WindowDescription& window);
  // Runs the steps of the launch table's entry around `setup` (which may be empty).
  engine::Node* LaunchWindow(const WindowDescription& window, const std::function<void(engine::Node&)>& setup);
  // The window's pop-up base (nullptr for a missing window; logged when the root has none).
  static Popup* PopupOf(engine::Node* root, const WindowDescription& window);

  engine::Subscription expTap_, moneyTap_, printerTap_;
  engine::Ref<TutorialHighlight> highlight_;
  engine::Ref<Toaster> toaster_;
};

template <typename Setup>
engine::Node* GameController::LaunchNode(const WindowKind<Setup>& window, const std::function<void(Setup&)>& setup) {
  return LaunchWindow(window, [&window, &setup](engine::Node& root) {
    if constexpr (!std::is_same_v<Setup, NoSetup>) {
      Setup* target = root.GetComponent<Setup>();
      if (!target) {
        engine::Log::Error(std::string("window ") + window.path + ": its root has no setup operation for the launcher");
        return;
      }
      if (setup) setup(*target);
    }
  });
}

template <typename Setup>
Popup* GameController::Launch(const WindowKind<Setup>& window, const std::function<void(Setup&)>& setup) {
  return PopupOf(LaunchNode(window, setup), window);
}
