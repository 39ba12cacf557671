#pragma once
// What a pointer event tells its handler, and the handler interfaces a component implements to
// take pointer events. The router finds handlers by walking up from the node under the pointer,
// so a handler on a parent also hears presses on its child images.
#include "engine/core/Math.h"

namespace engine {

class Node;

// The mouse is pointer -1 (its left button); touches are 0, 1, 2, ...
inline constexpr int MousePointerId = -1;

struct PointerEventData {
  int pointerId = MousePointerId;
  Vec2 position;       // canvas point of this event
  Vec2 pressPosition;  // canvas point where the pointer went down
  Vec2 delta;          // movement since this pointer's previous event
  // Valid only during the call: the node that took the press (the pointer-down handler, or the
  // press's raycast hit when nothing handles presses) and the node under the pointer now.
  Node* pressedNode = nullptr;
  Node* currentRaycastNode = nullptr;
  bool dragging = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& event) = 0;
};

// The release goes to the handler that was found at the press, wherever the pointer is released,
// and also when that handler's node is hidden or destroyed while the pointer is down.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& event) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& event) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& event) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& event) = 0;
  // False makes the drag begin with the first movement instead of after the drag threshold
  // (sliders follow the finger at once).
  virtual bool UsesDragThreshold() const { return true; }
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& event) = 0;
};

}  // namespace engine
