/*
 * Fetches the cross-promotion settings by resource name and registers the text fields that asset
 * data fills; Load can answer null, so callers must test the result before reading a field.
 */
#include "monetization/promo/CrossPromoConfig.h"

#include "engine/core/Reflect.h"
#include "engine/resources/ResourcesLoad.h"

namespace Zentor {

CrossPromoConfig* CrossPromoConfig::Load() { return engine::Resources::Load<CrossPromoConfig>(kResourceName); }

KIVRA_REGISTER_ASSET(CrossPromoConfig, engine::ScriptableObject) {
  type.Field("tilePrefix", &CrossPromoConfig::tilePrefix)
      .Field("playStoreHost", &CrossPromoConfig::playStoreHost)
      .Field("appStoreHost", &CrossPromoConfig::appStoreHost)
      .Field("appStoreProviderToken", &CrossPromoConfig::appStoreProviderToken);
}

}  // namespace Zentor
