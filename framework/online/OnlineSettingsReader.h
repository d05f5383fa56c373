#pragma once
// The online settings file: downloaded once at start-up from the build profile's URL, its
// properties read into the settings layer (the first applicable value of a name wins), and the
// whole text handed on through ZtApi::OnSettingsFileLoaded.
//
// The download gives up 5 s of real time after the request started; the answer may be at most
// 1 MiB; the URL must be https, a local file or shipped asset, or http to this machine.

#include <cstddef>
#include <string>

#include "engine/routines/Routine.h"

namespace Zentor {
class CoreSettings;
}

namespace Zentor::Internal {

class OnlineSettingsReader {
 public:
  static constexpr double kGiveUpSeconds = 5.0;
  static constexpr double kPollSeconds = 1.0;
  static constexpr std::size_t kMaxBytes = std::size_t{1024} * 1024;
  static constexpr const char* kRandomToken = "@@rnd@@";

  OnlineSettingsReader() = delete;

  // The download step of start-up, run to its end by the start-up routine.
  static engine::Routine Download();
  // Reads the properties of a downloaded text into Settings::onlineSettings.
  static void Apply(const std::string& text, const CoreSettings* coreSettings);
  // The URL with every "@@rnd@@" replaced by one random number in 0..2147483646.
  static std::string ExpandUrl(const std::string& url);
};

}  // namespace Zentor::Internal
