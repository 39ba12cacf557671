/*
 * Runs a timed game in which tools are dropped on a wound in a fixed order. Awake starts the
 * countdown and reads the tools, OnEnable deals the cards and draws the current step, and each
 * counted drop enters NextTreatStep, which advances current and lets ShowTreatStep change the
 * scene. The last tool's animation or the countdown leads to FinishTreatWound, which says a
 * closing line and then closes the window. Two flags are shared by all of this: timerPaused holds
 * the clock during videos and at the end, and finished_ makes later drops, videos and endings do
 * nothing.
 */
#include "UI/Popup/TreatWoundUI.h"

#include <algorithm>

#include "Controllers/AdManager.h"
#include "Controllers/AudioController.h"
#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Data/Texts.h"
#include "UI/Countdown.h"
#include "UI/TreatWoundItem.h"
#include "engine/core/Log.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
const bool registered = RegisterPopup<TreatWoundUI>("TreatWoundUI", [](TreatWoundUI& ui, engine::FieldBinder& f) {
  f.Json("tools", ui.toolEntries);
  f.ComponentRef("timerText", ui.timerText);
  f.ComponentRef("needText", ui.needText);
  f.NodeRef("toolsContent", ui.toolsContent);
  f.NodeRef("wound00", ui.wound00);
  f.NodeRef("wound01", ui.wound01);
  f.NodeRef("changqunObj", ui.changqunObj);
  f.NodeRef("yangqizhaoObj", ui.yangqizhaoObj);
  f.NodeRef("shuyedaiObj", ui.shuyedaiObj);
  f.NodeRef("baozhaObj", ui.baozhaObj);
  f.NodeRef("tangshanggaoObj", ui.tangshanggaoObj);
  f.NodeRef("shangkouObj", ui.shangkouObj);
  f.NodeRef("shangkou1Obj", ui.shangkou1Obj);
  f.NodeRef("shangkou2Obj", ui.shangkou2Obj);
  f.NodeRef("shangkou3Obj", ui.shangkou3Obj);
  f.NodeRef("penObj", ui.penObj);
  f.NodeRef("piObj", ui.piObj);
  f.NodeRef("newpiObj", ui.newpiObj);
  f.NodeRef("jiujingObj", ui.jiujingObj);
  f.NodeRef("qupiqiObj", ui.qupiqiObj);
  f.NodeRef("youshabuObj", ui.youshabuObj);
  f.NodeRef("yanshuiObj", ui.yanshuiObj);
  f.NodeRef("kuochuanggongjuObj", ui.kuochuanggongjuObj);
  f.NodeRef("chongxixiaoduObj", ui.chongxixiaoduObj);
  f.NodeRef("zhenxianObj", ui.zhenxianObj);
  f.NodeRef("fengzhenObj", ui.fengzhenObj);
  f.NodeRef("baozha1Obj", ui.baozha1Obj);
  // The loop below indexes an array, so any other value is reported and the check stops here.
  if (!ui.toolEntries.is_array()) {
    f.Fail("tools", "expected a list of tools");
    return;
  }
  for (size_t i = 0; i < ui.toolEntries.size(); ++i) {
    const nlohmann::json& entry = ui.toolEntries[i];
    // The entry is const, and operator[] on a const JSON object requires the key to exist, so each
    // contains test has to come before its lookup. The types matter as well: ReadTools uses
    // value(), which throws on a non-object entry or a value of the wrong type.
    const bool wellFormed = entry.is_object() && entry.contains("index") && entry["index"].is_number_integer() &&
                            entry.contains("id") && entry["id"].is_string() && entry.contains("target") &&
                            entry["target"].is_string();
    if (!wellFormed)
      f.Fail("tools", "entry " + std::to_string(i) +
                          " needs \"index\" (a whole number), \"id\" (text) and \"target\" (a node path)");
  }
});

