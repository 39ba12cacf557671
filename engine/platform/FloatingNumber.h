#pragma once
// A short text (a gained amount, usually) that pops up at a point, rises and fades away, then
// removes itself. A template carries the component on its root with a Text on the root or
// below it; Spawn places a new copy at a point of a parent's rectangle, beside the numbers that
// are still rising there.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Node;
class Text;
class TemplateLibrary;

class FloatingNumber : public Component {
 public:
  Text* label = nullptr;   // the text shown; when unset, the first Text of the node or below it
  float rise = 120;        // canvas units travelled upwards
  float duration = 0.9f;   // seconds from the spawn to the end of the fade
  float fadeDelay = 0.35f; // seconds before the fade starts
  float popScale = 0.7f;   // scale it grows from in the first moment

  // Instantiates the template under the parent, at a point of the parent's local space (the
  // space of its LocalRect), kept inside the parent's rectangle, and starts it with the text.
  // nullptr (logged) when the template is missing or has no FloatingNumber on its root.
  static FloatingNumber* Spawn(TemplateLibrary& library, const std::string& templatePath, Node* parent,
                               Vec2 localPoint, const std::string& text);

  // Shows the text and starts rising and fading; the node is destroyed at the end.
  void Play(const std::string& text);

  static constexpr float PopSeconds = 0.12f;
  // How far aside a new number may be put from the ones still rising, in its own sizes.
  static constexpr int MaxRowsAside = 4;
  static constexpr int MaxColumnsAside = 2;

  // Where a number spawned at `point` goes so that it does not cover the numbers of the same
  // parent that are still rising (the point itself when nothing is in the way).
  static Vec2 FreePlace(const Node& parent, const Node& number, Vec2 point);
};

}  // namespace engine
