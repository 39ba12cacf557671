/*
 * Shows the outcome of a minigame and, on leaving, closes that game together with itself. A loss
 * shows its panel directly, while a win starts two tweens side by side, and the end of the slide
 * calls ShowWinState.
 */
#include "UI/Popup/minigame/MinigameResultUI.h"

#include "engine/tween/Tweens.h"

namespace {
const bool registered = RegisterPopup<MinigameResultUI>("MinigameResultUI", [](MinigameResultUI& ui, engine::FieldBinder& f) {
  f.NodeRef("winObj", ui.winObj);
  f.NodeRef("loseObj", ui.loseObj);
  f.NodeRef("bgObj", ui.bgObj);
  f.NodeRef("winEffectObj", ui.winEffectObj);
  f.NodeRefs("winTexts", ui.winTexts);
});

void SetShown(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}
}  // namespace

MinigameResultUI::MinigameResultUI() { DefineMethod("Leave", [this] { Leave(); }); }

void MinigameResultUI::ShowResult(bool win, Popup* game) {
  // Held as a Ref because the game may be gone by the time Leave wants to close it.
  gameWindow = engine::Ref<Popup>(game);
  ShowWinText(game);
  if (!win) {
    SetShown(bgObj, true);
    SetShown(winEffectObj, false);
    SetShown(winObj, false);
    SetShown(loseObj, true);
    return;
  }
  SetShown(bgObj, false);
  SetShown(winEffectObj, true);
  if (!winEffectObj || winEffectObj->ChildCount() < 2) return;
  engine::Node* grow = winEffectObj->Child(0);
  engine::Node* slide = winEffectObj->Child(1);
  grow->localScale = {0, 0};
  engine::DOScale(*grow, 1.0f, EffectSeconds);
  slide->SetLocalPosition({SlideFromX, SlideFromY});
  // The tween can outlive the window; the Ref then gives null and the callback does nothing.
  engine::Ref<MinigameResultUI> self(this);
  engine::DOLocalMoveX(*slide, SlideToX, EffectSeconds).OnComplete([self] {
    if (MinigameResultUI* ui = self.Get()) ui->ShowWinState();
  });
}

void MinigameResultUI::ShowWinText(const Popup* game) {
  if (winTexts.empty()) return;
  // The first line is the fallback; a text node with the same name as the game's node replaces it.
  engine::Node* shown = winTexts.front();
  for (engine::Node* text : winTexts)
    if (game && text && text->name == game->node().name) shown = text;
  for (engine::Node* text : winTexts) SetShown(text, text == shown);
}

void MinigameResultUI::ShowWinState() {
  SetShown(bgObj, true);
  SetShown(winObj, true);
  SetShown(loseObj, false);
  SetShown(winEffectObj, false);
}

void MinigameResultUI::Leave() {
  if (Popup* game = gameWindow.Get()) game->Close();
  Close();
}
