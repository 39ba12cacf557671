#pragma once
// The story dialog: one speaker's portrait and name, and that speaker's lines typed one after
// the other at 15 characters a second. A tap anywhere finishes the line being typed; a tap on a
// finished line goes on; after the last line the window runs its callback and closes.
#include <functional>
#include <string>
#include <vector>

#include "Data/PlotDialogData.h"
#include "UI/Popup/Popup.h"
#include "UI/Popup/WindowSetup.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Text;
}

class DialogUI : public Popup, public DialogSetup {
 public:
  static constexpr float CharactersPerSecond = 15.0f;
  static constexpr float TipBlinkSeconds = 1.0f;

  engine::Node* girlImage = nullptr;
  engine::Node* girl2Image = nullptr;
  engine::Node* motherImage = nullptr;
  engine::Node* pancakeImage = nullptr;
  engine::Text* nameText = nullptr;
  engine::Text* dialogText = nullptr;
  engine::Text* tipText = nullptr;
  // Stand on the speaker's side: the glow behind the portrait, the name tag over the box.
  engine::Node* speakerGlow = nullptr;
  engine::Node* nameTag = nullptr;

  std::function<void()> onDone;
  std::vector<std::string> lines;
  int lineIndex = 0;
  engine::TweenHandle typeTween;

  void ShowDialog(const PlotDialogData& dialog, std::function<void()> onFinished) override;
  void ShowNextLine();
  void ShowContinueTip();
  // Seconds the typewriter takes for a line.
  static float TypingSeconds(const std::string& line);

  bool TipShown() const;

  void Update(float deltaTime) override;
  void OnDestroy() override;

 private:
  // The name tag's placement on the left, as the template gives it; on the right it is mirrored.
  bool nameTagPlacementKept_ = false;
  float nameTagAnchorX_ = 0, nameTagPivotX_ = 0, nameTagX_ = 0;
};
