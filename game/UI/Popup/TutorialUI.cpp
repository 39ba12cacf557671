/*
 * Registers the window with its finger bound and looks up the overlay on its own node.
 */
#include "UI/Popup/TutorialUI.h"

#include "engine/ui/TutorialOverlay.h"

namespace {
const bool registered = RegisterPopup<TutorialUI>("TutorialUI", [](TutorialUI& ui, engine::FieldBinder& f) {
  f.NodeRef("tutorialFinger", ui.tutorialFinger);
});
}

void TutorialUI::Awake() {
  Popup::Awake();
  overlay = node().GetComponent<engine::TutorialOverlay>();
}
