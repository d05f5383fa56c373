/*
 * Builds the child objects that carry the framework's services and stores their components in
 * ZtApiState, where ZtApi's getters find them. CreateSettings has to come first: its result is
 * passed to the other children by CreateServices and supplies the build profile that
 * InitCrossPromoSdk reads. The cross-promotion object stands apart from the children, as a kept
 * object of its own.
 */
#include "framework/core/ServiceObjects.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeOf.h"
#include "engine/log/Log.h"
#include "framework/core/CrossPromoClientObject.h"
#include "framework/core/ZtApiState.h"
#include "framework/input/ControlInput.h"
#include "framework/notifications/Notifications.h"
#include "framework/play/Play.h"
#include "framework/settings/Settings.h"
#include "framework/vr/VRSystem.h"
#include "services/promo/PromoClient.h"

namespace Zentor::Internal {

namespace {

constexpr const char* kCrossPromoObject = "[cross-promo]";

// One service child: created, given its component, sent "SystemInit" with the settings object.
engine::Component* CreateService(engine::GameObject* framework, const char* childName, const engine::TypeInfo* type,
                                 const char* typeName, Zentor::Settings* settings) {
  engine::GameObject* child = engine::GameObject::Create(childName, framework);
  // With type info the component is added by type; a null type means the class is known here only
  // by its registered name.
  engine::Component* component = type ? child->AddComponent(*type) : child->AddComponent(typeName);
  // A missing component is only logged. The child stays, and the null result passes through
  // dynamic_cast as null, so the stored reference is empty and callers of the getter must check
  // for it.
  if (!component) engine::Log::Error(std::string("[zentor] this build has no service component '") + typeName + "'");
  child->SendMessage("SystemInit", engine::Value(static_cast<engine::Object*>(settings)),
                     engine::SendMessageOptions::DontRequireReceiver);
  return component;
}

bool Empty(const std::optional<std::string>& text) { return !text || text->empty(); }

}  // namespace

Zentor::Settings* ServiceObjects::CreateSettings(engine::GameObject* framework) {
  engine::GameObject* child = engine::GameObject::Create("[settings]", framework);
  auto* settings = child->AddComponent<Zentor::Settings>();
  // Stored before "SystemInit" goes out, so a handler that asks ZtApi::Settings() during Init gets
  // this object instead of none.
  engine::Static<ZtApiState>().settings = engine::Ref<Zentor::Settings>(settings);
  child->SendMessage("SystemInit", engine::SendMessageOptions::DontRequireReceiver);
  return settings;
}

void ServiceObjects::CreateServices(engine::GameObject* framework, Zentor::Settings* settings) {
  // A reference is stored only after CreateService returns, that is, after the child has handled
  // "SystemInit". While "[ads]" handles it, the state already holds the analytics service but not
  // yet ads, play or the later ones, so changing the order changes what a service can reach during
  // its own start.
  auto& s = engine::Static<ZtApiState>();
  // The analytics and ad services live in a library above the framework: they are created by
  // their registered names and reached through the framework's interfaces.
  s.analytics = engine::Ref<IAnalyticsService>(
      dynamic_cast<IAnalyticsService*>(CreateService(framework, "[analytics]", nullptr, "Analytics", settings)));
  s.ads =
      engine::Ref<IAdsService>(dynamic_cast<IAdsService*>(CreateService(framework, "[ads]", nullptr, "Ads", settings)));
  s.play = engine::Ref<Zentor::Play>(dynamic_cast<Zentor::Play*>(
      CreateService(framework, "[play]", &engine::TypeOf<Zentor::Play>(), "Play", settings)));
  s.input = engine::Ref<Zentor::ControlInput>(dynamic_cast<Zentor::ControlInput*>(
      CreateService(framework, "[input]", &engine::TypeOf<Zentor::ControlInput>(), "ControlInput", settings)));
  s.notifications = engine::Ref<Zentor::Notifications>(dynamic_cast<Zentor::Notifications*>(CreateService(
      framework, "[notifications]", &engine::TypeOf<Zentor::Notifications>(), "Notifications", settings)));
  s.vr = engine::Ref<Zentor::VRSystem>(dynamic_cast<Zentor::VRSystem*>(
      CreateService(framework, "[vr]", &engine::TypeOf<Zentor::VRSystem>(), "VRSystem", settings)));
}

void ServiceObjects::InitCrossPromoSdk(Zentor::Settings* settings) {
  Zentor::BuildProfile* bp = settings ? settings->BuildProfile() : nullptr;
  services::PromoClient& client = services::PromoClient::Current();
  // A missing value and an empty one count the same, and both the key and the id must be present.
  // The key only decides whether the client starts; the id alone is handed to Initialize.
  if (!bp || Empty(bp->promoSdkApiKey) || Empty(bp->promoSdkAppId)) {
    client.SwitchOff();
    return;
  }
  // An object found here means the client was already started, so Create and Initialize are not
  // run a second time.
  if (engine::FindObjectOfType<CrossPromoClientObject>(true)) return;
  engine::GameObject* go = engine::GameObject::Create(kCrossPromoObject);
  engine::DontDestroyOnLoad(go);
  go->AddComponent<CrossPromoClientObject>();
  client.Create(false);
  client.Initialize(*bp->promoSdkAppId);
}

}  // namespace Zentor::Internal