constexpr const char* kTemplateFile = "assets/windows/TreatWoundUI.json";
constexpr const char* kTipRolePrefix = "treatwound.tip.";    // + step
constexpr const char* kNeedRolePrefix = "treatwound.need.";  // + step
constexpr const char* kToolRolePrefix = "treatwound.tool.";  // + tool id: the card's label
constexpr const char* kCountdownRole = "treatwound.countdown";  // {0} seconds
constexpr const char* kTipFormatRole = "treatwound.tipFormat";  // {0} the tip
constexpr const char* kPatientLineRole = "treatwound.line.patient";  // once she is on the drip
constexpr const char* kBandagedLineRole = "treatwound.line.bandaged";  // once the burn is bandaged
constexpr const char* kSuccessRole = "treatwound.success";
constexpr const char* kFailureRole = "treatwound.failure";

const engine::Color kClear{1, 1, 1, 0};
const engine::Color kOpaque{1, 1, 1, 1};

void SetShown(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

engine::Image* ImageOf(engine::Node* node) { return node ? node->GetComponent<engine::Image>() : nullptr; }

// The object shows, fades out over a step and is gone.
void ShowAndFadeOut(engine::Node* node) {
  SetShown(node, true);
  engine::Image* image = ImageOf(node);
  // Without an Image there is nothing to fade, and the node stays shown.
  if (!image) return;
  engine::Ref<engine::Node> held(node);
  engine::DOColor(*image, kClear, TreatWoundUI::StepSeconds).SetEase(engine::Ease::Linear).OnComplete([held] {
    SetShown(held.Get(), false);
  });
}

// The object shows from nothing over a step.
void FadeIn(engine::Node* node) {
  SetShown(node, true);
  engine::Image* image = ImageOf(node);
  if (!image) return;
  // Starts from clear whatever colour the image had, so the fade always runs its full range. A
  // node without an Image has simply appeared by now.
  image->color = kClear;
  engine::DOColor(*image, kOpaque, TreatWoundUI::StepSeconds).SetEase(engine::Ease::Linear);
}

// A tool at work: it shows and shakes over a step, then is put away and `then` runs.
void ShakeTool(engine::Node* node, std::function<void()> then) {
  // A missing tool node skips the animation but not what follows it; at the last step that keeps
  // the win reachable.
  if (!node) {
    if (then) then();
    return;
  }
  node->SetActive(true);
  engine::Ref<engine::Node> held(node);
  engine::DOShakeRotation(*node, TreatWoundUI::StepSeconds, 40, 10, 90, true, engine::ShakeRandomness::Harmonic)
      .SetEase(engine::Ease::Linear)
      .OnComplete([held, then] {
        engine::Node* tool = held.Get();
        // If the tool was destroyed while shaking, the sequence ends here and the follow-up does
        // not run.
        if (!tool) return;
        engine::KillTweensOf(tool);
        tool->SetActive(false);
        if (then) then();
      });
}
}  // namespace

TreatWoundUI::TreatWoundUI() {
  DefineMethod("OnAddTimerClick", [this] { OnAddTimerClick(); });
  DefineMethod("OnTip", [this] { OnTip(); });
  DefineMethod("Leave", [this] { Leave(); });
}

// Prepares what OnEnable needs, the card template and the tool list, so it has to run first. A
// template that fails to load is logged, and the shelf then stays empty.
void TreatWoundUI::Awake() {
  StartRoutine(CountdownLoop());
  engine::TemplateLibrary& library = engine::TemplateLibrary::Default();
  toolItemTemplate = library.Load(ItemTemplatePath);
  if (!toolItemTemplate)
    engine::Log::Error(std::string("treat the wound: the tool card ") + ItemTemplatePath + " could not be loaded");
  tips.clear();
  // One tip per step, so the step number is also the index OnTipRewarded uses.
  for (int step = 0; step < StepCount; ++step) tips.push_back(Texts::Get(kTipRolePrefix + std::to_string(step)));
  ReadTools();
}

