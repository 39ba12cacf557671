#include "engine/automation/NodeTreeJson.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <nlohmann/json.hpp>

#include "engine/automation/NodePath.h"
#include "engine/core/Node.h"
#include "engine/ui/HighlightMarker.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerRouter.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// Tenths of a unit: enough to aim at, and stable under float noise.
double Round(float value) { return std::round(static_cast<double>(value) * 10.0) / 10.0; }

// The registry's name, or for components made in code the class name.
std::string TypeNameOf(const Component& component) {
  if (!component.TypeName().empty()) return component.TypeName();
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : typeid(component).name();
  std::free(demangled);
  if (const size_t colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

bool Listed(const Node* node) { return node->ActiveInHierarchy() && !node->IsDestroying(); }

struct TreeWalk {
  const Scene& scene;
  const Node* canvas;
  PointerRouter& router;

  nlohmann::ordered_json Of(const Node& node, const std::string& path) const;
};
}  // namespace

nlohmann::ordered_json NodeTreeJson::Of(const Scene& scene) { return Of(scene, *scene.Root()); }

nlohmann::ordered_json NodeTreeJson::Of(const Scene& scene, const Node& node) {
  // The router is what a finger goes through: whether a control takes taps is its raycast's
  // answer (the game always has one; a bare scene gets one here).
  const TreeWalk walk{scene, NodePath::CanvasNode(scene), const_cast<Scene&>(scene).Service<PointerRouter>()};
  return walk.Of(node, NodePath::Of(scene, node));
}

namespace {

nlohmann::ordered_json TreeWalk::Of(const Node& node, const std::string& path) const {
  nlohmann::ordered_json out;
  out["path"] = path;
  out["name"] = node.name;
  out["active"] = node.ActiveInHierarchy();
  const Rect rect = node.WorldRect();
  out["rect"] = {Round(rect.x), Round(rect.y), Round(rect.w), Round(rect.h)};
  nlohmann::ordered_json components = nlohmann::ordered_json::array();
  const Text* label = nullptr;
  const Image* image = nullptr;
  const Graphic* graphic = nullptr;
  const Selectable* control = nullptr;
  bool hasGroup = false;
  bool highlighted = false;
  for (const auto& component : node.Components()) {
    if (component->IsDestroying()) continue;
    components.push_back(TypeNameOf(*component));
    if (!label) label = dynamic_cast<const Text*>(component.get());
    if (!image) image = dynamic_cast<const Image*>(component.get());
    if (!graphic) graphic = dynamic_cast<const Graphic*>(component.get());
    if (!control) control = dynamic_cast<const Selectable*>(component.get());
    hasGroup = hasGroup || dynamic_cast<const FaderGroup*>(component.get()) != nullptr;
    if (auto* marker = dynamic_cast<const HighlightMarker*>(component.get())) highlighted = highlighted || marker->Enabled();
  }
  out["components"] = std::move(components);
  if (image) out["sprite"] = image->sprite;
  if (graphic) out["color"] = graphic->color.ToHex();
  if (label) out["text"] = label->PlainText();
  // What the tutorial points at now (its finger is drawn above the dim, beside the button).
  if (highlighted) out["highlighted"] = true;
  if (control) {
    out["interactable"] = control->IsInteractable();
    // A tap at the centre reaches the control only when nothing else lies on top there (a lock
    // cover over a locked row, a dim around the tutorial's button): the same test `tap` makes.
    const Node* hit = control->IsInteractable() ? router.Raycast(rect.Center()) : nullptr;
    out["takesTaps"] = hit != nullptr && hit->IsChildOf(&node);
  } else if (hasGroup) {
    out["interactable"] = FaderGroup::IsInteractable(&node);
  }

  // Each child's path, counted as NodePath::Step counts: shown siblings of one name get an index.
  std::unordered_map<std::string_view, int> sharing, seen;
  for (size_t i = 0; i < node.ChildCount(); ++i)
    if (const Node* child = node.Child(i); Listed(child)) ++sharing[child->name];
  const bool top = !node.Parent() || &node == canvas;
  nlohmann::ordered_json children = nlohmann::ordered_json::array();
  for (size_t i = 0; i < node.ChildCount(); ++i) {
    const Node* child = node.Child(i);
    if (!Listed(child)) continue;
    std::string step = child->name;
    if (sharing[child->name] > 1) step += "[" + std::to_string(++seen[child->name]) + "]";
    children.push_back(Of(*child, top ? step : path + "/" + step));
  }
  if (!children.empty()) out["children"] = std::move(children);
  return out;
}

}  // namespace

}  // namespace engine
