/*
 * Plays a speaker's lines one by one, with lineIndex as the position and the visible tip as the
 * sign that a line is complete. ShowDialog sets up the speaker's side and starts the first line;
 * ShowNextLine types a line and the tween's end brings up the tip. Update turns a pointer release
 * into either the end of the typing or a step to the next line. Once lineIndex passes the last
 * line, ShowNextLine runs the callback and closes the window.
 */
#include "UI/Popup/DialogUI.h"

#include "Data/GameConstants.h"
#include "Data/Texts.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerRouter.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace {
const bool registered = RegisterPopup<DialogUI>("DialogUI", [](DialogUI& ui, engine::FieldBinder& f) {
  f.NodeRef("girlImage", ui.girlImage);
  f.NodeRef("girl2Image", ui.girl2Image);
  f.NodeRef("motherImage", ui.motherImage);
  f.NodeRef("pancakeImage", ui.pancakeImage);
  f.ComponentRef("nameText", ui.nameText);
  f.ComponentRef("dialogText", ui.dialogText);
  f.ComponentRef("tipText", ui.tipText);
  f.NodeRef("speakerGlow", ui.speakerGlow);
  f.NodeRef("nameTag", ui.nameTag);
});

// Speaker names by role; girl and girl2 share one.
constexpr const char* kGirlNameRole = "dialog.name.girl";
constexpr const char* kMotherNameRole = "dialog.name.mother";
constexpr const char* kPancakeNameRole = "dialog.name.pancake";

// Characters (code points) of a UTF-8 line.
size_t CharacterCount(const std::string& text) {
  size_t count = 0;
  // UTF-8 continuation bytes begin with the bits 10, so skipping them counts a character once
  // however long it is: the two bytes C3 A9 add 1, not 2.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

void SetShown(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}
}  // namespace

// Counting characters and not bytes keeps the pace equal across languages: 30 characters take 30 /
// 15 = 2 seconds, in any script.
float DialogUI::TypingSeconds(const std::string& line) {
  return static_cast<float>(CharacterCount(line)) / CharactersPerSecond;
}

bool DialogUI::TipShown() const { return tipText && tipText->node().ActiveSelf(); }

void DialogUI::ShowDialog(const PlotDialogData& dialog, std::function<void()> onFinished) {
  onDone = std::move(onFinished);
  lineIndex = 0;
  if (tipText) SetShown(tipText->GetNode(), false);
  // A copy: callers may hand over a dialog they build on the spot.
  lines = dialog.dialog;

  // All four are hidden first, so a second dialog in the same window does not keep the previous
  // speaker's portrait.
  for (engine::Node* portrait : {girlImage, girl2Image, motherImage, pancakeImage}) SetShown(portrait, false);
  // Both stay null for a type without a case; the name text then keeps its value and the name tag
  // takes its left placement.
  engine::Node* portrait = nullptr;
  const char* nameRole = nullptr;
  switch (dialog.type) {
    case PlotDialogType::girl: portrait = girlImage, nameRole = kGirlNameRole; break;
    case PlotDialogType::mother: portrait = motherImage, nameRole = kMotherNameRole; break;
    case PlotDialogType::pancake: portrait = pancakeImage, nameRole = kPancakeNameRole; break;
    case PlotDialogType::girl2: portrait = girl2Image, nameRole = kGirlNameRole; break;
  }
  SetShown(portrait, true);
  if (nameRole && nameText) nameText->text = Texts::Get(nameRole);

  // The glow and the name tag go to the speaker's side (a speaker right of the middle stands on
  // the right).
  const bool onRight = portrait && portrait->anchoredPosition.x > 0;
  if (speakerGlow && portrait) speakerGlow->anchoredPosition.x = portrait->anchoredPosition.x;
  if (nameTag) {
    // The template's placement is read only the first time, because the lines below overwrite it;
    // reading it again after a speaker on the right would mirror the mirrored values.
    if (!nameTagPlacementKept_) {
      nameTagPlacementKept_ = true;
      nameTagAnchorX_ = nameTag->anchorMin.x;
      nameTagPivotX_ = nameTag->pivot.x;
      nameTagX_ = nameTag->anchoredPosition.x;
    }
    // Mirroring example: anchor 0.2, pivot 0 and x 30 on the left become anchor 0.8, pivot 1 and x
    // -30 on the right.
    nameTag->anchorMin.x = nameTag->anchorMax.x = onRight ? 1 - nameTagAnchorX_ : nameTagAnchorX_;
    nameTag->pivot.x = onRight ? 1 - nameTagPivotX_ : nameTagPivotX_;
    nameTag->anchoredPosition.x = onRight ? -nameTagX_ : nameTagX_;
  }

  ShowNextLine();
}

void DialogUI::ShowNextLine() {
  if (tipText) SetShown(tipText->GetNode(), false);
  // An empty dialog also ends here, on the first call: the callback runs and the window closes
  // with nothing typed.
  if (lineIndex < 0 || lineIndex >= static_cast<int>(lines.size())) {
    // Taken out first: whatever the callback opens, this window's callback has been used up.
    std::function<void()> done = std::move(onDone);
    onDone = nullptr;
    if (done) done();
    Close();
    return;
  }
  // The earlier line's tween must stop first, or it would go on writing its own text into the same
  // label.
  typeTween.Kill();
  const std::string line = lines[static_cast<size_t>(lineIndex)];
  const std::string blank = Texts::Get(GameConstants::kBlankTextRole);
  if (!dialogText) return;
  engine::Ref<DialogUI> self(this);
  engine::Text* label = dialogText;
  if (line.empty()) {
    // Nothing to type: the line is complete at once.
    label->text = line;
    ShowContinueTip();
    return;
  }
  label->text = blank;
  typeTween = engine::DOText(label, [label](const std::string& partial) { label->text = partial; }, line,
                             TypingSeconds(line), blank)
                  .SetEase(engine::Ease::Linear)
                  .OnComplete([self] {
                    if (DialogUI* ui = self.Get()) ui->ShowContinueTip();
                  });
}

void DialogUI::ShowContinueTip() {
  if (!tipText) return;
  // The blink loops without end, so an earlier one is removed before a new one starts; the colour
  // is then reset so that the fade begins from full opacity.
  engine::KillTweensOf(tipText);
  SetShown(tipText->GetNode(), true);
  tipText->color = {1, 1, 1, 1};
  engine::DOColor(*tipText, engine::Color{1, 1, 1, 0.5f}, TipBlinkSeconds).SetLoops(-1, engine::LoopType::Yoyo);
}

void DialogUI::Update(float) {
  engine::Scene* scene = GetScene();
  if (!scene || !scene->Service<engine::PointerRouter>().WasPrimaryReleasedThisFrame()) return;
  // One release does only one of the two, so finishing a line and leaving it take separate taps.
  if (TipShown()) {
    lineIndex += 1;
    ShowNextLine();
  } else if (typeTween.IsPlaying()) {
    typeTween.Complete();
  }
}

void DialogUI::OnDestroy() {
  // The typing setter holds the label as a raw pointer, so the tween is stopped before the window
  // goes.
  typeTween.Kill();
  Popup::OnDestroy();
}
