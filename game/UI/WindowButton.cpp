/*
 * Puts a WindowOpener on the button's node at wake-up and opens the window through it on a click.
 * The click subscription lasts until the component is destroyed.
 */
#include "UI/WindowButton.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/WindowOpener.h"
#include "engine/ui/Button.h"

namespace {
const bool registered =
    engine::ComponentRegistry::Register<WindowButton>("WindowButton", [](WindowButton& b, engine::FieldBinder& f) {
      f.Field("window", b.window);
      f.NodeRef("hideWhileOpen", b.hideWhileOpen);
    });
}  // namespace

void WindowButton::Awake() {
  // The opener takes what it hides when it wakes, so it is set up before it is attached.
  auto opener = std::make_unique<engine::WindowOpener>();
  opener->templatePath = window;
  opener->hideWhileOpen = hideWhileOpen;
  // The node takes over the opener; opener_ just points at it.
  opener_ = static_cast<engine::WindowOpener*>(node().AddComponentObject(std::move(opener)));

  auto* button = node().GetComponent<engine::Button>();
  // The opener is attached by now, so Open still works when called from code.
  if (!button) {
    engine::Log::Error("WindowButton on '" + node().Path() + "': no Button on the node");
    return;
  }
  // The click handler holds a reference it must resolve, not a bare this, so a click after the
  // component is gone does nothing.
  engine::Ref<WindowButton> self(this);
  click_ = button->onClick.Subscribe([self] {
    if (WindowButton* b = self.Get()) b->Open();
  });
}

engine::Node* WindowButton::Open() { return opener_ ? opener_->OpenWindow() : nullptr; }

void WindowButton::OnDestroy() { click_.Reset(); }
