#pragma once
// The application pause as the platform sees it: paused while any reason holds (the window
// lost focus, is minimised, the app is in the background, a script paused it, it is closing).
// The scene and the audio manager hear each change once, so two overlapping reasons do not
// pause twice and the first one to end does not resume early.
#include <cstdint>

namespace engine {

class Scene;

class ApplicationPause {
 public:
  enum Reason : std::uint32_t {
    Focus = 1u << 0,
    Minimised = 1u << 1,
    Background = 1u << 2,
    Automation = 1u << 3,
    Closing = 1u << 4,
  };

  explicit ApplicationPause(Scene& scene) : scene_(scene) {}

  // Returns whether the application's paused state changed.
  bool Set(Reason reason, bool holds);
  bool Paused() const { return reasons_ != 0; }
  bool Holds(Reason reason) const { return (reasons_ & reason) != 0; }

 private:
  Scene& scene_;
  std::uint32_t reasons_ = 0;
};

}  // namespace engine
