/*
 * Links the first scene to later ones through two kinds of state. The settings text goes into a
 * static in FetchContent, which needs no living handler, while the launch ride's id and record
 * belong to the object. The ride methods are registered by name: HasLaunchEvent tells whether
 * there is an id, PreloadLaunchEvent fetches its record, and ActivateLaunchEvent moves on to the
 * next scene.
 */
#include "screens/message/PushMessageHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/ZtApi.h"
#include "online/rides/TRXO.h"
#include "screens/catalogue/FetchContent.h"

void PushMessageHandler::OnSettingsLoaded(const std::string& text) { FetchContent::overrideChannelData() = text; }

void PushMessageHandler::Awake() {
  engine::DontDestroyOnLoad(gameObject());
  // The handler only touches static state, so it may outlive this object.
  Zentor::ZtApi::OnSettingsFileLoaded().Subscribe([](const std::string& text) { OnSettingsLoaded(text); });
}

void PushMessageHandler::PreloadLaunchEvent() {
  // An empty id means no launch ride, so no request is sent.
  if (_launchRideId.empty()) return;
  // The answer may come after this object is gone, so the callbacks hold a Ref and test it before
  // writing.
  engine::Ref<PushMessageHandler> self(this);
  TRX::Online::TRXO::GetRideData(
      _launchRideId,
      [self](const TRX::Online::RideData& ride) {
        if (PushMessageHandler* handler = self.get()) handler->_rideData = ride;
      },
      [self](const TRX::Online::TRXO_ERROR&) {
        // A failed fetch also drops a record left by an earlier one.
        if (PushMessageHandler* handler = self.get()) handler->_rideData.reset();
      });
}

void PushMessageHandler::ActivateLaunchEvent() {
  // The shared-ride opener is not part of this build: go on to the menu rather than stay.
  engine::Log::Warning("no shared-ride opener for the launch ride '" + _launchRideId + "'; opening the menu");
  engine::Engine::Current().scenes().LoadSceneAsync("menu");
}

KIVRA_REGISTER_COMPONENT(PushMessageHandler, engine::Behaviour) {
  type.Method("HasLaunchEvent", &PushMessageHandler::HasLaunchEvent)
      .Method("PreloadLaunchEvent", &PushMessageHandler::PreloadLaunchEvent)
      .Method("ActivateLaunchEvent", &PushMessageHandler::ActivateLaunchEvent);
}
