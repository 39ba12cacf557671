#pragma once
// A broom of the opening chapter: the player drags it onto a rubbish piece of the main screen.
// Released over a piece that is still there (and that no other broom is sweeping), it sweeps:
// a sound, its effect object (child 0) appears and its picture (child 1) shakes for a second;
// then the piece and the broom disappear and the main screen counts the piece. A release over
// nothing sends the broom back to where it was. Each broom sweeps once.
#include "UI/Draggable.h"

class GameUI;

class Broom : public Draggable {
 public:
  GameUI* gameUI = nullptr;
  bool isUsed = false;

  static constexpr float SweepSeconds = 1.0f;
  static constexpr float SweepStrength = 40.0f;
  static constexpr int SweepVibrato = 10;
  static constexpr float SweepRandomness = 90.0f;

  void Awake() override;
  // Sweeps the first piece under the point, or goes home.
  void TryClean(engine::Vec2 canvasPoint);

 protected:
  bool AcceptsInput() const override { return !isUsed; }
  bool IsTargetOpen(size_t index) const override;
  void OnDragged() override;
  void OnDropped(engine::Vec2 canvasPoint) override { TryClean(canvasPoint); }

 private:
  void FinishSweep(engine::Node* piece);
};
