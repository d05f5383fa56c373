/*
 * Start launches Probe only in a diagnostic build. Probe checks the configured URL, awaits one
 * size- and time-limited download and passes the byte count and elapsed time to
 * KilobytesPerSecond. Each failed check logs a warning and ends the routine without a speed.
 */
#include "framework/utils/DetectInternetSpeed.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "engine/web/Url.h"
#include "engine/web/WebRequest.h"
#include "framework/settings/ztSettings.h"
#include "framework/utils/DiagnosticBuild.h"

namespace Zentor {

// The integer division drops a partial kilobyte before the rate is rounded: 2047 bytes in 3 s
// count as 1 KB and give 0.33.
double DetectInternetSpeed::KilobytesPerSecond(unsigned long long bytes, double seconds) {
  // The negated comparison also catches NaN, which `seconds <= 0` would let through.
  if (!(seconds > 0) || !std::isfinite(seconds)) return 0.0;
  // Whole kilobytes first, as the probe has always reported them.
  const double kb = static_cast<double>(bytes / 1024);  // NOLINT(bugprone-integer-division)
  return std::round(kb / seconds * 100.0) / 100.0;
}

void DetectInternetSpeed::Start() {
  if (!DiagnosticBuild::IsEnabled()) {
    engine::Log::Warning("[speed] the download-speed probe works only in diagnostic builds");
    return;
  }
  StartCoroutine(Probe());
}

engine::Routine DetectInternetSpeed::Probe() {
  const std::string url = ZT::Settings::API::ztSettings::GetVariable(kUrlSetting, "");
  if (url.empty()) {
    engine::Log::Warning(std::string("[speed] no probe file: the setting '") + kUrlSetting + "' is not set");
    co_return;
  }
  if (engine::Url::Scheme(url) != "https") {
    engine::Log::Warning(std::string("[speed] the setting '") + kUrlSetting + "' must be an https URL");
    co_return;
  }
  // Taken before the request is created, so the measured time covers connecting and waiting for
  // the reply as well as the transfer.
  const double started = engine::Engine::Current().time().realtimeSinceStartup;
  auto request = engine::WebRequest::Get(url);
  // Both limits must be in place before Send starts the transfer.
  request->SetTimeout(kTimeoutSeconds);
  request->SetMaxResponseBytes(kMaxBytes);
  co_await engine::WaitFor(request->Send());
  if (request->result() != engine::WebRequest::Result::Success) {
    engine::Log::Warning("[speed] download failed: " + request->error());
    co_return;
  }
  const double elapsed = engine::Engine::Current().time().realtimeSinceStartup - started;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "[speed] %.2f KB/s", KilobytesPerSecond(request->downloadedBytes(), elapsed));
  engine::Log::Info(buffer);
}

KIVRA_REGISTER_COMPONENT(DetectInternetSpeed, engine::Behaviour) {}

}  // namespace Zentor
