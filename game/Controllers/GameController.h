#pragma once
// The one controller of the main scene: sets up the process, loads the saved state, keeps the
// window templates and the pop-up root, runs the game's four timed routines, turns tap events
// into game effects and is the shared service that opens windows, shows toasts and marks
// buttons for the tutorial.
#include <functional>
#include <string>
#include <vector>

#include "Data/ChallengeData.h"
#include "Data/PlotDialogData.h"
#include "Data/PrintData.h"
#include "Data/RewardData.h"
#include "Data/SceneType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/template/Template.h"

struct GameSettings;
class Popup;

namespace engine {
class Button;
class TutorialOverlay;
class HighlightMarker;
class DebugConsole;
}  // namespace engine

class GameController : public engine::Component {
 public:
  static GameController* Instance();
  static GameSettings& Settings();

  // Resource paths of the windows the controller opens (templates under assets/).
  static constexpr const char* ToastPath = "windows/Toast";
  static constexpr const char* RewardPath = "windows/RewardUI";
  static constexpr const char* DialogPath = "windows/DialogUI";
  static constexpr const char* SceneUpgradePath = "windows/SceneUpgradeUI";
  static constexpr const char* PlotRewardPath = "windows/PlotRewardUI";
  static constexpr const char* MissionTipPath = "windows/MissionTipUI";
  static constexpr const char* LeaveHomePath = "windows/LeaveHomeUI";
  static constexpr const char* FindExceptionPath = "windows/FindExceptionUI";
  static constexpr const char* ChallengePath = "windows/ChallengeUI";
  static constexpr const char* OfflineEarnPath = "windows/OfflineEarnUI";
  static constexpr const char* StartPath = "windows/GameUI";
  static constexpr const char* ChooseDressPath = "windows/ChooseDressUI";
  static constexpr const char* TreatWoundPath = "windows/TreatWoundUI";
  static constexpr const char* MinigameResultPath = "windows/MinigameResultUI";
  static constexpr const char* NewPrinterPath = "windows/AIPrinterNewPrinterUI";
  static constexpr const char* PrinterPicRewardPath = "windows/AIPrinterPicRewardUI";

  // The templates loaded at creation (null where the file does not exist yet).
  engine::TemplatePtr toastTemplate, rewardPopupTemplate, dialogTemplate, sceneUpgradeTemplate,
      plotRewardTemplate, missionTipTemplate, leaveHomeTemplate, findExceptionTemplate,
      challengeTemplate, offlineEarnTemplate;
  engine::Node* popupRoot = nullptr;
  engine::DebugConsole* debugConsole = nullptr;
  engine::Node* tutorialBG = nullptr;      // the tutorial overlay's object (set in the scene)
  engine::Node* tutorialFinger = nullptr;  // the finger (set in the scene)
  std::vector<engine::Ref<engine::HighlightMarker>> highlightQueue;

  // Taps.
  void OnExpTap();
  void OnMoneyTap();
  void OnPrinterTap();
  void SaveQuitTime();
  void ShowDebugConsole();
  void HideDebugConsole();

  // Launchers (each returns the window it opened, or nullptr). The window templates are stored
  // inactive; a window that a launcher sets up implements its interface of UI/Popup/WindowSetup.h.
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

  void ShowToast(const std::string& text);
  void StartAutoPrinter();
  void HighlightButton(engine::Node* target);
  void OnHighlightClicked();
  void SetTutorialSmoothness(float value);

  // The four timed routines (started at creation).
  engine::Routine SecondTicker();
  engine::Routine AutoTapper(bool experience);
  engine::Routine AutoPrinter();
  // The per-second work of the second ticker.
  void SecondTick();

  // The tutorial overlay's dimming image, on tutorialBG.
  engine::TutorialOverlay* TutorialOverlayImage() const;

  void Awake() override;
  void Start() override;
  void LateUpdate(float deltaTime) override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  static constexpr float TutorialSmoothnessFrom = 0.6f;
  static constexpr float TutorialSmoothnessTo = 0.02f;
  static constexpr float TutorialSmoothnessSeconds = 0.6f;
  static constexpr float AutoPrintSeconds = 300;

 private:
  static engine::Ref<GameController> instance;

  // Instantiates a window template, still inactive, under the pop-up root; nullptr (logged)
  // when the template is missing.
  engine::Node* SpawnWindow(const engine::TemplatePtr& windowTemplate, const char* path);
  engine::Node* SpawnWindow(const char* path);
  Popup* OpenWindowNode(engine::Node* window, const char* path);
  void DropDeadHighlights();
  void ParkFinger();

  engine::Subscription expTap_, moneyTap_, printerTap_;
  // Click handlers added to highlighted buttons, parallel to highlightQueue.
  std::vector<std::pair<engine::Ref<engine::Button>, engine::Event<>::HandlerId>> highlightHandlers_;
  engine::Ref<engine::Node> finger_;
};