void TreatWoundUI::ReadTools() {
  tools.clear();
  for (const nlohmann::json& entry : toolEntries) {
    TreatWoundTool tool;
    tool.index = entry.value("index", -1);
    tool.id = entry.value("id", "");
    tool.name = Texts::Get(kToolRolePrefix + tool.id);
    const std::string path = entry.value("target", "");
    // A target is looked up as a path first. A bare name without a slash gets a second try among
    // all descendants: "hand" may lie at any depth, while "arm/hand" has to match as a path.
    tool.target = path.empty() ? nullptr : node().Find(path);
    if (!tool.target && !path.empty() && path.find('/') == std::string::npos) tool.target = node().FindDescendant(path);
    if (!tool.target)
      engine::Log::Error(std::string(kTemplateFile) + ": TreatWoundUI.tools: the target \"" + path + "\" of tool \"" +
                         tool.id + "\" is no node of the window");
    // A tool whose target was not found is kept with a null target, so its card still appears on
    // the shelf.
    tools.push_back(std::move(tool));
  }
}

void TreatWoundUI::OnEnable() {
  BuildToolShelf();
  ShowTreatStep();
}

// Stores the opener and returns to step 0 without drawing it; drawing is left to OnEnable and
// NextTreatStep. At the right chapter the story moves from step 1 to 2, the step a win needs to
// move it on to 3. Reopening at step 2 changes nothing in the story.
void TreatWoundUI::BeginTreatWound(Popup* parent) {
  PlayerInfo& player = DataController::playerInfo;
  if (player.currentPlot == Chapter && player.currentPlotStep == 1) {
    player.currentPlotStep = 2;
    DataController::SaveAll();
  }
  parentPopup = engine::Ref<Popup>(parent);
  current = 0;
}

// Runs on every enable. The old cards are destroyed before new ones are dealt, so reopening does
// not double the shelf, and the shuffle keeps the card order from matching the step order.
// Shuffling tools itself is harmless to the game, since each tool carries its own step in index.
void TreatWoundUI::BuildToolShelf() {
  if (!toolsContent) return;
  for (engine::Node* card : toolsContent->Children()) card->Destroy();
  Shuffle(tools);
  if (!toolItemTemplate) return;
  engine::TemplateLibrary& library = engine::TemplateLibrary::Default();
  for (const TreatWoundTool& tool : tools) {
    engine::Node* card = library.Instantiate(toolItemTemplate, toolsContent);
    auto* item = card ? card->GetComponent<TreatWoundItem>() : nullptr;
    if (!item) {
      engine::Log::Error(std::string("treat the wound: ") + ItemTemplatePath + " has no TreatWoundItem");
      if (card) card->Destroy();
      continue;
    }
    item->BindTool(tool, this);
  }
}

void TreatWoundUI::NextTreatStep() {
  // Once the game has ended, no drop counts any more.
  if (finished_) return;
  current += 1;
  // The last right drop is made in time: the clock stops as it lands, not when its animation
  // ends, so time running out during the last tool's work cannot turn the success into a loss.
  if (current >= LastStep) timerPaused = true;
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(SfxType::cloth);
  ShowTreatStep();
}

