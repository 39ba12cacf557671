#include "engine/automation/NodeTreeJson.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <typeinfo>
#include <nlohmann/json.hpp>

#include "engine/automation/NodePath.h"
#include "engine/core/Node.h"
#include "engine/ui/HighlightMarker.h"
#include "engine/core/Scene.h"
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
}  // namespace

nlohmann::ordered_json NodeTreeJson::Of(const Scene& scene) { return Of(scene, *scene.Root()); }

nlohmann::ordered_json NodeTreeJson::Of(const Scene& scene, const Node& node) {
  nlohmann::ordered_json out;
  out["path"] = NodePath::Of(scene, node);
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
  if (control)
    out["interactable"] = control->IsInteractable();
  else if (hasGroup)
    out["interactable"] = FaderGroup::IsInteractable(&node);
  nlohmann::ordered_json children = nlohmann::ordered_json::array();
  for (size_t i = 0; i < node.ChildCount(); ++i) {
    const Node* child = node.Child(i);
    if (child->ActiveInHierarchy() && !child->IsDestroying()) children.push_back(Of(scene, *child));
  }
  if (!children.empty()) out["children"] = std::move(children);
  return out;
}

}  // namespace engine
