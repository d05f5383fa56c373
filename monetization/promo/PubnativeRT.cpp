/*
 * Runs the gate checks for one real-time promotion and, if they pass, sends a native-ad request
 * and turns the answer into a CrossPromoEntry. Refusals before the request reach the caller inside
 * LoadAd itself; the outcome of the request comes through the callbacks handed to the client.
 */
#include "monetization/promo/PubnativeRT.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/util/Random.h"
#include "framework/core/ZtApi.h"
#include "framework/settings/Settings.h"
#include "framework/utils/NativeUtils.h"
#include "framework/vr/VRSystem.h"
#include "monetization/promo/CrossPromoLinks.h"
#include "services/nativeads/NativeAdClient.h"

namespace Zentor {

void PubnativeRT::LoadAd(Succeeded succeeded, Failed failed) {
  // Captures `failed` by reference, which holds only because it is called before LoadAd returns;
  // the request callback below takes copies instead.
  auto fail = [&failed](const char* why) {
    if (failed) failed(why);
  };
  VRSystem* vr = ZtApi::VR();
  if (vr && vr->IsVREnabled()) return fail("No VR support");
  Settings* settings = ZtApi::Settings();
  const BuildProfile* profile = settings ? settings->BuildProfile() : nullptr;
  const std::string token = profile ? profile->pubnativeID.value_or("") : "";
  const int weight = profile ? profile->pubnativeWeight : 0;
  // The weight is compared with a fresh draw per call: a weight of 30 passes on draws of 30 or
  // less, and 0 never passes.
  if (token.empty() || weight <= 0 || weight < engine::Random::Range(1, 101))
    return fail("No apptoken or weight (skip)");
  if (engine::FindObjectOfType<services::NativeAdClient>()) return fail("Scene limit");

  engine::GameObject* object = engine::GameObject::Create(kClientObject);
  auto* client = object->AddComponent<services::NativeAdClient>();
  client->SetParameter("apptoken", token);
  client->SetParameter("bundleid", settings ? settings->GetAppID() : std::string());
  client->SetTimeout(kRequestTimeout);
  client->Request(
      [succeeded, failed](const services::NativeAdModel& ad) {
        // An ad without an app id skips the installed check and goes on to the link check.
        if (!ad.appId.empty() && NativeUtils::IsPackageInstalled(ad.appId)) {
          if (failed) failed("App already installed");
          return;
        }
        if (!CrossPromoLinks::IsWebLink(ad.clickUrl)) {
          if (failed) failed("Native ad link refused");
          return;
        }
        CrossPromoEntry entry(ad.title, ad.bannerUrl, ad.clickUrl, "sponsored", "pubnative", ad.appId, false);
        entry.isRealtime = true;
        entry.impressionBeacons = CrossPromoLinks::Beacons(ad.impressionBeacons);
        entry.clickBeacons = CrossPromoLinks::Beacons(ad.clickBeacons);
        if (succeeded) succeeded(entry);
      },
      failed);
}

}  // namespace Zentor
