#pragma once
// The treat-wound game of chapter 13: the girl's burn is treated in fifteen steps, each by
// dragging the right tool card from a shuffled shelf (or a piece lying in the scene) onto its
// place. Every accepted drop plays its step's animation; the last one ends the game as a
// success, a two-minute countdown running out ends it as a failure, and either way a line of
// the girl's tells the outcome before the game closes. A video adds two minutes, another tells
// what to do next; the countdown stands while a video is asked for and goes on when it ends,
// rewarded or not.
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "UI/Popup/Popup.h"
#include "UI/Popup/TreatWoundTool.h"
#include "UI/Popup/WindowSetup.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/template/Template.h"

namespace engine {
class Text;
}

class TreatWoundUI : public Popup, public TreatWoundSetup {
 public:
  TreatWoundUI();

  static constexpr int Chapter = 13;
  static constexpr int StepCount = 15;  // steps 0 to 14; the drop at step 13 leads to the last one
  static constexpr int LastStep = StepCount - 1;
  static constexpr int StartSeconds = 120;
  static constexpr int AddedSeconds = 120;
  static constexpr float StepSeconds = 2.0f;  // every step animation
  // The tool card, instantiated once per tool under toolsContent.
  static constexpr const char* ItemTemplatePath = "widgets/TreatWoundItem";
  // A tool's icon: this prefix and the tool's id.
  static constexpr const char* IconPrefix = "treatwound/tool_";
  // The qupiqiObj blade's path: from this local point down to BladeEndY.
  static constexpr float BladeStartX = -126, BladeStartY = 170, BladeEndY = 16;

  std::vector<TreatWoundTool> tools;  // the shelf, reordered in place by each shuffle
  std::vector<std::string> tips;      // tip n tells what to do at step n
  engine::Text* timerText = nullptr;
  // What the wound needs now, in the girl's words: the screen's own lead through the fifteen
  // steps (the tip video names the tool itself).
  engine::Text* needText = nullptr;
  engine::Node* toolsContent = nullptr;
  engine::Node* wound00 = nullptr;  // the girl on the ward bed
  engine::Node* wound01 = nullptr;  // the burn seen close up
  engine::Node* changqunObj = nullptr;
  engine::Node* yangqizhaoObj = nullptr;
  engine::Node* shuyedaiObj = nullptr;
  engine::Node* baozhaObj = nullptr;
  engine::Node* tangshanggaoObj = nullptr;
  engine::Node* shangkouObj = nullptr;
  engine::Node* shangkou1Obj = nullptr;
  engine::Node* shangkou2Obj = nullptr;
  engine::Node* shangkou3Obj = nullptr;
  engine::Node* penObj = nullptr;
  engine::Node* piObj = nullptr;
  engine::Node* newpiObj = nullptr;
  engine::Node* jiujingObj = nullptr;
  engine::Node* qupiqiObj = nullptr;
  engine::Node* youshabuObj = nullptr;
  engine::Node* yanshuiObj = nullptr;
  engine::Node* kuochuanggongjuObj = nullptr;
  engine::Node* chongxixiaoduObj = nullptr;
  engine::Node* zhenxianObj = nullptr;
  engine::Node* fengzhenObj = nullptr;
  engine::Node* baozha1Obj = nullptr;
  int current = 0;

  // The tools as the template writes them: [{"index", "id", "target": node path}, ...].
  nlohmann::json toolEntries = nlohmann::json::array();

  void BeginTreatWound(Popup* parent) override;
  // A card or a scene piece was dropped on its place at the current step.
  void NextTreatStep();
  void OnAddTimerClick();
  void OnTip();
  // The close button: the game ends unplayed and closes alone; the chapter list under it stays
  // open, so its go button starts a new attempt. Nothing is saved.
  void Leave();

  engine::Routine CountdownLoop();
  void BuildToolShelf();
  void ShowTreatStep();
  void ResetWoundVisuals();
  void FinishTreatWound(bool win);
  void OnAddTimeRewarded();
  void OnTipRewarded();

  // Fisher-Yates from the end of the list, with a generator seeded afresh each time.
  template <typename T>
  static void Shuffle(std::vector<T>& list) {
    std::mt19937 random(std::random_device{}());
    size_t n = list.size();
    while (n > 1) {
      const size_t k = std::uniform_int_distribution<size_t>(0, n - 1)(random);
      n -= 1;
      std::swap(list[k], list[n]);
    }
  }

  bool TimerPaused() const { return timerPaused; }
  Popup* ParentPopup() const { return parentPopup.Get(); }

  void Awake() override;
  void OnEnable() override;

 private:
  void ShowTime();
  void ReadTools();
  // A video ended without its reward: the countdown goes on.
  void OnVideoNotRewarded();
  // The countdown goes on after a video, unless the game has ended or its last tool is at work.
  void ResumeCountdown();
  void AskForVideo(void (TreatWoundUI::*onReward)());
  // The line of the girl's, then `then` once it has been read (at once when no dialog opens).
  void SayLine(const char* role, std::function<void()> then);

  engine::TemplatePtr toolItemTemplate;
  engine::Ref<Popup> parentPopup;
  int timeLeft = 0;
  bool timerPaused = false;
  bool finished_ = false;
};
