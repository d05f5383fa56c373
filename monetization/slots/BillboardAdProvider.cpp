/*
 * Prices a billboard provider from settings: GetCpmConfig builds its keys from the name the
 * derived class returns and reads them through GetSettingsInt, which falls back to the default
 * when there is no settings object.
 */
#include "monetization/slots/BillboardAdProvider.h"

#include <limits>

#include "engine/core/Reflect.h"
#include "engine/util/AsciiText.h"
#include "engine/util/Random.h"
#include "framework/core/ZtApi.h"
#include "framework/settings/Settings.h"
#include "monetization/slots/BillboardAd.h"

namespace Zentor {

int BillboardAdProvider::GetSettingsInt(const std::string& name, int def) {
  Settings* settings = ZtApi::Settings();
  return settings ? settings->GetVariableInt(name, def) : def;
}

int BillboardAdProvider::GetCpmConfig(int defaultCpm) {
  const std::string prefix = "zt_" + engine::AsciiText::ToLower(GetProviderName());
  const int low = GetSettingsInt(prefix + "_cpmlow", 0);
  const int high = GetSettingsInt(prefix + "_cpmhigh", -1);
  const int cpm = GetSettingsInt(prefix + "_cpm", defaultCpm);
  // With the defaults, low 0 and high -1, there is no range and the fixed price is used. Equal
  // ends count as no range too: low 5 and high 5 return the "_cpm" value.
  if (high < 0 || low >= high) return cpm;
  // Both ends included; the generator's upper bound is exclusive.
  if (high == std::numeric_limits<int>::max()) return engine::Random::Range(low, high);
  // Low 2 and high 4 call Range(2, 5), giving 2, 3 or 4. The sum cannot overflow, as the largest
  // int has returned above.
  return engine::Random::Range(low, high + 1);
}

KIVRA_REGISTER_COMPONENT(BillboardAdProvider, engine::Behaviour) {
  type.Method("Init", &BillboardAdProvider::Init)
      .Method("IsInteractable", &BillboardAdProvider::IsInteractable)
      .Method("GetProviderName", &BillboardAdProvider::GetProviderName)
      .Method("RequiresAdLabel", &BillboardAdProvider::RequiresAdLabel)
      .Method("GetCpmConfig", &BillboardAdProvider::GetCpmConfig);
}

}  // namespace Zentor
