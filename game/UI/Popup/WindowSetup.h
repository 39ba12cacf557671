#pragma once
// The setup operations the game controller's launchers call on windows whose classes live
// beside the windows' own code. A window class derives from Popup and from its interface here
// and overrides the operation, e.g.
//   class DialogUI : public Popup, public DialogSetup { void ShowDialog(...) override; };
// The launcher finds the interface on the window's root; a window without it is opened all
// the same and the miss is logged.
#include <functional>

#include "Data/ChallengeData.h"
#include "Data/PlotDialogData.h"
#include "Data/PrintData.h"
#include "Data/SceneType.h"

class Popup;

class DialogSetup {
 public:
  virtual ~DialogSetup() = default;
  virtual void ShowDialog(const PlotDialogData& dialog, std::function<void()> onFinished) = 0;
};

class PlotRewardSetup {
 public:
  virtual ~PlotRewardSetup() = default;
  virtual void ShowReward(std::function<void()> onTaken) = 0;
};

class SceneUpgradeSetup {
 public:
  virtual ~SceneUpgradeSetup() = default;
  virtual void BindScenePart(SceneType type) = 0;
};

class LeaveHomeSetup {
 public:
  virtual ~LeaveHomeSetup() = default;
  virtual void StartLeaveHome(Popup* parent) = 0;
};

class FindExceptionSetup {
 public:
  virtual ~FindExceptionSetup() = default;
  // Sets the window's parentPopup.
  virtual void SetParentPopup(Popup* parent) = 0;
};

class ChooseDressSetup {
 public:
  virtual ~ChooseDressSetup() = default;
  virtual void BeginChooseDress(Popup* parent) = 0;
};

class TreatWoundSetup {
 public:
  virtual ~TreatWoundSetup() = default;
  virtual void BeginTreatWound(Popup* parent) = 0;
};

class ChallengeSetup {
 public:
  virtual ~ChallengeSetup() = default;
  virtual void SetupChallenge(const ChallengeData& challenge) = 0;
};

class MinigameResultSetup {
 public:
  virtual ~MinigameResultSetup() = default;
  virtual void ShowResult(bool win, Popup* game) = 0;
};

class PrinterPicRewardSetup {
 public:
  virtual ~PrinterPicRewardSetup() = default;
  // The finished picture's printer (a row of the printer table, which outlives the window) and
  // its finished count before the advance.
  virtual void Show(const PrintData& printer, int printedCount) = 0;
};

class OfflineEarnSetup {
 public:
  virtual ~OfflineEarnSetup() = default;
  virtual void ShowEarnings(int amount, std::function<void()> then) = 0;
};
