#include "engine/template/WindowOpener.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/IOpenable.h"
#include "engine/template/TemplateLibrary.h"

namespace engine {

namespace {

// The window is looked up when the button is clicked, not when the template holding the button
// is loaded: a screen may carry buttons for windows that are made later; until then a click
// logs that the window is missing and opens nothing.
const bool registered = ComponentRegistry::Register<WindowOpener>("WindowOpener", [](WindowOpener& opener, FieldBinder& f) {
  f.Field("template", opener.templatePath);
  f.NodeRef("hideWhileOpen", opener.hideWhileOpen);
});

bool InDestruction(const Node* node) {
  for (const Node* n = node; n; n = n->Parent())
    if (n->IsDestroying()) return true;
  return false;
}

// Put on an opened window: shows the hidden node again when the window goes. A component of
// the window rather than a watch in the opener, because the opener usually sits inside the
// very node it hides and stops updating with it.
class ShowAgainWhenDestroyed : public Component {
 public:
  explicit ShowAgainWhenDestroyed(Ref<Node> hidden) : hidden_(std::move(hidden)) {}
  void OnDestroy() override {
    Node* node = hidden_.Get();
    if (node && !InDestruction(node)) node->SetActive(true);
  }

 private:
  Ref<Node> hidden_;
};

}  // namespace

WindowOpener::WindowOpener() {
  DefineMethod("OpenWindow", [this] { OpenWindow(); });
}

void WindowOpener::Awake() {
  // From here on the node is held by a Ref, so a hidden node destroyed meanwhile is not touched.
  hidden_ = Ref<Node>(hideWhileOpen);
  awake_ = true;
}

Node* WindowOpener::EnclosingCanvas(const Node* node) {
  for (const Node* n = node; n; n = n->Parent())
    if (n->name == "Canvas" || n->GetComponentByTypeName("Canvas")) return const_cast<Node*>(n);
  Scene* scene = node ? node->GetScene() : nullptr;
  return scene ? scene->Root()->Child(0) : nullptr;
}

Node* WindowOpener::WindowParentFor(const Node* node) {
  Node* canvas = EnclosingCanvas(node);
  return canvas ? canvas->Child(0) : nullptr;
}

Node* WindowOpener::OpenWindow() {
  const std::string where = "WindowOpener on '" + (GetNode() ? GetNode()->Path() : std::string("?")) + "'";
  if (templatePath.empty()) {
    Log::Error(where + ": no template to open");
    return nullptr;
  }
  Node* parent = WindowParentFor(GetNode());
  if (!parent) {
    Log::Error(where + ": no canvas with a pop-up root to open '" + templatePath + "' under");
    return nullptr;
  }
  TemplateLibrary& from = library ? *library : TemplateLibrary::Default();
  Node* window = from.Instantiate(templatePath, parent);
  if (!window) return nullptr;
  Ref<Node> windowRef(window);
  window->SetActive(true);
  if (IOpenable* openable = window->GetComponent<IOpenable>())
    openable->Open();
  else
    Log::Warning(where + ": '" + templatePath + "' has no window component to open; it is only shown");

  Ref<Node> hide = awake_ ? hidden_ : Ref<Node>(hideWhileOpen);
  if (Node* node = hide.Get(); node && windowRef) {
    node->SetActive(false);
    windowRef->AddComponent<ShowAgainWhenDestroyed>(hide);
  }
  return windowRef.Get();
}

}  // namespace engine
