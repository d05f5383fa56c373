#pragma once
// The framework's VR system. For now it takes the framework's "SystemInit" message and reports
// the runtime "none"; choosing and running a VR runtime is not built yet.

#include <string>

#include "engine/core/Behaviour.h"
#include "framework/core/SystemInitRecord.h"

namespace Zentor {

class Settings;

class VRSystem : public engine::Behaviour {
 public:
  static constexpr const char* VR_NONE = "none";
  static constexpr const char* VR_CARDBOARD = "cardboard";
  static constexpr const char* VR_DAYDREAM = "daydream";
  static constexpr const char* VR_OCULUS = "oculus";
  static constexpr const char* VR_SPLITSSTEREO = "split";
  static constexpr const char* VR_ALPS = "alpsvr";

  // Message from the framework object, with its settings object.
  void SystemInit(Settings* settings);

  // The active runtime's name.
  std::string vrSystem() const { return runtimeName_; }
  // Until runtime selection exists, tools and tests name the runtime here.
  void SetRuntimeName(std::string name) { runtimeName_ = std::move(name); }

  const SystemInitRecord& systemInit() const { return systemInit_; }

 private:
  std::string runtimeName_ = VR_NONE;
  SystemInitRecord systemInit_;
};

}  // namespace Zentor
