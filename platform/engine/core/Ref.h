#pragma once
// A weak handle to an engine object. It reads as none once its target is destroyed, so
// code that waits (routines, callbacks, replies) keeps a Ref and checks it, never a raw pointer.

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    const Object* obj = target ? AsObject(target) : nullptr;
    if (obj) {
      life_ = obj->life();
    } else {
      ptr_ = nullptr;
    }
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : life_(other.lifeBlock()), ptr_(other.get()) {
    if (!ptr_) life_.reset();
  }

  T* get() const { return (life_ && life_->object) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  void reset() {
    life_.reset();
    ptr_ = nullptr;
  }

  const std::shared_ptr<LifeBlock>& lifeBlock() const { return life_; }

 private:
  static const Object* AsObject(const T* p) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<const Object*>(p);
    } else {
      // An interface: the concrete object behind it is an engine object.
      return dynamic_cast<const Object*>(p);
    }
  }

  std::shared_ptr<LifeBlock> life_;
  T* ptr_ = nullptr;
};

// True when the object is alive: the engine's "is not none" test on a raw pointer plus handle.
template <class T>
bool Alive(const Ref<T>& r) {
  return r.get() != nullptr;
}

}  // namespace engine
