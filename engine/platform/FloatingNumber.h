#pragma once
// A short text (a gained amount, usually) that pops up at a point, rises and fades away, then
// removes itself. A template carries the component on its root with a Text on the root or
// below it; Spawn places a new copy at a point of a parent's rectangle.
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
};

}  // namespace engine
