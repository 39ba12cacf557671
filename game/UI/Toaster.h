#pragma once
// Shows the game's short messages: a toast slides in, rises for two seconds, fades out in two
// more and is destroyed. Each message is a toast of its own, so several may rise at once.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

class Toaster : public engine::Component {
 public:
  // Makes the toast's object (still off screen), or nullptr when no toast can be made.
  std::function<engine::Node*()> spawn;

  void Show(const std::string& text);
  // The same with a toast made by `make` instead of `spawn`.
  void Show(const std::string& text, const std::function<engine::Node*()>& make);
};
