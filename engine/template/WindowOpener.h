#pragma once
// The button-bound window opener: opens a window template from the scene without game code.
// Each OpenWindow instantiates the template under the pop-up root (child 0 of the enclosing
// canvas), makes it active and calls Open on the root's IOpenable component (the pop-up window
// base). A template wires a button to it through the button's click calls, e.g.
//   {"type": "Button"},
//   {"type": "WindowOpener", "template": "windows/SettingUI"},
//   {"type": "ClickCalls", "onClick": ["OpenWindow"]}
// OpenWindow is a method by name (DefineMethod), so any click list can call it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace engine {

class TemplateLibrary;

class WindowOpener : public Component {
 public:
  WindowOpener();

  // Resource path of the window ("windows/SettingUI"); looked up at each opening, so a missing
  // window only logs when its button is clicked.
  std::string templatePath;
  // Hidden while the opened window exists, shown again when it is destroyed. Optional.
  Node* hideWhileOpen = nullptr;
  // The library windows come from; nullptr means TemplateLibrary::Default().
  TemplateLibrary* library = nullptr;

  // The opened window's root, or nullptr (logged) when it could not be opened.
  Node* OpenWindow();

  // The nearest ancestor (or the node itself) with a "Canvas" component or named "Canvas";
  // failing that, the scene root's first child.
  static Node* EnclosingCanvas(const Node* node);
  // Child 0 of the enclosing canvas: the parent of every window.
  static Node* WindowParentFor(const Node* node);

  void Awake() override;

 private:
  Ref<Node> hidden_;
  bool awake_ = false;
};

}  // namespace engine
