#pragma once
// The framework's game-services facade (its provider is not built yet).
// For now it takes the framework's "SystemInit" message and keeps what it was given; nothing more.

#include "engine/core/Behaviour.h"
#include "framework/core/SystemInitRecord.h"

namespace Zentor {

class Settings;

class Play : public engine::Behaviour {
 public:
  // Message from the framework object, with its settings object.
  void SystemInit(Settings* settings);

  const SystemInitRecord& systemInit() const { return systemInit_; }

 private:
  SystemInitRecord systemInit_;
};

}  // namespace Zentor
