#pragma once
// Base of everything the engine owns and hands out weak handles to: objects, components, assets.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared by an object and every handle to it; the pointer is cleared when the object dies,
// which is how a handle reads as none once its target is destroyed.
struct LifeBlock {
  Object* object = nullptr;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int64_t GetInstanceID() const { return instanceId_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // True once Destroy was asked for; the object still exists until the end of the frame.
  bool IsDestroyRequested() const { return destroyRequested_; }

  const std::shared_ptr<LifeBlock>& life() const { return life_; }

 protected:
  friend class Engine;
  bool destroyRequested_ = false;

 private:
  std::shared_ptr<LifeBlock> life_;
  int64_t instanceId_;
  std::string name_;
};

}  // namespace engine
