#pragma once
// Where frames go: a portrait window with an SDL renderer (accelerated where the machine has
// it, software otherwise), or, headless, a software renderer drawing into a canvas-sized
// surface that no one sees but screenshots can read.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/render/SurfacePtr.h"

namespace engine {

class SdlDisplay {
 public:
  struct Options {
    bool headless = false;
    // Window size in screen coordinates; 0 fits a 9:16 window to the display.
    int width = 0;
    int height = 0;
    std::string title = "game";
    bool vsync = true;
    bool forceSoftware = false;
  };

  // SDL video must be initialised. Null (and `error` set) when no renderer can be made.
  static std::unique_ptr<SdlDisplay> Open(const Options& options, std::string& error);
  ~SdlDisplay();
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  // The window size a display of this usable area gets: 450 x 800 when it fits, otherwise
  // the largest 9:16 window that leaves room for the desktop's panels.
  static SDL_Point DefaultWindowSize(const SDL_Rect& usableBounds);

  SDL_Renderer* Renderer() const { return renderer_; }
  SDL_Window* Window() const { return window_; }
  bool Headless() const { return window_ == nullptr; }
  // The picture a headless display draws into (null with a window).
  SDL_Surface* HeadlessSurface() const { return surface_.get(); }
  bool Accelerated() const { return accelerated_; }
  bool VsyncOn() const { return vsync_; }
  // Output size in pixels (differs from the window size on high-density screens).
  SDL_Point OutputSize() const;
  // A point in window coordinates (mouse events) in output pixels.
  SDL_FPoint WindowToOutput(float x, float y) const;
  SDL_Point WindowSize() const;
  void Present();
  // One line for the log: driver, size, vsync.
  std::string Describe() const;

 private:
  SdlDisplay() = default;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SurfacePtr surface_;  // headless target
  bool accelerated_ = false;
  bool vsync_ = false;
};

}  // namespace engine
