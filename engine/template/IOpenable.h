#pragma once
// A window that shows itself once it has been instantiated and made active: the window opener
// calls Open on the component of the window's root that implements this (the pop-up window
// base does).
namespace engine {

class IOpenable {
 public:
  virtual ~IOpenable() = default;
  virtual void Open() = 0;
};

}  // namespace engine
