#pragma once
// The dress-up step of the story: four questions typed in the tip line, each answered from its
// group of options, then the glove dragged onto the girl and the complete button. The girl then
// shows the chosen outfit and says one line: all four right and the glove on moves the story on
// and closes the game and the chapter list; anything else starts the game over, her line naming
// what was wrong. Once the four answers are in, the tip line says whether the gloves are still
// missing, so no video is needed to find the last step.
#include <string>
#include <vector>

#include "UI/Draggable.h"
#include "UI/Popup/Popup.h"
#include "UI/Popup/WindowSetup.h"

namespace engine {
class Text;
}

class ChooseDressUI : public Popup, public ChooseDressSetup {
 public:
  ChooseDressUI();

  static constexpr float CharactersPerSecond = 10;
  static constexpr int StoryChapter = 9;

  std::vector<std::string> tips;       // one per question, then the one after the last answer
  std::vector<std::string> questions;  // in the order asked
  engine::Text* tipText = nullptr;
  engine::Node* player = nullptr;
  engine::Node* sofa = nullptr;
  engine::Node* girl = nullptr;
  engine::Node* glove = nullptr;
  engine::Node* completeBtn = nullptr;
  engine::Node* tipBtn = nullptr;
  std::vector<engine::Node*> chooseItem;
  std::vector<engine::Node*> girlChooseItem;
  engine::Ref<Popup> parentPopup;
  int current = 0;
  bool onDglove = false;
  std::vector<bool> choose;

  void BeginChooseDress(Popup* parent) override;
  void ShowQuestion();
  void ChooseItem(bool right);
  void ShowGirl();
  void ShowTip();
  void OnTipRewarded();
  void OnDressSuccess();
  void RestartChooseDress();
  void Leave();
  // The tip line once the four answers are in: the gloves still missing, or put on.
  void ShowGloveLine();
  // What the girl says when the outfit is not right: each wrong answer and the missing gloves.
  std::string FailureLine() const;

  bool AllAnswered() const { return choose.size() == questions.size(); }

 private:
  void StartOver();
};

// The glove: it can be dragged once all four questions are answered, and is put on when dropped
// on the girl; dropped elsewhere it stays where it was let go.
class ChooseDressGlove : public Draggable {
 public:
  ChooseDressUI* chooseDressUI = nullptr;

  void TryDrop(engine::Vec2 canvasPoint);

 protected:
  bool AcceptsInput() const override { return chooseDressUI && chooseDressUI->choose.size() == 4; }
  bool IsTargetOpen(size_t) const override { return true; }
  void OnDropped(engine::Vec2 canvasPoint) override { TryDrop(canvasPoint); }
};
