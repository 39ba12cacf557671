/*
 * Turns the JSON tree of nodes the game prints into a screen that can be searched. The constructor
 * rewrites the paths in the tree once, and the searches then walk it depth first, matching the end
 * of a node's path. The node pointers they return lead into the Screen's own tree, or into the
 * node passed to Within, and last no longer than it does. Windows are the children of PopupRoot,
 * and the last one drawn is on top.
 */
#include "Screen.h"

#include <functional>

namespace e2e {

namespace {

// Matches whole steps: getBtn is the end of SecItem/buttons/getBtn, but not of SecItem/forgetBtn,
// where the character before it is no slash.
bool EndsWithPath(const std::string& path, const std::string& suffix) {
  if (suffix.size() > path.size()) return false;
  if (path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
  return path.size() == suffix.size() || path[path.size() - suffix.size() - 1] == '/';
}

// Depth first, a node before its children (the drawing order); stops when `visit` says so.
bool Walk(const nlohmann::json& node, const std::function<bool(const nlohmann::json&)>& visit) {
  if (visit(node)) return true;
  if (const auto children = node.find("children"); children != node.end())
    for (const nlohmann::json& child : *children)
      if (Walk(child, visit)) return true;
  return false;
}

// Nodes under the pop-up root that are not windows a player acts in.
bool PassedOver(const std::string& name) {
  return name == "PopupBackground" || name == "MissionTipUI" || name == "Toast" || name.rfind("Toast", 0) == 0;
}

}  // namespace

namespace {
// The game's path of a node leads to it alone ("SecItem[2]" for the second shown row); that is
// its "address", what the automation taps. Its "path" here is the same without the indexes, so
// that a screen is searched by the names a player sees ("SecItem/buttons/getBtn" in any row).
std::string WithoutIndexes(const std::string& path) {
  std::string plain;
  size_t begin = 0;
  while (begin <= path.size()) {
    size_t end = path.find('/', begin);
    if (end == std::string::npos) end = path.size();
    std::string step = path.substr(begin, end - begin);
    const size_t open = step.rfind('[');
    // Digits in the brackets make an index: SecItem[2] becomes SecItem, while item[a] and a step
    // that starts with the bracket keep their text.
    if (open != std::string::npos && open > 0 && step.back() == ']' &&
        step.find_first_not_of("0123456789", open + 1) == step.size() - 1)
      step.resize(open);
    plain += (plain.empty() && begin == 0 ? "" : "/") + step;
    begin = end + 1;
  }
  return plain;
}

void Address(nlohmann::json& node) {
  const std::string path = node.value("path", std::string());
  // The full path has to be kept before the next line cuts its indexes: SecItem[1] and SecItem[2]
  // end up with the same path and differ by address alone.
  node["address"] = path;
  node["path"] = WithoutIndexes(path);
  if (const auto children = node.find("children"); children != node.end())
    for (nlohmann::json& child : *children) Address(child);
}
}  // namespace

Screen::Screen(nlohmann::json tree) : tree_(std::move(tree)) {
  if (tree_.is_object()) Address(tree_);
}

const nlohmann::json* Screen::Find(const std::string& suffix) const { return Within(tree_, suffix); }

// Empty both when no node matches and when the match has no text.
std::string Screen::TextWithin(const nlohmann::json& node, const std::string& suffix) {
  const nlohmann::json* found = Within(node, suffix);
  return found ? found->value("text", std::string()) : std::string();
}

// Gives the first match in drawing order, or null; `start` itself can be the match.
const nlohmann::json* Screen::Within(const nlohmann::json& start, const std::string& suffix) {
  const nlohmann::json* found = nullptr;
  Walk(start, [&](const nlohmann::json& node) {
    if (!EndsWithPath(node.value("path", std::string()), suffix)) return false;
    found = &node;
    return true;
  });
  return found;
}

std::vector<const nlohmann::json*> Screen::FindAll(const std::string& suffix) const {
  std::vector<const nlohmann::json*> found;
  Walk(tree_, [&](const nlohmann::json& node) {
    if (EndsWithPath(node.value("path", std::string()), suffix)) found.push_back(&node);
    // Going on after a match is what lets the walk reach the rest of the tree.
    return false;
  });
  return found;
}

std::string Screen::TopWindow() const {
  const nlohmann::json* root = nullptr;
  Walk(tree_, [&](const nlohmann::json& node) {
    if (node.value("path", std::string()) != "PopupRoot") return false;
    root = &node;
    return true;
  });
  if (!root || !root->contains("children")) return "";
  const nlohmann::json& windows = (*root)["children"];
  // Goes from the last child back, since later ones are drawn over earlier ones.
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    const std::string name = it->value("name", std::string());
    // A window that no longer takes input is closing: it is gone for the player.
    if (!PassedOver(name) && it->value("interactable", true)) return name;
  }
  return "";
}

std::vector<const nlohmann::json*> Screen::ChildrenOf(const std::string& suffix) const {
  std::vector<const nlohmann::json*> children;
  if (const nlohmann::json* node = Find(suffix); node && node->contains("children"))
    for (const nlohmann::json& child : (*node)["children"]) children.push_back(&child);
  return children;
}

// Judges the topmost window alone, where TopWindow goes on to the one below. With a closing window
// over an open one, this is true and TopWindow names the open one.
bool Screen::WindowClosing() const {
  const nlohmann::json* root = Within(tree_, "PopupRoot");
  if (!root || !root->contains("children")) return false;
  const nlohmann::json& windows = (*root)["children"];
  for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    if (!PassedOver(it->value("name", std::string()))) return !it->value("interactable", true);
  return false;
}

std::optional<std::string> Screen::FingerTarget() const {
  std::optional<std::string> target;
  Walk(tree_, [&](const nlohmann::json& node) {
    // Either sign will do: the node's own highlight, or a TutorialFinger among its direct
    // children. In the second case the parent is the target, not the finger.
    if (node.value("highlighted", false)) {
      target = PathOf(node);
      return true;
    }
    if (const auto children = node.find("children"); children != node.end())
      for (const nlohmann::json& child : *children)
        if (child.value("name", std::string()) == "TutorialFinger") {
          target = PathOf(node);
          return true;
        }
    return false;
  });
  return target;
}

std::string Screen::Text(const std::string& suffix) const { return TextWithin(tree_, suffix); }

Point Screen::Centre(const nlohmann::json& node) {
  // rect holds x, y, width and height: [100, 200, 50, 20] gives (125, 210). at() throws for a node
  // without one.
  const nlohmann::json& rect = node.at("rect");
  return {rect[0].get<float>() + rect[2].get<float>() / 2, rect[1].get<float>() + rect[3].get<float>() / 2};
}

}  // namespace e2e
