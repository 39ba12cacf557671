#pragma once
// The chapter list: a row per chapter, the passed ones marked, and one go button that starts
// the current chapter's minigame when it has one and the player's level allows it; otherwise
// the go button shows the mission tip. Closing the list raises LevelUp, so the main screen
// refreshes and its story driver picks up whatever the minigames changed.
#include "UI/Popup/Popup.h"

namespace engine {
class ScrollView;
}

class PlotListUI : public Popup {
 public:
  PlotListUI();

  // Where the list's content is put each time the list opens.
  static constexpr engine::Vec2 ContentStart{0, 500};

  engine::Node* plotParent = nullptr;
  engine::Node* goPlotBtn = nullptr;
  engine::ScrollView* scrollRect = nullptr;

  void RefreshPlotList();
  void GoPlot();
  void Close() override;

  void OnEnable() override;
};