void TreatWoundUI::ShowTreatStep() {
  engine::Ref<TreatWoundUI> self(this);
  // Only steps 0 to StepCount - 1 have a text; outside that range the old one stays.
  if (needText && current >= 0 && current < StepCount)
    needText->text = Texts::Get(kNeedRolePrefix + std::to_string(current));
  // Each case changes only what differs from the step before and relies on the nodes earlier steps
  // left shown or hidden, so steps cannot be skipped or reordered on their own. Case 0 is the
  // opening scene; case 3, for example, is the scene after the third counted drop.
  switch (current) {
    case 0:
      SetShown(wound00, true);
      SetShown(wound01, false);
      SetShown(changqunObj, true);
      SetShown(shuyedaiObj, false);
      SetShown(yangqizhaoObj, false);
      SetShown(baozhaObj, false);
      SetShown(tangshanggaoObj, false);
      break;
    case 1:
      SetShown(changqunObj, false);
      break;
    case 2:
      SetShown(yangqizhaoObj, true);
      break;
    case 3:
      SetShown(shuyedaiObj, true);
      // The close-up is set up in the line's follow-up, so the view changes after the line and not
      // under it. The Ref covers a window that is gone by then.
      SayLine(kPatientLineRole, [self] {
        if (TreatWoundUI* ui = self.Get()) ui->ResetWoundVisuals();
      });
      break;
    case 4:
      ShowAndFadeOut(jiujingObj);
      break;
    case 5: {
      SetShown(qupiqiObj, true);
      if (engine::Image* image = ImageOf(qupiqiObj)) {
        // The image fills from 0 to 1 over the same time as the blade's slide below, so the two
        // move together.
        image->fillAmount = 0;
        engine::DOFillAmount(*image, 1.0f, StepSeconds).SetEase(engine::Ease::Linear);
      }
      // The blade is the first child of qupiqiObj, so the child order in the template matters.
      // Without it the step ends here, and penObj and piObj, shown when the slide completes, stay
      // hidden.
      engine::Node* blade = qupiqiObj ? qupiqiObj->Child(0) : nullptr;
      if (!blade) break;
      blade->SetActive(true);
      blade->SetLocalPosition({BladeStartX, BladeStartY});
      engine::DOLocalMoveY(*blade, BladeEndY, StepSeconds).SetEase(engine::Ease::Linear).OnComplete([self] {
        TreatWoundUI* ui = self.Get();
        if (!ui) return;
        if (engine::Node* moved = ui->qupiqiObj ? ui->qupiqiObj->Child(0) : nullptr) moved->SetActive(false);
        SetShown(ui->penObj, true);
        SetShown(ui->piObj, true);
      });
      break;
    }
    case 6:
      SetShown(youshabuObj, true);
      break;
    case 7:
      SetShown(piObj, false);
      SetShown(newpiObj, true);
      break;
    case 8:
      SetShown(shangkouObj, false);
      SetShown(shangkou1Obj, true);
      ShowAndFadeOut(yanshuiObj);
      break;
    case 9:
      // Tool and result run side by side: the shake and the fade both last StepSeconds. Step 12
      // works the same way.
      ShakeTool(kuochuanggongjuObj, nullptr);
      FadeIn(shangkou2Obj);
      break;
    case 10:
      ShowAndFadeOut(chongxixiaoduObj);
      break;
    case 11:
      SetShown(shangkou3Obj, true);
      // Hides what the end of step 5 brought in.
      SetShown(penObj, false);
      break;
    case 12:
      ShakeTool(zhenxianObj, nullptr);
      FadeIn(fengzhenObj);
      break;
    case 13:
      SetShown(baozhaObj, true);
      SetShown(baozha1Obj, true);
      // After the line the view returns from wound01 to wound00, undoing the switch made by
      // ResetWoundVisuals after step 3.
      SayLine(kBandagedLineRole, [self] {
        TreatWoundUI* ui = self.Get();
        if (!ui) return;
        SetShown(ui->wound00, true);
        SetShown(ui->wound01, false);
      });
      break;
    case LastStep:
      // The win is declared when the shake ends, not when the tool lands. The clock was already
      // stopped by NextTreatStep, so the wait costs the player nothing.
      ShakeTool(tangshanggaoObj, [self] {
        if (TreatWoundUI* ui = self.Get()) ui->FinishTreatWound(true);
      });
      break;
    default:
      break;
  }
}

// Switches from wound00 to wound01 and hides the nodes that steps 4 to 13 bring in, leaving
// shangkouObj as the starting state. A new node used by those steps has to join this list, or it
// may be visible too early.
void TreatWoundUI::ResetWoundVisuals() {
  SetShown(wound00, false);
  SetShown(wound01, true);
  SetShown(shangkouObj, true);
  for (engine::Node* node : {shangkou1Obj, shangkou2Obj, shangkou3Obj, penObj, piObj, newpiObj, jiujingObj, qupiqiObj,
                             youshabuObj, yanshuiObj, kuochuanggongjuObj, chongxixiaoduObj, zhenxianObj, fengzhenObj,
                             baozha1Obj})
    SetShown(node, false);
}

// Shows one line of dialog and hands over what should follow it. The callback is passed as a copy,
// not moved, because the fallback below still needs it when OpenDialog returns false.
void TreatWoundUI::SayLine(const char* role, std::function<void()> then) {
  PlotDialogData line;
  line.type = PlotDialogType::girl;
  line.dialog = {Texts::Get(role)};
  GameController* controller = GameController::Instance();
  // Without a dialog the game still goes on: what follows the line runs at once.
  if (!controller || !controller->OpenDialog(line, then)) {
    engine::Log::Error(std::string("treat the wound: the line ") + role + " could not be shown");
    if (then) then();
  }
}

