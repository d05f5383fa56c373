// The player's services file: read and checked as the player reads it, then each section
// handed to the stand-in that reads it.

#include "FuzzSupport.h"
#include "engine/xr/XRSettings.h"
#include "player/SensorSettings.h"
#include "services/ServicesConfig.h"
#include "services/admediation/LocalAdMediation.h"
#include "services/analytics/LocalAnalyticsPlatform.h"
#include "services/audioads/LocalAudioAds.h"
#include "services/backend/BackendOptions.h"
#include "services/device/LocalDevice.h"
#include "services/remoteconfig/LocalRemoteConfig.h"

namespace {

// Returns a reference into the document, or to a shared empty object when the section is absent.
// That object is static so the reference stays valid after the return; a found section is valid
// only as long as the document.
const engine::Json& SectionOf(const engine::Json& document, const char* name) {
  static const engine::Json empty = engine::Json::object();
  auto it = document.find(name);
  return it == document.end() ? empty : *it;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kivra::fuzz::RunningEngine();
  engine::Json document;
  std::string error;
  if (!services::ServicesConfig::ReadText(kivra::fuzz::Text(data, size), "fuzz.json", document, error)) return 0;
  kivra::SensorSettings sensors;
  // The contains checks matter because operator[] on a non-const document would add a null entry
  // for a missing key.
  if (document.contains("sensors")) sensors.Read(document["sensors"], error);
  services::backend::BackendOptions backend;
  if (document.contains("backend")) backend.Apply(document["backend"], error);
  if (document.contains("xr")) engine::XRSettings::Configure(document["xr"]);
  // These five are configured even when their section is missing, then with an empty object. Each
  // is a temporary, gone at the end of its statement, so the next input gets new ones.
  services::LocalRemoteConfig().Configure(SectionOf(document, "remoteconfig"));
  services::LocalAnalyticsPlatform().Configure(SectionOf(document, "analytics"));
  services::LocalDevice().Configure(SectionOf(document, "device"));
  services::LocalAdMediation().Configure(SectionOf(document, "admediation"));
  services::LocalAudioAds().Configure(SectionOf(document, "audioads"));
  return 0;
}
