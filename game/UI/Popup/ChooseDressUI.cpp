/*
 * Plays a dress-up quiz: questions are typed out one after another, the answers are collected in
 * choose, and ShowGirl judges them together with the glove. BeginChooseDress starts the round,
 * ChooseItem steps through the questions, and ChooseDressGlove sets onDglove when the glove is
 * dropped on a target. The dialog's callback then either advances the story and leaves or resets
 * the round through StartOver. The size of choose, not current, tells when the questions are over.
 */
#include "UI/Popup/ChooseDressUI.h"

#include <algorithm>

#include "Controllers/AdManager.h"
#include "Controllers/AudioController.h"
#include "Controllers/DataController.h"
#include "Controllers/GameController.h"
#include "Data/Texts.h"
#include "engine/core/Log.h"
#include "engine/render/Utf8.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace {
const bool registered = RegisterPopup<ChooseDressUI>("ChooseDressUI", [](ChooseDressUI& ui, engine::FieldBinder& f) {
  f.ComponentRef("tipText", ui.tipText);
  f.NodeRef("player", ui.player);
  f.NodeRef("sofa", ui.sofa);
  f.NodeRef("girl", ui.girl);
  f.NodeRef("glove", ui.glove);
  f.NodeRef("completeBtn", ui.completeBtn);
  f.NodeRef("tipBtn", ui.tipBtn);
  f.NodeRefs("chooseItem", ui.chooseItem);
  f.NodeRefs("girlChooseItem", ui.girlChooseItem);
});
const bool gloveRegistered =
    engine::ComponentRegistry::Register<ChooseDressGlove>("ChooseDressGlove", [](ChooseDressGlove& g, engine::FieldBinder& f) {
      f.NodeRefs("targets", g.targets);
      f.ComponentRef("chooseDressUI", g.chooseDressUI);
    });

constexpr int kQuestionCount = 4;
constexpr int kTipCount = 5;
constexpr const char* kBlankRole = "text.blank";
constexpr const char* kTipFormatRole = "dress.tipFormat";
constexpr const char* kSuccessRole = "dress.success";
constexpr const char* kFailureRole = "dress.failure";        // {0}: what was wrong
constexpr const char* kWrongAnswerPrefix = "dress.wrong";     // + question number 1 to 4
constexpr const char* kWrongGloveRole = "dress.wrongGlove";
constexpr const char* kGloveMissingRole = "dress.gloveMissing";
constexpr const char* kGloveOnRole = "dress.gloveOn";

void SetShown(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

void PlayCloth() {
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(SfxType::cloth);
}
}  // namespace

ChooseDressUI::ChooseDressUI() {
  for (int i = 1; i <= kQuestionCount; ++i) questions.push_back(Texts::Get("dress.question" + std::to_string(i)));
  for (int i = 1; i <= kTipCount; ++i) tips.push_back(Texts::Get("dress.tip" + std::to_string(i)));
  DefineMethod("ChooseRight", [this] { ChooseItem(true); });
  DefineMethod("ChooseWrong", [this] { ChooseItem(false); });
  DefineMethod("ShowGirl", [this] { ShowGirl(); });
  DefineMethod("ShowTip", [this] { ShowTip(); });
  DefineMethod("Leave", [this] { Leave(); });
}

// Keeps the parent popup so Leave can close it too. Moving the story from step 1 to 2 matters
// later, as OnDressSuccess advances only from step 2.
void ChooseDressUI::BeginChooseDress(Popup* parent) {
  parentPopup = engine::Ref<Popup>(parent);
  PlayerInfo& player = DataController::playerInfo;
  if (player.currentPlot == StoryChapter && player.currentPlotStep == 1) {
    player.currentPlotStep = 2;
    DataController::SaveAll();
  }
  StartOver();
}

// Resets the round's state and nodes, except tipBtn: ShowGirl hides that one, and
// RestartChooseDress brings it back.
void ChooseDressUI::StartOver() {
  onDglove = false;
  current = 0;
  SetShown(sofa, true);
  SetShown(player, true);
  SetShown(girl, false);
  SetShown(completeBtn, false);
  choose.clear();
  SetShown(glove, true);
  ShowQuestion();
}

// Hides all option groups and types the current question; its own group appears when the typing
// ends. A question of 25 characters at 10 per second takes 2.5 seconds.
void ChooseDressUI::ShowQuestion() {
  const std::string blank = Texts::Get(kBlankRole);
  if (tipText) tipText->text = blank;
  for (engine::Node* group : chooseItem) SetShown(group, false);
  if (current < 0 || current >= static_cast<int>(questions.size())) return;
  const std::string& question = questions[static_cast<size_t>(current)];
  // The callbacks run later, so they hold a Ref and check it in case the window is gone. The
  // question's index is copied as well, so completion shows the group of the question that was
  // typed.
  engine::Ref<ChooseDressUI> self(this);
  engine::Text* label = tipText;
  const int asked = current;
  engine::DOText(
      this, [self, label](const std::string& partial) {
        if (self.Get() && label) label->text = partial;
      },
      question, static_cast<float>(engine::Utf8Length(question)) / CharactersPerSecond, blank)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self, asked] {
        ChooseDressUI* ui = self.Get();
        if (!ui || asked >= static_cast<int>(ui->chooseItem.size())) return;
        SetShown(ui->chooseItem[static_cast<size_t>(asked)], true);
      });
}

