#pragma once

#include <memory>

namespace platform {

// Base of everything a Ref can point at. The life token is dropped when a
// destroy takes effect, so every Ref to this object reads as none from then on.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  bool IsAlive() const { return static_cast<bool>(lifeToken_); }
  std::weak_ptr<const char> LifeToken() const { return lifeToken_; }

 protected:
  friend class Engine;
  void EndLife() { lifeToken_.reset(); }

 private:
  std::shared_ptr<const char> lifeToken_ = std::make_shared<const char>('\0');
};

}  // namespace platform
