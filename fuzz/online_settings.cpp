// The online settings file (XML), read into the settings layer as start-up reads it.

#include "FuzzSupport.h"
#include "framework/online/OnlineSettingsReader.h"
#include "framework/settings/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kivra::fuzz::RunningEngine();
  Zentor::Internal::OnlineSettingsReader::Apply(kivra::fuzz::Text(data, size), nullptr);
  Zentor::Settings::onlineSettings().clear();
  return 0;
}
