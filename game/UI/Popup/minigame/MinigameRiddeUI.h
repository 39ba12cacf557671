#pragma once
// The riddle: a safe whose three-character code the player works out from a riddle, types on a
// keypad and confirms once. A hint view and a note inside the coffer help; a video shows the code.
#include <string>
#include <vector>

#include "UI/Popup/Popup.h"

namespace engine {
class Text;
}

class MinigameRiddeUI : public Popup {
 public:
  MinigameRiddeUI();

  std::string code;
  std::string entry;
  std::vector<engine::Text*> inputText;
  engine::Node* tipObj = nullptr;
  engine::Node* cofferObj = nullptr;

  void OnNumberClick(const std::string& number);
  void OnDeleteNumber();
  void OnConfrimNumber();
  void OnTip();
  void ShowTip();
  void ShowCoffer();
  void RefreshInput();
  void FinishRiddle(bool win);
  void OnTipRewarded();
  // The close button: the riddle ends unanswered, with no result window.
  void Leave();

  void OnEnable() override;

 private:
  bool finished_ = false;
};
