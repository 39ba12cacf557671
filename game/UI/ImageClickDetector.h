#pragma once
// A tap pad: a press on the image raises one of the four tap events, chosen by the node's tag
// (GameConstants::kExpTapTag, kMoneyTapTag, kChallengeTapTag, kPrinterTapTag). One event per
// gesture: the first finger down raises it, and the next can come only once every finger is up.
#include <set>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

class ImageClickDetector : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
 public:
  void OnPointerDown(engine::PointerEventData& event) override;
  void OnPointerUp(engine::PointerEventData& event) override;
  void RaiseTapEvent();

  const std::set<int>& ActivePointers() const { return activePointers; }
  bool Fired() const { return fired; }

 private:
  std::set<int> activePointers;
  bool fired = false;
};
