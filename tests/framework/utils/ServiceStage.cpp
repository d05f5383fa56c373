/*
 * Builds the few service objects that components look up and registers them in the engine-wide
 * ZtApiState, so a test can run them without the start-up sequence. The constructor must run
 * before a scene whose components use the services. The object holds no data: settings are reached
 * through that state, and records come from the current LocalAnalyticsPlatform, so all instances
 * see the same values.
 */
#include "framework/utils/ServiceStage.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ResourcesLoad.h"
#include "framework/core/IAnalyticsService.h"
#include "framework/core/ZtApiState.h"
#include "framework/settings/Settings.h"
#include "services/analytics/LocalAnalyticsPlatform.h"

namespace kivra::test {

ServiceStage::ServiceStage() {
  auto& state = engine::Static<Zentor::ZtApiState>();
  engine::GameObject* root = engine::GameObject::Create("[services]");
  // The children are created under this root, so keeping the root keeps settings and analytics
  // across scene loads.
  engine::DontDestroyOnLoad(root);
  auto* settings = engine::GameObject::Create("[settings]", root)->AddComponent<Zentor::Settings>();
  settings->buildProfile = engine::Ref<Zentor::BuildProfile>(
      engine::Resources::Load<Zentor::BuildProfile>("Settings/Profiles/Kivra_GooglePlay"));
  state.settings = engine::Ref<Zentor::Settings>(settings);
  engine::Component* analytics = engine::GameObject::Create("[analytics]", root)->AddComponent("Analytics");
  // The component is made by type name, so a cast is needed to reach its service interface.
  state.analytics = engine::Ref<Zentor::IAnalyticsService>(dynamic_cast<Zentor::IAnalyticsService*>(analytics));
  SetAnalyticsReady(true);
}

Zentor::Settings* ServiceStage::settings() const { return engine::Static<Zentor::ZtApiState>().settings.get(); }

Zentor::BuildProfile* ServiceStage::profile() const { return settings() ? settings()->BuildProfile() : nullptr; }

void ServiceStage::SetVariable(const std::string& name, const std::string& value) {
  // The online layer is static in Settings: the value belongs to no single stage.
  Zentor::Settings::onlineSettings()[name] = value;
}

void ServiceStage::SetAnalyticsReady(bool ready) {
  engine::Static<Zentor::ZtApiState>().signals->firebaseReady = ready;
}

std::vector<services::AnalyticsRecord> ServiceStage::Records() {
  return services::LocalAnalyticsPlatform::Current().records();
}

std::vector<services::AnalyticsRecord> ServiceStage::Events(const std::string& name) {
  return services::LocalAnalyticsPlatform::Current().Events(name);
}

std::string ServiceStage::UserProperty(const std::string& name) {
  // The flag tells a property set to an empty text from one never set.
  bool found = false;
  std::string value = services::LocalAnalyticsPlatform::Current().UserProperty(name, &found);
  return found ? value : "<unset>";
}

void ServiceStage::ClearRecords() { services::LocalAnalyticsPlatform::Current().ClearRecords(); }

}  // namespace kivra::test
