/*
 * Gives each object its own id and a life block, which the destructor marks as dead.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<int64_t> g_nextInstanceId{1};
}

Object::Object() : life_(std::make_shared<LifeBlock>()), instanceId_(g_nextInstanceId.fetch_add(1)) {
  life_->object = this;
}

Object::~Object() { life_->object = nullptr; }

}  // namespace engine
