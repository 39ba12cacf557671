#pragma once
// The active part of a scene's node tree as JSON, for scripts and tests. Each node:
//   {"path": the path a script taps it by, which leads to this node alone ("name[N]" where
//            shown siblings share a name), "name", "active",
//    "rect": [x, y, width, height] in canvas units (x right, y up, from the bottom-left corner;
//            rotation widens it to the bounding box),
//    "components": type names, "sprite": an image's sprite name ("" draws its colour),
//    "color": the first graphic's colour as "#RRGGBBAA" (its own, before fader groups),
//    "text": a label's text without rich-text tags (labels only),
//    "interactable": whether the control is switched on, by itself and its fader groups
//            (buttons, toggles, sliders and fader groups only),
//    "takesTaps": whether a tap at its centre reaches it: interactable and not covered by
//            another node that takes the press (buttons, toggles and sliders only),
//    "highlighted": true on a node the tutorial points at now (absent otherwise),
//    "children": [...] (only when it has active children)}
#include <nlohmann/json_fwd.hpp>

namespace engine {

class Node;
class Scene;

class NodeTreeJson {
 public:
  static nlohmann::ordered_json Of(const Scene& scene);
  static nlohmann::ordered_json Of(const Scene& scene, const Node& node);
};

}  // namespace engine
