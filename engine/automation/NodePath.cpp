#include "engine/automation/NodePath.h"

#include "engine/automation/AutomationCommand.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

bool Usable(const Node* node) { return node && !node->IsDestroying(); }
// The siblings an index counts: shown and not on their way out (as `tree` lists them).
bool Shown(const Node* node) { return Usable(node) && node->ActiveInHierarchy(); }

// "name[N]": the N-th shown sibling of that name, counted from 1 (0 when the part has no index).
int SplitIndex(std::string_view& part) {
  if (part.size() < 4 || part.back() != ']') return 0;
  const size_t open = part.rfind('[');
  if (open == std::string_view::npos || open == 0 || open + 2 > part.size() - 1) return 0;
  int index = 0;
  for (char c : part.substr(open + 1, part.size() - open - 2)) {
    if (c < '0' || c > '9' || index > 100000) return 0;
    index = index * 10 + (c - '0');
  }
  if (index == 0) return 0;
  part = part.substr(0, open);
  return index;
}

// A child path, taking at each step the first active child of that name, or with `activeOnly`
// false and none active, the first of that name; an indexed part takes only shown children.
Node* FindChildPath(const Node& start, std::string_view path, bool activeOnly) {
  const Node* current = &start;
  while (!path.empty() && current) {
    const size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) continue;
    const int index = SplitIndex(part);
    const Node* active = nullptr;
    const Node* any = nullptr;
    int shown = 0;
    for (size_t i = 0; i < current->ChildCount() && !active; ++i) {
      const Node* child = current->Child(i);
      if (!Usable(child) || child->name != part) continue;
      if (Shown(child)) {
        if (index == 0 || ++shown == index) active = child;
      } else if (!any && index == 0) {
        any = child;
      }
    }
    current = active ? active : (activeOnly ? nullptr : any);
  }
  return const_cast<Node*>(current);
}

// Depth first, pre-order, active nodes only; the start node itself is not tested.
Node* FindActive(const Node& start, std::string_view name, std::string_view tail) {
  for (size_t i = 0; i < start.ChildCount(); ++i) {
    Node* child = start.Child(i);
    if (!Usable(child) || !child->ActiveInHierarchy()) continue;
    if (child->name == name) {
      if (tail.empty()) return child;
      if (Node* found = FindChildPath(*child, tail, true)) return found;
    }
    if (Node* found = FindActive(*child, name, tail)) return found;
  }
  return nullptr;
}

}  // namespace

Node* NodePath::CanvasNode(const Scene& scene) {
  Node* root = scene.Root();
  for (size_t i = 0; i < root->ChildCount(); ++i)
    if (root->Child(i)->name == "Canvas") return root->Child(i);
  Canvas* canvas = Canvas::First(scene);
  return canvas ? canvas->GetNode() : nullptr;
}

Node* NodePath::Resolve(const Scene& scene, std::string_view path, std::string& error) {
  if (path.empty()) {
    error = "empty node path";
    return nullptr;
  }
  if (path.starts_with(AnywherePrefix)) {
    std::string_view rest = path.substr(AnywherePrefix.size());
    const size_t slash = rest.find('/');
    const std::string_view name = rest.substr(0, slash);
    const std::string_view tail = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (name.empty()) {
      error = AutomationCommand::Quoted(path) + " names no node after '**/'";
      return nullptr;
    }
    if (Node* found = FindActive(*scene.Root(), name, tail)) return found;
    error = "no active node matches " + AutomationCommand::Quoted(path);
    return nullptr;
  }
  std::string_view relative = path;
  if (relative.starts_with('/')) relative.remove_prefix(1);
  if (Node* canvas = CanvasNode(scene))
    if (Node* found = FindChildPath(*canvas, relative, false)) return found;
  if (Node* found = FindChildPath(*scene.Root(), relative, false)) return found;
  error = "no node at " + AutomationCommand::Quoted(path) + " (paths start below the canvas or at the scene root; " +
          "'**/name' finds a node anywhere)";
  return nullptr;
}

std::string NodePath::Step(const Node& node) {
  const Node* parent = node.Parent();
  if (!parent || !Shown(&node)) return node.name;
  // Counted as the resolver counts: shown siblings of the same name, from 1.
  int index = 0, count = 0;
  for (size_t i = 0; i < parent->ChildCount(); ++i) {
    const Node* sibling = parent->Child(i);
    if (!Shown(sibling) || sibling->name != node.name) continue;
    ++count;
    if (sibling == &node) index = count;
  }
  return count > 1 ? node.name + "[" + std::to_string(index) + "]" : node.name;
}

std::string NodePath::Of(const Scene& scene, const Node& node) {
  if (!node.Parent()) return "";  // the scene root
  const Node* canvas = CanvasNode(scene);
  // From the canvas when the node is below it, else from the scene root.
  const Node* top = canvas && &node != canvas && node.IsChildOf(canvas) ? canvas : scene.Root();
  std::string path = Step(node);
  for (const Node* n = node.Parent(); n && n != top; n = n->Parent()) path = Step(*n) + "/" + path;
  return path;
}

}  // namespace engine
