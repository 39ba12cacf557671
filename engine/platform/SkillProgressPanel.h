#pragma once
// The head-up skill-progress panel: entries kept by title, each a value against a maximum with a
// description and an icon. Registering an entry shows nothing; setting an entry's value shows the
// panel with that entry (the value drawn is capped at the maximum). It belongs to the scene's
// head-up display, not to any window, so an entry and its value outlive the window that set them.
//   {"type": "SkillProgressPanel", "panel": "@", "title": "@", "value": "@", "fill": "@", ...}
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Image;
class Node;
class Scene;
class Text;

class SkillProgressPanel : public Component {
 public:
  struct Entry {
    std::string title;
    float value = 0;
    float maximum = 0;
    std::string description;
    std::string icon;  // sprite name
  };

  // The shown part (hidden until a value is set) and its pieces; all optional.
  Node* panel = nullptr;
  Text* titleText = nullptr;
  Text* valueText = nullptr;
  Text* descriptionText = nullptr;
  Image* fill = nullptr;
  Image* icon = nullptr;
  // The value text: {0} the value, {1} the maximum (whole numbers).
  std::string valueFormat = "{0}/{1}";

  // False (logged) when an entry of that title exists already: the first one is kept.
  bool Register(const std::string& title, float value, float maximum, const std::string& description,
                const std::string& iconSprite);
  // Sets the value and shows the panel with that entry; false (logged) for an unknown title.
  bool SetValue(const std::string& title, float value);
  void Hide();

  const Entry* Find(const std::string& title) const;
  const std::vector<Entry>& Entries() const { return entries_; }
  bool IsShown() const;
  // The entry shown (or last shown) by the panel; empty when none.
  const std::string& ShownTitle() const { return shown_; }

  // The scene's panel (inactive ones too), or nullptr.
  static SkillProgressPanel* Of(const Scene& scene);

 private:
  void Draw(const Entry& entry);
  std::vector<Entry> entries_;
  std::string shown_;
};

}  // namespace engine
