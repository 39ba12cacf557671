#pragma once
// A stand-in window for the launcher tests: it implements every launcher's setup operation and
// writes what happens to it, in order, into one shared log.
#include <string>
#include <vector>

#include "UI/Popup/Popup.h"
#include "UI/Popup/WindowSetup.h"

namespace servicestest {

class ProbeWindow : public Popup,
                    public DialogSetup,
                    public PlotRewardSetup,
                    public SceneUpgradeSetup,
                    public LeaveHomeSetup,
                    public FindExceptionSetup,
                    public ChooseDressSetup,
                    public TreatWoundSetup,
                    public ChallengeSetup,
                    public MinigameResultSetup,
                    public PrinterPicRewardSetup,
                    public OfflineEarnSetup {
 public:
  static std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
  }
  // Extra words of the latest setup (its arguments).
  static std::string& LastArguments() {
    static std::string text;
    return text;
  }
  // The printer row handed to the latest picture-reward setup.
  static const PrintData*& LastPrinter() {
    static const PrintData* row = nullptr;
    return row;
  }

  void Awake() override { Log().push_back("awake"); }
  void Open() override {
    Log().push_back("open");
    Popup::Open();
  }
  void ShowDialog(const PlotDialogData& dialog, std::function<void()>) override { Setup(std::to_string(dialog.dialog.size())); }
  void ShowReward(std::function<void()>) override { Setup(""); }
  void BindScenePart(SceneType type) override { Setup(std::string(EnumName(type))); }
  void StartLeaveHome(Popup* parent) override { Setup(parent ? parent->node().name : "none"); }
  void SetParentPopup(Popup* parent) override { Setup(parent ? parent->node().name : "none"); }
  void BeginChooseDress(Popup* parent) override { Setup(parent ? parent->node().name : "none"); }
  void BeginTreatWound(Popup* parent) override { Setup(parent ? parent->node().name : "none"); }
  void SetupChallenge(const ChallengeData& challenge) override { Setup(challenge.id); }
  void ShowResult(bool win, Popup* game) override { Setup(std::string(win ? "win " : "lose ") + (game ? game->node().name : "none")); }
  void Show(const PrintData& printer, int printedCount) override {
    LastPrinter() = &printer;
    Setup(printer.printerID + " " + std::to_string(printedCount));
  }
  void ShowEarnings(int amount, std::function<void()> then) override {
    Setup(std::to_string(amount));
    if (then) then();
  }

 private:
  void Setup(const std::string& arguments) {
    Log().push_back("setup");
    LastArguments() = arguments;
  }
};

// The template of a probe window, stored inactive as every window template is.
inline const char* kProbeTemplate = R"({
  "name": "Probe", "active": false, "rect": {"anchor": "stretch"},
  "components": [{"type": "ProbeWindow"}, {"type": "FaderGroup"}, {"type": "Animator", "states": "window"}]
})";

}  // namespace servicestest
