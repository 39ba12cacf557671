#pragma once
// The in-game debug console: a small pop-up button that can be shown and hidden (the game
// keeps it hidden until a hidden gesture asks for it), and a panel, opened by that button,
// that lists the most recent log lines and follows new ones while it is shown.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class Node;
class Text;

class DebugConsole : public Component {
 public:
  DebugConsole();

  Node* consoleButton = nullptr;  // its Button toggles the panel
  Node* consolePanel = nullptr;
  Text* consoleText = nullptr;
  int maxLines = 40;  // newest lines shown

  void ShowPopupButton();
  void HidePopupButton();
  bool IsPopupButtonShown() const;

  void ShowPanel();
  void HidePanel();
  void TogglePanel();
  bool IsPanelShown() const;
  // Rewrites the panel's text from the log ring.
  void Refresh();

  void Awake() override;
  void Update(float deltaTime) override;

 private:
  Subscription click_;
  size_t shownCount_ = 0;
  std::string shownLast_;
};

}  // namespace engine
