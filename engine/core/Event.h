#pragma once
// Multicast change events: handlers run synchronously, in the order they were added.
// A handler may add or remove handlers while the event is being raised: handlers added during a
// raise first run at the next raise; a handler removed during a raise is not called any more,
// even later in that same raise (so a destroyed window is never called back).
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Removes its handler when destroyed or reset. Holding one as a member ties a subscription to
// the lifetime of its owner, so no handler can outlive the object it calls into.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::function<void()> remover) : remover_(std::move(remover)) {}
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& other) noexcept : remover_(std::move(other.remover_)) { other.remover_ = nullptr; }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      remover_ = std::move(other.remover_);
      other.remover_ = nullptr;
    }
    return *this;
  }
  ~Subscription() { Reset(); }
  void Reset() {
    if (remover_) {
      auto remover = std::move(remover_);
      remover_ = nullptr;
      remover();
    }
  }
  bool Active() const { return static_cast<bool>(remover_); }

 private:
  std::function<void()> remover_;
};

// A bag of subscriptions that all end together (typically a component member).
class SubscriptionBag {
 public:
  void Add(Subscription s) { items_.push_back(std::move(s)); }
  void Clear() { items_.clear(); }
  size_t Size() const { return items_.size(); }

 private:
  std::vector<Subscription> items_;
};

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using HandlerId = std::uint64_t;

  Event() : state_(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Adds a handler and returns its id, for Remove.
  HandlerId Add(Handler handler) {
    HandlerId id = ++state_->nextId;
    state_->entries.push_back(Entry{id, std::make_shared<Handler>(std::move(handler)), false});
    return id;
  }

  // Adds a handler that is removed when the returned subscription ends.
  [[nodiscard]] Subscription Subscribe(Handler handler) {
    HandlerId id = Add(std::move(handler));
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, id] {
      if (auto state = weak.lock()) RemoveFrom(*state, id);
    });
  }

  void Remove(HandlerId id) { RemoveFrom(*state_, id); }

  // Calls every handler present when the raise began, in order of addition.
  void Raise(Args... args) const {
    std::shared_ptr<State> keep = state_;
    State& state = *keep;
    ++state.raising;
    const size_t count = state.entries.size();
    for (size_t i = 0; i < count && i < state.entries.size(); ++i) {
      if (state.entries[i].removed) continue;
      std::shared_ptr<Handler> handler = state.entries[i].handler;
      (*handler)(args...);
    }
    if (--state.raising == 0) Compact(state);
  }

  void operator()(Args... args) const { Raise(args...); }

  bool Empty() const { return Count() == 0; }
  size_t Count() const {
    size_t n = 0;
    for (const auto& e : state_->entries)
      if (!e.removed) ++n;
    return n;
  }
  void Clear() {
    for (auto& e : state_->entries) e.removed = true;
    if (state_->raising == 0) Compact(*state_);
  }

 private:
  struct Entry {
    HandlerId id;
    std::shared_ptr<Handler> handler;
    bool removed;
  };
  struct State {
    std::vector<Entry> entries;
    HandlerId nextId = 0;
    int raising = 0;
  };

  static void RemoveFrom(State& state, HandlerId id) {
    for (auto& e : state.entries)
      if (e.id == id) e.removed = true;
    if (state.raising == 0) Compact(state);
  }
  static void Compact(State& state) {
    std::erase_if(state.entries, [](const Entry& e) { return e.removed; });
  }

  std::shared_ptr<State> state_;
};

}  // namespace engine
