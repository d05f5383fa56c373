#pragma once
// Builds the framework's service objects under the framework object: "[settings]" first, then
// "[analytics]", "[ads]", "[play]", "[input]", "[notifications]" and "[vr]" in this order, each
// sent "SystemInit" before the next one exists; and starts the cross-promotion client.

namespace engine {
class GameObject;
}

namespace Zentor {
class Settings;
}

namespace Zentor::Internal {

class ServiceObjects {
 public:
  ServiceObjects() = delete;

  // Creates "[settings]" with its settings object, keeps it and sends it "SystemInit".
  static Zentor::Settings* CreateSettings(engine::GameObject* framework);
  // Creates the other service objects and keeps their components in the framework's state.
  static void CreateServices(engine::GameObject* framework, Zentor::Settings* settings);
  // Switches the cross-promotion client off without the profile's keys; otherwise creates its
  // object (once) and initialises it with the profile's app id.
  static void InitCrossPromoSdk(Zentor::Settings* settings);
};

}  // namespace Zentor::Internal
