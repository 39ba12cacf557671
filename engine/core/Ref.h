#pragma once
// Liveness-checked references. Anything that may outlive a frame (a callback, a subscription, a
// delayed call) holds a Ref, never a raw pointer: once the object is destroyed, the Ref yields
// nullptr instead of dangling.
#include <memory>

namespace engine {

class Object {
 public:
  Object() : life_(std::make_shared<char>(0)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;
  std::weak_ptr<char> LifeToken() const { return life_; }

 protected:
  // Called when the object is finally destroyed; every Ref to it becomes empty.
  void EndLife() { life_.reset(); }

 private:
  std::shared_ptr<char> life_;
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : object_(object) {
    if (object) life_ = object->LifeToken();
  }
  template <typename U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  T* Get() const { return life_.expired() ? nullptr : object_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { object_ = nullptr; life_.reset(); }

 private:
  T* object_ = nullptr;
  std::weak_ptr<char> life_;
};

}  // namespace engine
