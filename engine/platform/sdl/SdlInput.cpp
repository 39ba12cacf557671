/*
 * Sorts SDL events into two streams: pointer events go straight to the router in canvas units,
 * while lifecycle, window and console key events come back to the caller as a PlatformEvent. The
 * finger map and mouseDown_ record which pointers are held, and moves and releases are passed on
 * only for those. CancelAll empties that record, so the tail of a cancelled gesture is ignored
 * until a new press.
 */
#include "engine/platform/sdl/SdlInput.h"

#include <set>

#include "engine/ui/PointerEvents.h"
#include "engine/input/PointerRouter.h"

namespace engine {

SdlInput::SdlInput(PointerRouter& router, std::function<Vec2(float, float)> toCanvas,
                   std::function<SDL_Point()> windowSize)
    : router_(router), toCanvas_(std::move(toCanvas)), windowSize_(std::move(windowSize)) {}

// Gives a new finger the lowest number not in use: with 0, 1 and 2 down, lifting 1 makes the next
// finger 1. Without allocate an unknown finger yields -2, which callers test as negative.
int SdlInput::FingerPointer(SDL_FingerID finger, bool allocate) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  if (!allocate) return -2;
  std::set<int> used;
  for (const auto& [id, pointer] : fingers_) used.insert(pointer);
  int pointer = 0;
  while (used.count(pointer)) ++pointer;
  fingers_[finger] = pointer;
  return pointer;
}

Vec2 SdlInput::FingerPoint(const SDL_TouchFingerEvent& event) const {
  // Finger positions are shares of the window.
  const SDL_Point size = windowSize_();
  // A share of 0.5 across a 450 wide window is 225 in window coordinates, the same units mouse
  // events use, so one toCanvas_ serves both.
  return toCanvas_(event.x * size.x, event.y * size.y);
}

void SdlInput::CancelAll() {
  for (const auto& [finger, pointer] : fingers_) router_.Cancel(pointer);
  fingers_.clear();
  if (mouseDown_) router_.Cancel(MousePointerId);
  mouseDown_ = false;
}

// An empty PlatformEvent means there is nothing for the caller to do. Handle does not cancel held
// pointers on focus loss or backgrounding; that takes a separate call to CancelAll.
PlatformEvent SdlInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: return {PlatformRequest::Quit, true};
    // Both steps of each transition give the same request, so the caller can be told the same
    // state twice in a row.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: return {PlatformRequest::Background, true};
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: return {PlatformRequest::Background, false};
    case SDL_APP_TERMINATING: return {PlatformRequest::Quit, true};
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: return {PlatformRequest::Quit, true};
        case SDL_WINDOWEVENT_FOCUS_LOST: return {PlatformRequest::Focus, true};
        case SDL_WINDOWEVENT_FOCUS_GAINED: return {PlatformRequest::Focus, false};
        case SDL_WINDOWEVENT_MINIMIZED: return {PlatformRequest::Minimised, true};
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: return {PlatformRequest::Minimised, false};
        case SDL_WINDOWEVENT_SIZE_CHANGED: return {PlatformRequest::OutputResized, true};
        case SDL_WINDOWEVENT_EXPOSED: return {PlatformRequest::Exposed, true};
        default: return {};
      }
    case SDL_KEYDOWN:
      // Key repeats are skipped, otherwise holding the key would flip the console over and over.
      if (!event.key.repeat && (event.key.keysym.sym == SDLK_F12 || event.key.keysym.sym == SDLK_BACKQUOTE))
        return {PlatformRequest::ToggleConsole, true};
      return {};
    // Touches also arrive as synthetic mouse events; the finger events are the ones we use.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return {};
      mouseDown_ = true;
      router_.Press(MousePointerId, toCanvas_(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      return {};
    case SDL_MOUSEMOTION:
      // Motion without a held button is dropped, so hovering does not reach the router.
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return {};
      router_.Move(MousePointerId, toCanvas_(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      return {};
    case SDL_MOUSEBUTTONUP:
      // mouseDown_ is false here when the press was never taken or CancelAll has ended it; a
      // release would then have no matching press.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) return {};
      mouseDown_ = false;
      router_.Release(MousePointerId, toCanvas_(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      return {};
    // Likewise fingers that SDL makes up from the mouse (when asked to) are left out.
    case SDL_FINGERDOWN:
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return {};
      router_.Press(FingerPointer(event.tfinger.fingerId, true), FingerPoint(event.tfinger));
      return {};
    case SDL_FINGERMOTION: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return {};
      const int pointer = FingerPointer(event.tfinger.fingerId, false);
      if (pointer >= 0) router_.Move(pointer, FingerPoint(event.tfinger));
      return {};
    }
    case SDL_FINGERUP: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return {};
      const int pointer = FingerPointer(event.tfinger.fingerId, false);
      if (pointer < 0) return {};
      // The finger is forgotten before the router hears of the release, as with mouseDown_ above,
      // so HeldCount no longer includes it during that call.
      fingers_.erase(event.tfinger.fingerId);
      router_.Release(pointer, FingerPoint(event.tfinger));
      return {};
    }
    default: return {};
  }
}

}  // namespace engine
