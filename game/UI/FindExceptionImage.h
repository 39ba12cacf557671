#pragma once
// A tappable spot of the find-the-anomaly picture. An anomaly spot (index 1 to 12) lies over an
// odd detail of the picture: tapped, its own image turns opaque white, so its mark shows as
// drawn, and the find is announced with its number (again at every tap; the game counts each
// anomaly once). A cover spot (isClickHide) hides itself when tapped and shows what lay under
// it, and announces nothing.
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

class FindExceptionImage : public engine::Component, public engine::IPointerClickHandler {
 public:
  int index = 0;
  bool isClickHide = false;
  engine::Node* hideForShow = nullptr;

  void OnPointerClick(engine::PointerEventData& event) override;
};
