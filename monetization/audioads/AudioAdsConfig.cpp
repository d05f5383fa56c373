/*
 * Looks the settings asset up by its resource name on each request for the test key, and registers
 * the field under the name by which asset data fills it.
 */
#include "monetization/audioads/AudioAdsConfig.h"

#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "engine/resources/ResourceCache.h"

namespace Zentor {

std::string AudioAdsConfig::TestApiKey() {
  if (auto* config = engine::Resources::Load<AudioAdsConfig>(kResource)) return config->testApiKey;
  engine::Log::Warning(std::string("[audioAds] no configuration resource '") + kResource + "'");
  return "";
}

KIVRA_REGISTER_ASSET(AudioAdsConfig, engine::ScriptableObject) {
  type.Field("testApiKey", &AudioAdsConfig::testApiKey);
}

}  // namespace Zentor
