#pragma once
// The base of a component that sends bound values: UpdateBindValues runs every frame.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "framework/bindings/BindingUtil.h"

namespace Zentor {

class BindSourceBase : public engine::Behaviour {
 public:
  virtual void UpdateBindValues() {}

  void UpdateBindValue(float value, engine::GameObject* bindWith) { BindingUtil::UpdateBindValue(value, bindWith); }
  void UpdateBindValue(int value, engine::GameObject* bindWith) { BindingUtil::UpdateBindValue(value, bindWith); }
  void UpdateBindValue(const std::string& value, engine::GameObject* bindWith) {
    BindingUtil::UpdateBindValue(value, bindWith);
  }

  void Update() override { UpdateBindValues(); }
};

}  // namespace Zentor
