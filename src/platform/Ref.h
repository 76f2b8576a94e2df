#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/Object.h"

namespace platform {

// A handle to an object or component that reads as none once the target is
// destroyed. Routines, tweens and long-lived fields hold these, never raw pointers.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}              // NOLINT: none converts implicitly, as in `ref = nullptr`
  Ref(T* target) : target_(target) {  // NOLINT
    if (target_) token_ = static_cast<const Object*>(target_)->LifeToken();
  }
  Ref(T& target) : Ref(&target) {}  // NOLINT
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : target_(other.get()), token_(other.token()) {}  // NOLINT

  // The target, or nullptr when it was destroyed or never set.
  T* get() const { return token_.expired() ? nullptr : target_; }
  T* operator->() const {
    T* t = get();
    assert(t && "dereferenced a Ref whose target is gone");
    return t;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }

  // Two handles are equal when they name the same live target; all dead ones equal none.
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) {
    // The pointers first: a search through a long list meets mostly others.
    return b ? a.target_ == b && !a.token_.expired() : a.get() == nullptr;
  }

  const std::weak_ptr<const char>& token() const { return token_; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const char> token_;
};

}  // namespace platform