void ChooseDressUI::ChooseItem(bool right) {
  if (AllAnswered()) return;
  choose.push_back(right);
  PlayCloth();
  // After the last answer current is not advanced: with four questions it stays at 3 while choose
  // holds 4 entries.
  if (AllAnswered()) {
    for (engine::Node* group : chooseItem) SetShown(group, false);
    SetShown(completeBtn, true);
    ShowGloveLine();
    return;
  }
  current += 1;
  ShowQuestion();
}

void ChooseDressUI::ShowGirl() {
  PlayCloth();
  SetShown(sofa, false);
  SetShown(player, false);
  SetShown(girl, true);
  SetShown(tipBtn, false);
  SetShown(completeBtn, false);
  // An index past the end of choose counts as a wrong answer, and a part the template does not
  // supply becomes null, which SetShown skips.
  auto answer = [this](size_t i) { return i < choose.size() && choose[i]; };
  auto part = [this](size_t i) { return i < girlChooseItem.size() ? girlChooseItem[i] : nullptr; };
  // Parts 0 and 1 are alternatives for the first answer, 2 and 3 for the third, and part 4 is the
  // glove. The second and fourth answers change no part but still count toward success.
  SetShown(part(0), answer(0));
  SetShown(part(1), !answer(0));
  SetShown(part(2), answer(2));
  SetShown(part(3), !answer(2));
  SetShown(part(4), onDglove);
  const bool success =
      AllAnswered() && std::all_of(choose.begin(), choose.end(), [](bool right) { return right; }) && onDglove;
  PlotDialogData line;
  line.type = PlotDialogType::girl;
  line.dialog = {success ? Texts::Get(kSuccessRole) : FailureLine()};
  GameController* controller = GameController::Instance();
  if (!controller) return;
  engine::Ref<ChooseDressUI> self(this);
  // The outcome is captured now and acted on in the dialog's callback, so the girl's line comes
  // before the window leaves or restarts.
  controller->OpenDialog(line, [self, success] {
    ChooseDressUI* ui = self.Get();
    if (!ui) return;
    if (success)
      ui->OnDressSuccess();
    else
      ui->RestartChooseDress();
  });
}

// Called both after the last answer and when the glove is put on, so the line follows onDglove.
void ChooseDressUI::ShowGloveLine() {
  if (tipText && AllAnswered()) tipText->text = Texts::Get(onDglove ? kGloveOnRole : kGloveMissingRole);
}

// Joins the texts of what was wrong and puts them into the failure line. With answers right,
// wrong, right, right and no glove, it joins dress.wrong2 and dress.wrongGlove.
std::string ChooseDressUI::FailureLine() const {
  std::string wrong;
  for (size_t i = 0; i < choose.size(); ++i)
    if (!choose[i]) wrong += Texts::Get(kWrongAnswerPrefix + std::to_string(i + 1));
  if (!onDglove) wrong += Texts::Get(kWrongGloveRole);
  return Texts::Format(kFailureRole, wrong);
}

void ChooseDressUI::ShowTip() {
  AdManager::Request(this, "dress-up", [this] { OnTipRewarded(); });
}

void ChooseDressUI::OnTipRewarded() {
  GameController* controller = GameController::Instance();
  if (!controller || tips.empty()) return;
  // Tested before current is used, since current still points at the last question then and would
  // give that question's tip instead of the final one.
  if (AllAnswered()) {
    controller->ShowToast(tips.back());
    return;
  }
  if (current >= 0 && current < static_cast<int>(tips.size()))
    controller->ShowToast(Texts::Format(kTipFormatRole, tips[static_cast<size_t>(current)]));
}

void ChooseDressUI::OnDressSuccess() {
  // Only the step this game plays moves on: a success seen from anywhere else changes nothing.
  PlayerInfo& player = DataController::playerInfo;
  if (player.currentPlot == StoryChapter && player.currentPlotStep == 2) {
    player.currentPlotStep = 3;
    DataController::SaveAll();
  } else {
    engine::Log::Info("dress-up: won at chapter " + std::to_string(player.currentPlot) + " step " +
                      std::to_string(player.currentPlotStep) + "; the story stays where it is");
  }
  Leave();
}

void ChooseDressUI::RestartChooseDress() {
  SetShown(tipBtn, true);
  StartOver();
}

void ChooseDressUI::Leave() {
  // The parent may already be gone, in which case the Ref gives null and only this window closes.
  if (Popup* parent = parentPopup.Get()) parent->Close();
  Close();
}

void ChooseDressGlove::TryDrop(engine::Vec2 canvasPoint) {
  if (FindTarget(canvasPoint) < 0) return;  // missed: the glove stays where it was let go
  // The glove goes back to its starting place before it is hidden, so a restarted round, which
  // shows it again, finds it there.
  ReturnHome();
  PlayCloth();
  if (chooseDressUI) {
    chooseDressUI->onDglove = true;
    chooseDressUI->ShowGloveLine();
  }
  node().SetActive(false);
}
