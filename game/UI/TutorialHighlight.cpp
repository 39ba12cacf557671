#include "UI/TutorialHighlight.h"

#include <algorithm>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/HighlightMarker.h"
#include "engine/ui/TutorialOverlay.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

namespace {
bool Dying(const engine::Node* node) {
  for (const engine::Node* n = node; n; n = n->Parent())
    if (n->IsDestroying()) return true;
  return false;
}
}  // namespace

namespace {

// The finger points at the button from beside it, never over its label: its tip (the finger's
// pivot) on the middle of the button's top edge, the hand above; when there is no room above
// (a button at the top of the screen), on the bottom edge, turned to point up.
void PlaceFinger(engine::Node& finger, const engine::Node& target) {
  const engine::Rect rect = target.WorldRect();
  const float reach = finger.sizeDelta.y * (1 - finger.pivot.y);
  const bool roomAbove = rect.Top() + reach <= engine::Scene::CanvasHeight;
  finger.SetWorldPosition({rect.Center().x, roomAbove ? rect.Top() : rect.y});
  finger.localRotation = roomAbove ? 0.0f : 180.0f;
}

}  // namespace

void TutorialHighlight::Bind(engine::Node* overlayObject, engine::Node* finger) {
  overlayObject_ = engine::Ref<engine::Node>(overlayObject);
  finger_ = engine::Ref<engine::Node>(finger);
  queue_.clear();
  handlers_.clear();
}

engine::TutorialOverlay* TutorialHighlight::Overlay() const {
  engine::Node* object = overlayObject_.Get();
  return object ? object->GetComponent<engine::TutorialOverlay>() : nullptr;
}

void TutorialHighlight::Highlight(engine::Node* target) {
  engine::Node* overlayObject = overlayObject_.Get();
  if (!target || !overlayObject) return;
  auto* marker = target->GetComponent<engine::HighlightMarker>();
  // Queued twice, one click would switch the button's marker off with an entry still queued:
  // the overlay would stay over the whole screen with no hole left to tap through.
  if (marker && marker->Enabled() &&
      std::any_of(queue_.begin(), queue_.end(), [marker](const auto& m) { return m.Get() == marker; }))
    return;
  overlayObject->SetActive(true);
  if (!marker) marker = target->AddComponent<engine::HighlightMarker>();
  queue_.emplace_back(marker);
  marker->SetEnabled(true);

  engine::Ref<TutorialHighlight> self(this);
  auto* button = target->GetComponent<engine::Button>();
  engine::Event<>::HandlerId handler = 0;
  if (button)
    handler = button->onClick.Add([self] {
      if (TutorialHighlight* highlight = self.Get()) highlight->OnHighlightClicked();
    });
  else
    engine::Log::Error("tutorial: highlighted node " + target->Path() + " has no button");
  handlers_.emplace_back(button, handler);

  // The finger stays under the overlay, drawn above its dim, and follows the button.
  fingerTarget_ = engine::Ref<engine::Node>(target);
  if (engine::Node* finger = finger_.Get()) {
    PlaceFinger(*finger, *target);
    finger->SetActive(true);
  }

  engine::TutorialOverlay* overlay = Overlay();
  if (!overlay) return;
  engine::KillTweensOf(overlay);
  SetSmoothness(SmoothnessFrom);
  engine::To(overlay, std::function<float()>([overlay] { return overlay->softness; }),
             std::function<void(float)>([self](float value) {
               if (TutorialHighlight* highlight = self.Get()) highlight->SetSmoothness(value);
             }),
             SmoothnessTo, SmoothnessSeconds)
      .SetEase(engine::Ease::Linear);
}

void TutorialHighlight::OnHighlightClicked() {
  if (queue_.empty()) return;
  // First in, first out: the oldest highlight goes, whichever highlighted button was clicked.
  if (engine::HighlightMarker* marker = queue_.front().Get()) marker->SetEnabled(false);
  auto [button, handler] = handlers_.front();
  if (engine::Button* b = button.Get()) b->onClick.Remove(handler);
  queue_.erase(queue_.begin());
  handlers_.erase(handlers_.begin());
  if (queue_.empty()) HideOverlay();
}

void TutorialHighlight::SetSmoothness(float value) {
  if (engine::TutorialOverlay* overlay = Overlay()) overlay->softness = value;
}

void TutorialHighlight::LateUpdate(float) {
  FollowTarget();
  DropDeadHighlights();
}

void TutorialHighlight::OnDestroy() {
  for (auto& [button, handler] : handlers_)
    if (engine::Button* b = button.Get()) b->onClick.Remove(handler);
  handlers_.clear();
  queue_.clear();
}

void TutorialHighlight::HideOverlay() {
  if (engine::Node* overlayObject = overlayObject_.Get()) overlayObject->SetActive(false);
  fingerTarget_.Reset();
  if (engine::Node* finger = finger_.Get()) finger->SetActive(false);
}

// The finger follows its button (windows move and scale as they open); when that button's
// window goes, or the button is hidden, the finger goes too.
void TutorialHighlight::FollowTarget() {
  engine::Node* finger = finger_.Get();
  if (!finger || !finger->ActiveSelf()) return;
  engine::Node* target = fingerTarget_.Get();
  if (!target || Dying(target) || !target->ActiveInHierarchy()) {
    finger->SetActive(false);
    fingerTarget_.Reset();
    return;
  }
  PlaceFinger(*finger, *target);
}

// A highlighted button whose window was destroyed can never be clicked; left in the queue it
// would keep the dimming overlay over the whole screen for good.
void TutorialHighlight::DropDeadHighlights() {
  bool dropped = false;
  for (size_t i = 0; i < queue_.size();) {
    engine::HighlightMarker* marker = queue_[i].Get();
    if (marker && !marker->IsDestroying() && !Dying(marker->GetNode())) {
      ++i;
      continue;
    }
    if (engine::Button* b = handlers_[i].first.Get()) b->onClick.Remove(handlers_[i].second);
    queue_.erase(queue_.begin() + static_cast<long>(i));
    handlers_.erase(handlers_.begin() + static_cast<long>(i));
    dropped = true;
  }
  if (dropped && queue_.empty()) HideOverlay();
}
