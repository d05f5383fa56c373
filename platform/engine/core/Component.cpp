/*
 * Answers questions about a component from its owner and type record; tag() and CompareTag() need
 * an owner, while transform() and typeName() have a fallback.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::typeName() const {
  // Static, because a reference to it is returned.
  static const std::string unknown = "Component";
  return typeInfo_ ? typeInfo_->name : unknown;
}

const std::string& Component::tag() const { return gameObject_->tag(); }

bool Component::CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }

}  // namespace engine
