/*
 * Plays an ad network with a coroutine: Create starts Answer, which waits, then either reports a
 * failure or builds the ad object and reports it ready. A filled request leaves its cube, ad and
 * handler in the served fields, which Report uses to send later events and Release clears. There
 * is one set of these fields, so a newer fill replaces the older one.
 */
#include "monetization/adcube/LocalCubeProvider.h"

#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "engine/web/Url.h"
#include "services/device/Links.h"

namespace Zentor {

void LocalCubeProvider::OnEnable() { InSceneAdCube::RegisterProvider(this); }

void LocalCubeProvider::OnDisable() { InSceneAdCube::UnregisterProvider(this); }

bool LocalCubeProvider::CanCreate(InSceneAdCube* cube) { return cube != nullptr && isActiveAndEnabled(); }

void LocalCubeProvider::Create(InSceneAdCube* cube, EventHandler events) {
  ++requests;
  engine::Log::Info("local cube ad: request " + std::to_string(requests) + " for '" + cube->gameObject()->name() + "'");
  // The request number is passed by value, so the log lines of a waiting request keep their own
  // number when further requests raise the counter.
  StartCoroutine(Answer(engine::Ref<InSceneAdCube>(cube), std::move(events), requests));
}

engine::Routine LocalCubeProvider::Answer(engine::Ref<InSceneAdCube> cube, EventHandler events, int request) {
  // Real time keeps the answer coming when game time is stopped. `fills` and `failsWithError` are
  // read after the wait, so changing them during the delay still changes the answer.
  co_await engine::WaitForSecondsRealtime(loadDelay);
  // The cube may have been destroyed during the wait, so the handle is read only now.
  InSceneAdCube* c = cube.get();
  if (!c || !events) co_return;
  if (!fills) {
    engine::Log::Info("local cube ad: request " + std::to_string(request) + " not filled");
    events(nullptr, failsWithError ? CubeEventType::Error : CubeEventType::ErrorNoFill);
    co_return;
  }
  engine::GameObject* ad = engine::GameObject::Create(kAdObjectName, c->gameObject());
  // The served fields are filled before CubeReady goes out, so a listener that calls Expand or
  // Close straight from that event already reaches the cube.
  servedCube_ = cube;
  servedAd_ = engine::Ref<engine::GameObject>(ad);
  servedEvents_ = events;
  engine::Log::Info("local cube ad: request " + std::to_string(request) + " filled");
  events(ad, CubeEventType::CubeReady);
}

void LocalCubeProvider::Report(CubeEventType type) {
  if (!servedCube_ || !servedEvents_) return;
  // A copy is called because a Destroy or Error event makes the cube call Release, which empties
  // servedEvents_ while the handler is still running.
  const EventHandler events = servedEvents_;
  events(servedAd_.get(), type);
}

bool LocalCubeProvider::Click() {
  if (!servedAd_) return false;
  const std::string scheme = engine::Url::Scheme(clickUrl);
  if (scheme != "http" && scheme != "https") {
    engine::Log::Warning("local cube ad: the ad's link is not an http or https link; not opened");
    return false;
  }
  return services::Links::Open(clickUrl);
}

void LocalCubeProvider::Refresh(InSceneAdCube*, engine::GameObject*) { ++refreshes; }

void LocalCubeProvider::Pause(InSceneAdCube*, engine::GameObject*, bool) { ++pauses; }

void LocalCubeProvider::Release(InSceneAdCube*, engine::GameObject* cubeInstance) {
  ++releases;
  if (cubeInstance) engine::Destroy(cubeInstance);
  // From here on Report and Click do nothing until another request is filled.
  servedAd_.reset();
  servedCube_.reset();
  servedEvents_ = nullptr;
}

KIVRA_REGISTER_COMPONENT(LocalCubeProvider, engine::Behaviour) {
  type.Field("providerName", &LocalCubeProvider::providerName)
      .Field("fills", &LocalCubeProvider::fills)
      .Field("failsWithError", &LocalCubeProvider::failsWithError)
      .Field("loadDelay", &LocalCubeProvider::loadDelay)
      .Field("clickUrl", &LocalCubeProvider::clickUrl)
      .Field("requests", &LocalCubeProvider::requests)
      .Transient()
      .Field("refreshes", &LocalCubeProvider::refreshes)
      .Transient()
      .Field("pauses", &LocalCubeProvider::pauses)
      .Transient()
      .Field("releases", &LocalCubeProvider::releases)
      .Transient()
      .Method("SetFills", &LocalCubeProvider::SetFills)
      .Method("SetLoadDelay", &LocalCubeProvider::SetLoadDelay)
      .Method("Expand", &LocalCubeProvider::Expand)
      .Method("Close", &LocalCubeProvider::Close)
      .Method("CompleteReward", &LocalCubeProvider::CompleteReward)
      .Method("DestroyAd", &LocalCubeProvider::DestroyAd)
      .Method("Fail", &LocalCubeProvider::Fail)
      .Method("Click", &LocalCubeProvider::Click)
      .Method("GetProviderName", &LocalCubeProvider::GetProviderName);
}

}  // namespace Zentor
