#pragma once
// What a service component saw of the framework's "SystemInit" message: how often it came,
// with which settings object, and how many children the framework object had at that moment
// (so the order of creation and initialisation can be checked).

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/settings/Settings.h"

namespace Zentor {

struct SystemInitRecord {
  int count = 0;
  engine::Ref<Settings> settings;
  int siblingsAtInit = 0;

  void Record(engine::GameObject* self, Settings* s) {
    ++count;
    settings = engine::Ref<Settings>(s);
    engine::GameObject* parent = self ? self->parent() : nullptr;
    siblingsAtInit = parent ? parent->childCount() : 0;
  }
};

}  // namespace Zentor
