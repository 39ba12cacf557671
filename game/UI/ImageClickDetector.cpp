/*
 * Reduces multi-finger presses to one tap event per gesture by keeping the set of pointer ids that
 * are down.
 */
#include "UI/ImageClickDetector.h"

#include "Controllers/DataController.h"
#include "Data/GameConstants.h"
#include "engine/core/Node.h"
#include "engine/template/ComponentRegistry.h"

namespace gc = GameConstants;

namespace {
const bool registered = engine::ComponentRegistry::Register<ImageClickDetector>("ImageClickDetector");
}

void ImageClickDetector::OnPointerDown(engine::PointerEventData& event) {
  // A repeated press of an id already held is ignored.
  if (!activePointers.insert(event.pointerId).second) return;
  // Finger 1 raises the event and finger 2 joins silently; if 1 lifts and presses again while 2 is
  // held, the set has two ids and nothing is raised.
  if (activePointers.size() == 1 && !fired) {
    RaiseTapEvent();
    fired = true;
  }
}

void ImageClickDetector::OnPointerUp(engine::PointerEventData& event) {
  if (activePointers.erase(event.pointerId) == 0) return;
  if (activePointers.empty()) fired = false;
}

void ImageClickDetector::RaiseTapEvent() {
  const std::string& tag = node().tag;
  if (tag == gc::kExpTapTag) DataController::ExpTap.Raise();
  if (tag == gc::kMoneyTapTag) DataController::MoneyTap.Raise();
  if (tag == gc::kChallengeTapTag) DataController::ChallengeTap.Raise();
  if (tag == gc::kPrinterTapTag) DataController::PrinterTap.Raise();
}
