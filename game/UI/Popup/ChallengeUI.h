#pragma once
// The challenge race: a tapping duel at the pancake griddle. Every tap on the race's tap pad
// cooks one step of the player's pancake and adds the money per tap to the player's total;
// every clickDelay seconds the rival cooks a step and adds the challenge's capacity to theirs.
// Each total fills its bar toward endTarget, and the first to reach it ends the race and opens
// the challenge result over it. While a race runs DataController::isChallengeRunning is set;
// a race left before its end (the window closed or destroyed, the game quit) clears it too.
#include <string>
#include <vector>

#include "Controllers/AudioController.h"
#include "Data/ChallengeData.h"
#include "UI/Popup/Popup.h"
#include "UI/Popup/WindowSetup.h"
#include "engine/core/Event.h"
#include "engine/template/Template.h"

namespace engine {
class Image;
class Text;
class UIParticleEffect;
}  // namespace engine

class ChallengeUI : public Popup, public ChallengeSetup {
 public:
  ChallengeUI();

  // Resource paths and the rival's sprites: prefix + the challenge's id + suffix.
  static constexpr const char* PancakePath = "widgets/Pancake";
  static constexpr const char* ResultPath = "windows/ChallengeResultUI";
  static constexpr const char* RivalSpritePrefix = "challenge/";
  static constexpr const char* RivalIconSuffix = "";
  static constexpr const char* RivalPictureSuffix = "_figure";
  // Text role of the amount per step (shared with the challenge list's rows).
  static constexpr const char* PerStepTextRole = "challenge.perStep";

  static constexpr int CookFrames = 5;             // frames 0 .. 4; the fifth step finishes a pancake
  static constexpr float MarkerTravel = 240.0f;    // a bar's marker runs from -120 to +120
  static constexpr float PlayerPancakeScale = 0.8f;
  static constexpr float RivalPancakeScale = 0.5f;
  static constexpr float PancakeFlySeconds = 0.1f;
  static constexpr float RivalShakeStrength = 20.0f;
  static constexpr int RivalShakeVibrato = 10;
  static constexpr float RivalShakeRandomness = 90.0f;
  static constexpr float RivalPulseScale = 1.1f;

  // Set in the template.
  engine::Node* lockImage = nullptr;
  std::vector<engine::Node*> pancakeListPlayer;
  std::vector<engine::Node*> pancakePoolListPlayer;
  engine::Image* progressImagePlayer = nullptr;
  engine::Node* progressIconPlayer = nullptr;
  engine::Text* capacityTextPlayer = nullptr;
  engine::Image* matchImage = nullptr;
  std::vector<engine::Node*> pancakeListMatch;
  std::vector<engine::Node*> pancakePoolListMatch;
  engine::Image* progressImageMatch = nullptr;
  engine::Node* progressIconMatch = nullptr;
  engine::Text* capacityTextMatch = nullptr;
  engine::UIParticleEffect* particleEffect = nullptr;

  ChallengeData currentChallenge;
  std::vector<engine::Ref<engine::Node>> playerPancakes;
  std::vector<engine::Ref<engine::Node>> matchPancakes;
  engine::TemplatePtr pancakeTemplate;
  bool playerPoolFull = false;
  bool matchPoolFull = false;
  int playerPoolSlot = 0;
  int matchPoolSlot = 0;
  // The tapping music's two timers (musicPauseTimer, musicGapTimer).
  TapMusic music;
  int playerFrame = 0;
  int matchFrame = 0;
  float matchTimer = 0;
  double playerTotal = 0;
  double matchTotal = 0;

  void SetupChallenge(const ChallengeData& challenge) override;
  void StartChallenge();
  void OnPlayerTap();
  void OnOpponentTick();
  void EndChallenge(bool win);
  // Leaving the race before it ends gives it up: nothing is paid and the next race can start.
  void Close() override;

  // Started and not yet ended.
  bool IsRunning() const { return running_; }
  // The result window the end of the race opened, while it exists.
  Popup* Result() const { return result_.Get(); }

  void Awake() override;
  void Update(float deltaTime) override;
  void OnDestroy() override;

 private:
  struct Side {
    std::vector<engine::Node*>& frames;
    std::vector<engine::Node*>& poolSlots;
    std::vector<engine::Ref<engine::Node>>& pancakes;
    int& frame;
    int& slot;
    bool& poolFull;
    float pancakeScale;
  };
  Side PlayerSide();
  Side MatchSide();
  void CookStep(Side side);
  // Progress of a total toward the target, 0 .. 1; computed in double so that a total just
  // short of the target never rounds up to a finished race.
  double Progress(double total) const;
  // Clears the running flag when this window's race is the one running.
  void GiveUp();

  engine::Subscription challengeTap_;
  engine::Ref<Popup> result_;
  bool started_ = false;
  bool running_ = false;
};
