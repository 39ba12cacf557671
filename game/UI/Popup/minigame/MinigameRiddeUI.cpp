/*
 * Compares what is typed on a keypad with a code taken from the texts. The digit and delete keys
 * edit entry and redraw the slots from it, so entry alone decides what the player sees. Confirming
 * ends the riddle either way through FinishRiddle, while leaving sets the same flag without a
 * result. The video tip ends nothing and only shows the code as a toast.
 */
#include "UI/Popup/minigame/MinigameRiddeUI.h"

#include "Controllers/AdManager.h"
#include "Controllers/AudioController.h"
#include "Controllers/GameController.h"
#include "Data/Texts.h"
#include "engine/core/Log.h"
#include "engine/render/Utf8.h"
#include "engine/ui/Text.h"

namespace {
const bool registered = RegisterPopup<MinigameRiddeUI>("MinigameRiddeUI", [](MinigameRiddeUI& ui, engine::FieldBinder& f) {
  f.ComponentRefs("inputText", ui.inputText);
  f.NodeRef("tipObj", ui.tipObj);
  f.NodeRef("cofferObj", ui.cofferObj);
});

constexpr const char* kCodeRole = "riddle.code";
constexpr const char* kTipRole = "quiz.tip";
constexpr const char* kBlankRole = "text.blank";

void PlaySound(SfxType type) {
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(type);
}

// The characters of a UTF-8 text, one string each.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    size_t length = 1;
    engine::DecodeUtf8At(text, i, &length);
    // A length of zero would leave i where it is and the loop would never end, so at least one
    // byte is taken.
    if (length == 0) length = 1;
    out.push_back(text.substr(i, length));
    i += length;
  }
  return out;
}
}  // namespace

MinigameRiddeUI::MinigameRiddeUI() {
  // A click list calls methods without arguments, so each keypad digit has its own method that
  // passes the digit on.
  for (int digit = 0; digit <= 9; ++digit) {
    const std::string number = std::to_string(digit);
    // The digit is captured by value, because the loop's string is gone by the time the key is
    // pressed.
    DefineMethod("OnNumberClick" + number, [this, number] { OnNumberClick(number); });
  }
  DefineMethod("OnDeleteNumber", [this] { OnDeleteNumber(); });
  DefineMethod("OnConfrimNumber", [this] { OnConfrimNumber(); });
  DefineMethod("OnTip", [this] { OnTip(); });
  DefineMethod("ShowTip", [this] { ShowTip(); });
  DefineMethod("ShowCoffer", [this] { ShowCoffer(); });
  DefineMethod("Leave", [this] { Leave(); });
  DefineMethod("HideViews", [this] {
    if (tipObj) tipObj->SetActive(false);
    if (cofferObj) cofferObj->SetActive(false);
  });
}

void MinigameRiddeUI::OnEnable() {
  Popup::OnEnable();
  // A code that is already set is kept, while the entry starts empty at each enabling.
  if (code.empty()) code = Texts::Get(kCodeRole);
  entry.clear();
  RefreshInput();
}

void MinigameRiddeUI::RefreshInput() {
  const std::vector<std::string> typed = Characters(entry);
  const std::string blank = Texts::Get(kBlankRole);
  // Slots past the typed characters get the blank text, which also wipes a deleted digit: with
  // three slots and the entry 47, the third is blank.
  for (size_t i = 0; i < inputText.size(); ++i)
    if (inputText[i]) inputText[i]->text = i < typed.size() ? typed[i] : blank;
}

void MinigameRiddeUI::OnNumberClick(const std::string& number) {
  PlaySound(SfxType::click);
  // The entry holds no more characters than there are slots: what cannot be seen is not typed.
  if (engine::Utf8Length(entry) >= inputText.size()) return;
  entry += number;
  RefreshInput();
}

void MinigameRiddeUI::OnDeleteNumber() {
  PlaySound(SfxType::click);
  const size_t typed = engine::Utf8Length(entry);
  // Cuts by characters, not bytes: 473 becomes 47. One character or none leaves an empty entry, so
  // deleting from an empty one is allowed.
  entry = typed >= 2 ? engine::Utf8Prefix(entry, typed - 1) : std::string();
  RefreshInput();
}

// An empty code cannot win, or confirming an untouched keypad would match it.
void MinigameRiddeUI::OnConfrimNumber() {
  PlaySound(SfxType::click);
  // Every slot counts: the entry must be the code, nothing less and nothing more.
  FinishRiddle(!code.empty() && entry == code);
}

void MinigameRiddeUI::FinishRiddle(bool win) {
  // The first outcome stands: a second confirm, or one made while the window closes after Leave,
  // stops here.
  if (finished_) return;
  finished_ = true;
  if (GameController* controller = GameController::Instance()) controller->OpenMinigameResult(win, this);
}

void MinigameRiddeUI::Leave() {
  finished_ = true;
  Close();
}

void MinigameRiddeUI::OnTip() {
  PlaySound(SfxType::click);
  AdManager::Request(this, "riddle", [this] { OnTipRewarded(); });
}

void MinigameRiddeUI::OnTipRewarded() {
  if (GameController* controller = GameController::Instance()) controller->ShowToast(Texts::Format(kTipRole, code));
}

void MinigameRiddeUI::ShowTip() {
  PlaySound(SfxType::message);
  if (tipObj) tipObj->SetActive(true);
}

void MinigameRiddeUI::ShowCoffer() {
  PlaySound(SfxType::message);
  if (cofferObj) cofferObj->SetActive(true);
}
