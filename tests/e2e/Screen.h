#pragma once
// What a player sees at one moment: the answer of the automation's `tree` (the active nodes,
// their canvas rectangles with y up, texts and sprites), with the lookups a player's eyes do:
// is this window open, which window is on top, where does the tutorial's finger point, what
// does a label say, where is a thing.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace e2e {

struct Point {
  float x = 0, y = 0;
};

class Screen {
 public:
  Screen() = default;
  explicit Screen(nlohmann::json tree);

  // The first shown node (depth first) whose path ends with `suffix` ("DialogUI",
  // "MakeMoneyUI/pot", "SecItem/buttons/getBtn"); a suffix matches whole names only and holds
  // no indexes (every row of a list matches).
  const nlohmann::json* Find(const std::string& suffix) const;
  // Every shown node whose path ends with `suffix`, in drawing order.
  std::vector<const nlohmann::json*> FindAll(const std::string& suffix) const;
  bool Shows(const std::string& suffix) const { return Find(suffix) != nullptr; }
  // The shown children of a node (the rows of a list), in order.
  std::vector<const nlohmann::json*> ChildrenOf(const std::string& suffix) const;
  // The same lookups within one node and what lies under it (a row of a list).
  static const nlohmann::json* Within(const nlohmann::json& node, const std::string& suffix);
  static std::string TextWithin(const nlohmann::json& node, const std::string& suffix);
  static bool ShowsWithin(const nlohmann::json& node, const std::string& suffix) { return Within(node, suffix) != nullptr; }

  // The window drawn over all others under the pop-up root (backdrops, toasts and the mission
  // tip, which take no part in play, and windows that are closing are passed over); empty when
  // none.
  std::string TopWindow() const;
  // Whether the window on top of the others is closing (it no longer takes input but still
  // covers what lies beneath until it is gone).
  bool WindowClosing() const;
  // The path of the node the tutorial's finger points at, if it points at one (the tree marks it
  // "highlighted"; a finger named TutorialFinger under it says the same).
  std::optional<std::string> FingerTarget() const;

  // A label's text ("" when the node is not shown or has none).
  std::string Text(const std::string& suffix) const;
  // The centre of a node's rectangle in canvas units (y up).
  static Point Centre(const nlohmann::json& node);
  // The path to tap or drag the node by: indexed where shown siblings share its name.
  static std::string PathOf(const nlohmann::json& node) { return node.value("address", std::string()); }
  // Whether a button (or a node under a fader group) takes presses.
  static bool Interactable(const nlohmann::json& node) { return node.value("interactable", true); }

  const nlohmann::json& Tree() const { return tree_; }

 private:
  nlohmann::json tree_;
};

}  // namespace e2e
