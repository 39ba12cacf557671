#pragma once
// The picture printer in the main scene: three printers (the second with a name of four Chinese
// characters), texts that show what was filled in, and helpers to open the printer screen as its
// button does, tap the pad, watch videos and close reward windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/GameConstants.h"
#include "ServicesTestSupport.h"
#include "UI/Popup/AIPrinterItem.h"
#include "UI/Popup/AIPrinterNewPrinterUI.h"
#include "UI/Popup/AIPrinterPicRewardUI.h"
#include "UI/Popup/AIPrinterUI.h"
#include "UI/Popup/RewardUI.h"
#include "engine/template/WindowOpener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace printertest {

inline const char* kPrinterTexts = R"({
  "printer.pig.notFull": "not full", "printer.pig.normalName": "pig {0}", "printer.pig.videoName": "pig video {0}",
  "printer.autoTimer": "{0}:{1}", "printer.row.count": "{0} of {1}", "printer.row.inUse": "in use",
  "printer.row.available": "available", "printer.row.finished": "finished", "printer.row.unlockHint": "finish {0}",
  "printer.reward.prefix": "+"
})";

// printerA: 2 pictures of 3 x 3; printerB "美食印机": 1 picture of 3 x 3; printerC (the last):
// 1 picture of 4 x 4. Each pays 10 taps (100 money at the stall's first level).
inline GameSettings PrinterSettings() {
  GameSettings s = testsupport::SmallSettings();
  s.printData = {{"printerA", "A", 2, 3, 45, 10}, {"printerB", "美食印机", 1, 3, 30, 10}, {"printerC", "C", 1, 4, 20, 10}};
  return s;
}

class PrinterWindowTest : public servicestest::MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    Texts::LoadFiles({{"test.json", servicestest::kTestTexts}, {"printer.json", kPrinterTexts}});
    GameSettings::SetActive(PrinterSettings());
    UseStandInStartWindow();
  }

  const PrintData& Printer(size_t index) const { return GameSettings::Active().printData[index]; }
  // The saved printer record and counters a start loads.
  void SavePrinting(int printerIndex, int pigClick = 0, float autoSeconds = 0) {
    AIPrintInfo info;
    info.printerIndex = printerIndex;
    info.pigClick = pigClick;
    info.curAutoPrinterTime = autoSeconds;
    DataController::Save(std::string(GameConstants::kPrintInfoKey), info);
  }
  AIPrintInfo SavedPrinting() const {
    return DataController::Load(std::string(GameConstants::kPrintInfoKey), AIPrintInfo{});
  }
  void Start() {
    StartGame();
    Run(1.0f);  // the advert service starts and loads its first video
  }

  // Opens the printer screen the way its button on the main screen does.
  AIPrinterUI* OpenPrinter() {
    engine::Node* holder = PopupRoot()->CreateChild("printerButton");
    auto* opener = holder->AddComponent<engine::WindowOpener>();
    opener->templatePath = "windows/AIPrinterUI";
    engine::Node* window = opener->OpenWindow();
    Frame();
    screen = window ? window->GetComponent<AIPrinterUI>() : nullptr;
    return screen;
  }
  engine::Node* Screen(const std::string& path) const { return screen->node().Find(path); }
  engine::Node* Pad() const { return screen->node().FindDescendant("printerPad"); }
  void TapPad() {
    ASSERT_TRUE(Pointer().Tap(Pad()));
    Frame();
  }
  float CellAlpha(size_t i) const { return screen->CoverCells().at(i)->color.a; }
  engine::Vec2 PicturePosition() const { return screen->pic->node().LocalPosition(); }
  engine::Vec2 HeadPosition() const { return screen->printer->LocalPosition(); }

  template <typename Window>
  std::vector<Window*> Open() const {
    std::vector<Window*> out;
    for (engine::Node* child : PopupRoot()->Children())
      if (auto* window = child->GetComponent<Window>())
        if (!child->IsDestroying() && !window->IsClosing()) out.push_back(window);
    return out;
  }
  template <typename Window>
  Window* OnlyOpen() const {
    auto windows = Open<Window>();
    return windows.size() == 1 ? windows.front() : nullptr;
  }
  // A video watched to its end (load, play, reward).
  void WatchVideo() { Run(services.simulatedVideo.loadSeconds + services.simulatedVideo.videoSeconds + 1.0f); }
  // Closes every reward window on screen with one press anywhere, half a second after it opened.
  void CloseRewardWindows() {
    Run(0.6f);
    Pointer().Press(engine::MousePointerId, {360, 640});
    Pointer().Release(engine::MousePointerId, {360, 640});
    Frame();
    Run(0.6f);
  }
  AIPrinterItem* Row(int index) const {
    return screen->node().Find("printerPanel/panel/rows/row" + std::to_string(index))->GetComponent<AIPrinterItem>();
  }

  AIPrinterUI* screen = nullptr;
};

}  // namespace printertest
