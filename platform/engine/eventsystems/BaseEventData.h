#pragma once
// What every UI event carries: the event system it comes from and whether a handler used it.

#include "engine/core/Ref.h"

namespace engine {

class EventSystem;
class GameObject;
class BaseInputModule;

class BaseEventData {
 public:
  explicit BaseEventData(EventSystem* eventSystem) : eventSystem_(eventSystem) {}
  virtual ~BaseEventData() = default;

  EventSystem* eventSystem() const { return eventSystem_; }
  BaseInputModule* currentInputModule() const;
  GameObject* selectedObject() const;
  void SetSelectedObject(GameObject* go);

  bool used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }

 private:
  EventSystem* eventSystem_;
  bool used_ = false;
};

}  // namespace engine
