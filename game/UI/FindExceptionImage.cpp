/*
 * Turns a tap on a picture spot into one of two outcomes: uncovering what lies beneath, or
 * revealing the spot's own image and raising its index through DataController.
 */
#include "UI/FindExceptionImage.h"

#include "Controllers/DataController.h"
#include "engine/core/Node.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Image.h"

namespace {
const bool registered = engine::ComponentRegistry::Register<FindExceptionImage>(
    "FindExceptionImage", [](FindExceptionImage& spot, engine::FieldBinder& f) {
      f.Field("index", spot.index);
      f.Field("isClickHide", spot.isClickHide);
      f.NodeRef("hideForShow", spot.hideForShow);
    });
}  // namespace

void FindExceptionImage::OnPointerClick(engine::PointerEventData&) {
  if (isClickHide) {
    node().SetActive(false);
    // Without a hideForShow node the cover simply disappears. The return below keeps a cover's
    // index from being raised.
    if (hideForShow) hideForShow->SetActive(true);
    return;
  }
  if (auto* image = node().GetComponent<engine::Image>()) image->color = engine::Color{1, 1, 1, 1};
  if (!DataController::ExceptionFound.Empty()) DataController::ExceptionFound.Raise(index);
}
