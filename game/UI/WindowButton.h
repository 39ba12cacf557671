#pragma once
// A button that opens a window through the window opener, for windows that may not have been
// made yet: the resource path is checked when the button is clicked (a missing window is logged
// and nothing opens), not when the template that holds the button is loaded. Once the window
// exists the button opens it like any window opener does.
//   {"type": "Button"}, {"type": "WindowButton", "window": "windows/SettingUI"}
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Node;
class WindowOpener;
}  // namespace engine

class WindowButton : public engine::Component {
 public:
  std::string window;                      // resource path of the window
  engine::Node* hideWhileOpen = nullptr;   // hidden while the window is open (optional)

  engine::WindowOpener* Opener() const { return opener_; }
  // The opened window's root, or nullptr (logged) when it could not be opened.
  engine::Node* Open();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::WindowOpener* opener_ = nullptr;
  engine::Subscription click_;
};
