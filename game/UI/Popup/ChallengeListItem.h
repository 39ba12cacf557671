#pragma once
// One row of the challenge list: the rival's name, picture and pace, and the button that
// opens the race. Rows above the first challenge not yet won are locked (the lock covers the
// button, which then does nothing); rows below it are marked as beaten. Every open row follows
// a win at once.
#include "Data/ChallengeData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

class ChallengeListItem : public engine::Component {
 public:
  ChallengeListItem();

  // Sprite of a row's icon: prefix + the challenge's id.
  static constexpr const char* IconPrefix = "challenge/";
  // Text roles of the button's caption.
  static constexpr const char* CaptionRole = "challenge.caption";
  static constexpr const char* PassedCaptionRole = "challenge.passed";

  engine::Text* nameTxt = nullptr;
  engine::Image* icon = nullptr;
  engine::Text* capacityText = nullptr;
  engine::Node* challengeBtn = nullptr;
  engine::Text* challengeBtnText = nullptr;
  engine::Node* lockImage = nullptr;
  ChallengeData currentChallenge;

  void BindChallenge(const ChallengeData& challenge);
  void RefreshChallengeRow();
  void OnChallengeClick();

  bool Locked() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Subscription finished_;
};
