#pragma once
// Turns SDL events into what the game hears: the left mouse button and each finger become
// pointers of the pointer router (mouse = MousePointerId, fingers 0, 1, ... in the order they
// touch, a freed number reused), window and mobile lifecycle events become pause and resume
// requests, closing the window a quit request.
#include <SDL.h>

#include <functional>
#include <map>

#include "engine/core/Math.h"

namespace engine {

class PointerRouter;

enum class PlatformRequest {
  None,
  Quit,
  // The reasons the application is paused; each comes with whether it now holds.
  Focus,        // the window lost (true) or regained (false) the keyboard focus
  Minimised,    // minimised (true) or restored (false)
  Background,   // a mobile system sent the app to the background (true) or back (false)
  ToggleConsole,
  OutputResized,
  Exposed,      // the window's picture was lost and needs drawing again
};

struct PlatformEvent {
  PlatformRequest request = PlatformRequest::None;
  bool on = false;
};

class SdlInput {
 public:
  // `toCanvas` maps a point in window coordinates to canvas units.
  SdlInput(PointerRouter& router, std::function<Vec2(float windowX, float windowY)> toCanvas,
           std::function<SDL_Point()> windowSize);

  PlatformEvent Handle(const SDL_Event& event);
  // Cancels every pointer held down (the app went away under the player's finger).
  void CancelAll();
  // Pointers held down now (mouse and fingers).
  size_t HeldCount() const { return fingers_.size() + (mouseDown_ ? 1 : 0); }

 private:
  int FingerPointer(SDL_FingerID finger, bool allocate);
  Vec2 FingerPoint(const SDL_TouchFingerEvent& event) const;

  PointerRouter& router_;
  std::function<Vec2(float, float)> toCanvas_;
  std::function<SDL_Point()> windowSize_;
  std::map<SDL_FingerID, int> fingers_;
  bool mouseDown_ = false;
};

}  // namespace engine
