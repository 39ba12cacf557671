#include "UI/StoryWindowGuard.h"

#include "UI/Popup/Popup.h"

bool StoryWindowGuard::Busy() const {
  Popup* window = state_->window.Get();
  return window && !window->IsClosing() && !window->IsDestroying() && !window->node().IsDestroying();
}

Popup* StoryWindowGuard::Open(const Launcher& launcher, Continuation then) {
  const unsigned ticket = ++state_->ticket;
  auto ran = std::make_shared<bool>(false);
  std::weak_ptr<State> weak = state_;
  Popup* window = launcher([weak, ticket, ran, then = std::move(then)] {
    // A continuation moves the story on: it runs once, however often the window calls it.
    if (*ran) return;
    *ran = true;
    if (auto state = weak.lock())
      if (state->ticket == ticket) state->window.Reset();
    if (then) then();
  });
  // A window that finished inside its own launcher (a dialog without lines) holds nothing.
  if (window && !*ran && state_->ticket == ticket) state_->window = window;
  return window;
}

void StoryWindowGuard::Clear() {
  state_->window.Reset();
  ++state_->ticket;
}

StoryWindowGuard& StoryWindowGuard::Shared() {
  static StoryWindowGuard guard;
  return guard;
}