void TreatWoundUI::ShowTime() {
  // Clamped so the display never shows a negative number of seconds.
  if (timerText) timerText->text = Texts::Format(kCountdownRole, std::max(timeLeft, 0));
}

// Shows the time through ShowTime and, on running out, reports a loss; FinishTreatWound ignores
// that if the game has already ended.
engine::Routine TreatWoundUI::CountdownLoop() {
  return PausableCountdown(timeLeft, timerPaused, StartSeconds, [this] { ShowTime(); },
                           [this] { FinishTreatWound(false); });
}

void TreatWoundUI::FinishTreatWound(bool win) {
  timerPaused = true;
  // The game has one ending: whatever arrives after the first (the countdown running out while
  // the last tool is still at work, or the other way round) changes nothing.
  if (finished_) return;
  // Set before the closing line is opened, so drops, videos and Leave are already refused while it
  // is on screen and the window closes through the callback below.
  finished_ = true;
  engine::Ref<TreatWoundUI> self(this);
  SayLine(win ? kSuccessRole : kFailureRole, [self, win] {
    TreatWoundUI* ui = self.Get();
    if (!ui) return;
    if (win) {
      PlayerInfo& player = DataController::playerInfo;
      // Only a win at this exact point moves the story. A loss leaves the story at step 2 and the
      // parent open, so a later win can still advance it.
      if (player.currentPlot == Chapter && player.currentPlotStep == 2) {
        player.currentPlotStep = 3;
        DataController::SaveAll();
      } else {
        engine::Log::Info("treat the wound: won at chapter " + std::to_string(player.currentPlot) + " step " +
                          std::to_string(player.currentPlotStep) + "; the story stays where it is");
      }
      if (Popup* parent = ui->parentPopup.Get()) parent->Close();
    }
    ui->Close();
  });
}

// Shared by the extra-time and tip buttons, which differ only in the member function called on a
// reward. The clock stands still from the request on, and each outcome has to release it: the
// reward handlers and OnVideoNotRewarded call ResumeCountdown, and a request that returns false
// does so right here.
void TreatWoundUI::AskForVideo(void (TreatWoundUI::*onReward)()) {
  if (finished_) return;
  timerPaused = true;
  // The code runs only while this window lives.
  if (!AdManager::Request(this, "treat the wound", [this, onReward] { (this->*onReward)(); },
                          [this] { OnVideoNotRewarded(); }))
    ResumeCountdown();
}

void TreatWoundUI::OnAddTimerClick() { AskForVideo(&TreatWoundUI::OnAddTimeRewarded); }

void TreatWoundUI::OnTip() { AskForVideo(&TreatWoundUI::OnTipRewarded); }

void TreatWoundUI::Leave() {
  if (finished_) return;
  // Ended here: the clock cannot run out during the closing animation and tell a failure.
  finished_ = true;
  timerPaused = true;
  Close();
}

void TreatWoundUI::ResumeCountdown() {
  // Both conditions are needed: a video answered after the ending, or after the last drop while
  // its tool is still shaking, must not start the clock again.
  if (!finished_ && current < LastStep) timerPaused = false;
}

void TreatWoundUI::OnAddTimeRewarded() {
  // After the ending the countdown stays stopped and there is nothing to add time to.
  if (finished_) return;
  ResumeCountdown();
  // The time is added to whatever is left, with no upper limit, and shown at once instead of at
  // the next tick.
  timeLeft += AddedSeconds;
  ShowTime();
}

void TreatWoundUI::OnTipRewarded() {
  ResumeCountdown();
  // The clock is released before this check, so a step without a tip costs only the toast and
  // never leaves the countdown paused.
  if (current < 0 || current >= static_cast<int>(tips.size())) return;
  if (GameController* controller = GameController::Instance())
    controller->ShowToast(Texts::Format(kTipFormatRole, tips[static_cast<size_t>(current)]));
}

void TreatWoundUI::OnVideoNotRewarded() { ResumeCountdown(); }
