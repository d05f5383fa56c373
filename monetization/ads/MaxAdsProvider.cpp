/*
 * Starts the mediation SDK and publishes its configuration, which the ad unit code uses as its
 * ready signal. Init subscribes the ad events, then InitMax registers for the SDK's answer, starts
 * it and waits frame by frame. The done callback travels along and is called when that answer is
 * handled.
 */
#include "monetization/ads/MaxAdsProvider.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "framework/settings/Settings.h"
#include "monetization/ads/MainThreadHandover.h"
#include "services/admediation/AdMediation.h"

namespace Zentor {

namespace {
struct MaxState {
  // Having a value doubles as the ready flag, so no separate bool can disagree with it.
  std::optional<services::SdkConfiguration> configuration;
};
MaxState& State() { return engine::Static<MaxState>(); }
}  // namespace

bool MaxAdsProvider::IsMaxReady() { return State().configuration.has_value(); }

std::optional<services::SdkConfiguration> MaxAdsProvider::_configuration() { return State().configuration; }

void MaxAdsProvider::Init(Settings* sett, bool, DoneCallback done) {
  BuildProfile* bp = sett ? sett->BuildProfile() : nullptr;
  const std::string sdkKey = bp ? bp->appLovingSdkKey.value_or("") : "";
  if (sdkKey.empty()) {
    if (done) done(true);
    return;
  }
  // The profile cannot be null here, since a non-empty key came from it. Without a placement the
  // SDK still starts, because rewarded ads depend on it.
  if (const std::string placement = bp->maxPlacementId.value_or(""); !placement.empty()) {
    _placement = placement;
    SubscribeEvents();
  }
  StartCoroutine(InitMax(sdkKey, std::move(done)), "InitMax");
}

// The key is taken by value because the routine outlives Init's local string.
engine::Routine MaxAdsProvider::InitMax(std::string sdkKey, DoneCallback done) {
  engine::Log::Info("================================= INIT MAX");
  auto& network = services::AdMediation::Current();
  // Registered before InitializeSdk so that an early answer is not missed.
  Listen(network, network.sdkInitialized(),
         HandOverToMainThread(this, [done](MaxAdsProvider& p, const services::SdkConfiguration& configuration) {
           p.OnSdkInitialized(configuration, done);
         }));
  network.SetSdkKey(sdkKey);
  network.InitializeSdk();
  while (!IsMaxReady()) co_await engine::NextFrame{};
}

void MaxAdsProvider::OnSdkInitialized(const services::SdkConfiguration& configuration, DoneCallback done) {
  engine::Log::Info("================================= INIT MAX DONE");
  // Stored before done runs, so the callback already sees IsMaxReady as true.
  State().configuration = configuration;
  if (done) done(true);
}

KIVRA_REGISTER_COMPONENT(MaxAdsProvider, MaxAdUnitProvider) { type.Field("consent", &MaxAdsProvider::consent); }

}  // namespace Zentor
