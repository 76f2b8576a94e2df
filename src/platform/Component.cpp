/*
 * Forwards each query to the owning object, so owner_ must be set before any of these are called.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"

namespace platform {

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }

}  // namespace platform
