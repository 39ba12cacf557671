#pragma once
// Every window the game controller opens, described once: its template, when the window is handed
// its data (before it wakes, after it wakes but before it opens, or once it is open), how it is
// shown, and the interface through which it is set up. The launchers are one-line calls into
// GameController::Launch with one of these.
#include "UI/Popup/WindowSetup.h"

class RewardUI;

// When a launcher hands the window its data.
enum class SetupTime {
  BeforeWake,  // still inactive: the window wakes with its data in place
  AfterWake,   // active, before it opens
  AfterOpen,   // once it is open (its opening animation has started)
};

// How the window is shown.
enum class OpenStyle {
  Popup,   // the pop-up base's opening: backdrop, click sound
  Silent,  // the pop-up base's opening without backdrop or sound (the start window)
  Plain,   // only activated; not a pop-up (the mission tip)
};

// NoSetup: a window that is opened without data.
struct NoSetup {};

struct WindowDescription {
  const char* path;
  SetupTime setup;
  OpenStyle open;
  // Loaded when the controller is created and kept for its lifetime (windows opened often, or
  // whose loading must not wait for the moment they are needed).
  bool keptLoaded;
  // Shown above the tutorial's dim (under the controller's tip root), not among the pop-ups.
  bool overTutorial = false;
};

// A description that also names the window's setup interface, so a launcher's setup call is
// checked against it.
template <typename Setup>
struct WindowKind : WindowDescription {
  using SetupInterface = Setup;
};

namespace windows {
inline constexpr WindowKind<NoSetup> Toast{{"windows/Toast", SetupTime::AfterWake, OpenStyle::Plain, true}};
// The same toast above every window (under the tip root): for a warning that the windows opened
// at the start must not hide. Its template is the toast's, loaded with it.
inline constexpr WindowKind<NoSetup> Notice{{"windows/Toast", SetupTime::AfterWake, OpenStyle::Plain, true, true}};
inline constexpr WindowKind<RewardUI> Reward{{"windows/RewardUI", SetupTime::BeforeWake, OpenStyle::Popup, true}};
inline constexpr WindowKind<DialogSetup> Dialog{{"windows/DialogUI", SetupTime::AfterOpen, OpenStyle::Popup, true}};
inline constexpr WindowKind<SceneUpgradeSetup> SceneUpgrade{{"windows/SceneUpgradeUI", SetupTime::BeforeWake,
                                                            OpenStyle::Popup, true}};
inline constexpr WindowKind<PlotRewardSetup> PlotReward{{"windows/PlotRewardUI", SetupTime::AfterOpen, OpenStyle::Popup,
                                                        true}};
inline constexpr WindowKind<NoSetup> MissionTip{{"windows/MissionTipUI", SetupTime::AfterWake, OpenStyle::Plain, true,
                                                 true}};
inline constexpr WindowKind<LeaveHomeSetup> LeaveHome{{"windows/LeaveHomeUI", SetupTime::AfterOpen, OpenStyle::Popup,
                                                      true}};
inline constexpr WindowKind<FindExceptionSetup> FindException{{"windows/FindExceptionUI", SetupTime::AfterOpen,
                                                              OpenStyle::Popup, true}};
inline constexpr WindowKind<ChallengeSetup> Challenge{{"windows/ChallengeUI", SetupTime::BeforeWake, OpenStyle::Popup,
                                                      true}};
inline constexpr WindowKind<OfflineEarnSetup> OfflineEarn{{"windows/OfflineEarnUI", SetupTime::AfterWake,
                                                          OpenStyle::Popup, true}};
inline constexpr WindowKind<NoSetup> Start{{"windows/GameUI", SetupTime::AfterWake, OpenStyle::Silent, false}};
inline constexpr WindowKind<ChooseDressSetup> ChooseDress{{"windows/ChooseDressUI", SetupTime::AfterOpen,
                                                          OpenStyle::Popup, false}};
inline constexpr WindowKind<TreatWoundSetup> TreatWound{{"windows/TreatWoundUI", SetupTime::AfterOpen, OpenStyle::Popup,
                                                        false}};
inline constexpr WindowKind<MinigameResultSetup> MinigameResult{{"windows/MinigameResultUI", SetupTime::BeforeWake,
                                                                OpenStyle::Popup, false}};
inline constexpr WindowKind<NoSetup> NewPrinter{{"windows/AIPrinterNewPrinterUI", SetupTime::AfterWake,
                                                OpenStyle::Popup, false}};
inline constexpr WindowKind<PrinterPicRewardSetup> PrinterPicReward{{"windows/AIPrinterPicRewardUI",
                                                                    SetupTime::BeforeWake, OpenStyle::Popup, false}};

// Every window of the table, for the controller's start-up loading and the template checks.
inline constexpr const WindowDescription* All[] = {&Toast,         &Reward,      &Dialog,     &SceneUpgrade,
                                                   &PlotReward,    &MissionTip,  &LeaveHome,  &FindException,
                                                   &Challenge,     &OfflineEarn, &Start,      &ChooseDress,
                                                   &TreatWound,    &MinigameResult, &NewPrinter, &PrinterPicReward};
}  // namespace windows
