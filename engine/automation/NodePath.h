#pragma once
// Node paths as scripts write them: names joined by '/' from the canvas (the scene root's child
// named "Canvas", or else the first canvas), or from the scene root. Where siblings share a
// name, the first active one is taken (a script means what is on screen), else the first one;
// "name[N]" takes the N-th shown one (active, not being destroyed), counted from 1 in sibling
// order (the order `tree` lists them), for rows of a list that share one template.
// "**/name" is the first active node of that name anywhere (depth first, a node before its
// children); "**/a/b/c" the first active node named a whose child path b/c leads to an active
// node.
#include <string>
#include <string_view>

namespace engine {

class Node;
class Scene;

class NodePath {
 public:
  static constexpr std::string_view AnywherePrefix = "**/";

  // The node, or nullptr with a message for the player of the script.
  static Node* Resolve(const Scene& scene, std::string_view path, std::string& error);
  // The node that plain paths start from (nullptr when the scene has no canvas).
  static Node* CanvasNode(const Scene& scene);
  // The path a script would use for the node: from the canvas when it is below it, otherwise
  // from the scene root. For a shown node it leads to that node alone: every step that shares
  // its name with another shown sibling carries its index ("SecItem[3]").
  static std::string Of(const Scene& scene, const Node& node);
  // One step of such a path: the node's name, with "[N]" when shown siblings share it.
  static std::string Step(const Node& node);
};

}  // namespace engine
