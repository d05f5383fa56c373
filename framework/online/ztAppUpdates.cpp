/*
 * Downloads the online settings file, compares its version records with the app's version and
 * keeps the resulting status and store link in process-wide state. CheckForUpdates starts
 * CheckRoutine, which resets that state, fetches the text and has ParseVersionInfo fill it before
 * the completion callback runs. The getters and OpenStorePage read the same state, so during a
 * check they see Unknown and an empty link.
 */
#include "framework/online/ztAppUpdates.h"

#include <climits>
#include <cstdint>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/web/WebRequest.h"
#include "engine/xml/XmlDocument.h"
#include "framework/core/InternalUtil.h"
#include "framework/core/ZtApi.h"
#include "framework/online/OnlineEntryFilter.h"
#include "framework/online/OnlineSettingsReader.h"
#include "framework/online/SettingsUrlRules.h"
#include "framework/settings/Settings.h"
#include "services/device/Links.h"

namespace ZT::AppUpdates::API {

namespace {

struct AppUpdatesState {
  UpdateStatus status = UpdateStatus::Unknown;
  std::string storeURL;
  // Set when a check begins, even one that then fails. It is separate from AppUpdateChecker's own
  // time, which controls the interval.
  int64_t lastCheck = 0;
};

// Larger than any 32-bit result, small enough that (cap * cap) never comes into play.
constexpr int64_t kCap = int64_t{1} << 40;

}  // namespace

// For "3.12" the loop adds 2, then 1 * 10, then the dot raises m to 1000 and the 3 adds 3000,
// giving 3012. Text without digits gives 0, which ranks below any numbered version.
int ztAppUpdates::ConvertToNumericVersion(const std::string& text) {
  if (text.size() > kMaxVersionLength) return INT_MAX;
  int64_t result = 0;
  int64_t m = 1;
  int64_t w = 1;
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    const char c = *it;
    if (c >= '0' && c <= '9') {
      const int64_t d = c - '0';
      // The division tests for overflow before m * w is formed. Zeros are skipped, so padding with
      // leading zeros cannot push the sum to the cap.
      if (d != 0) result += (m > kCap / w ? kCap : m * w) * d;
      // Clamping after each digit keeps the sum small enough for 64 bits: at most the 32-bit
      // maximum plus nine times kCap.
      if (result > INT_MAX) result = INT_MAX;
      w = w > kCap / 10 ? kCap : w * 10;
    } else if (c == '.') {
      m = m > kCap / 1000 ? kCap : m * 1000;
      w = 1;
    }
  }
  return static_cast<int>(result);
}

void ztAppUpdates::ParseVersionInfo(const std::string& text) {
  if (text.empty()) return;
  engine::XmlDocument doc;
  doc.SetMaxBytes(Zentor::Internal::OnlineSettingsReader::kMaxBytes);
  if (!doc.Parse(text) || doc.root().name() != "settings") {
    engine::Log::Warning("[zen-tor] online settings file was invalid!");
    return;
  }
  Zentor::Settings* settings = Zentor::ZtApi::Settings();
  // Without settings the app's version text is empty and counts as 0.
  const int app = ConvertToNumericVersion(settings ? settings->GetAppVersion() : std::string());
  const Zentor::BuildProfile* bp = settings ? settings->BuildProfile() : nullptr;
  const std::string profile = bp ? bp->name() : std::string();
  const std::string platform = Zentor::ZtApi::GetPlatformString();
  auto& s = engine::Static<AppUpdatesState>();
  // The loop does not stop at a match, so the last applicable record wins, unlike the properties
  // in OnlineSettingsReader, where the first one does. If none applies, the status keeps the value
  // it had.
  for (const engine::XmlElement& record : doc.root().FirstChild("versions").Children("version")) {
    auto version = record.Attribute("version");
    auto storeUrl = record.Attribute("store_url");
    if (!version || !storeUrl || !Zentor::Internal::OnlineEntryFilter::Applies(record, platform, profile)) continue;
    auto minVersion = record.Attribute("min_version");
    // App 1.5.0 is 1005000. Against version 1.6.0 (1006000), a minimum of 1.4.0 gives
    // UpdateAvailable and a minimum of 1.5.1 (1005001) gives UpdateRequired. A record without a
    // minimum never demands an update.
    if (app >= ConvertToNumericVersion(*version))
      s.status = UpdateStatus::LatestVersion;
    else if (minVersion && app < ConvertToNumericVersion(*minVersion))
      s.status = UpdateStatus::UpdateRequired;
    else
      s.status = UpdateStatus::UpdateAvailable;
    s.storeURL = *storeUrl;
  }
}

void ztAppUpdates::CheckForUpdates(CompletedCallback checkCompleted, FailedCallback checkFailed) {
  // The callbacks are moved into the routine, which owns them until it ends, so the caller need
  // not keep them.
  if (engine::Behaviour* host = Zentor::Internal::InternalUtil::GetRuntimeBehaviour())
    host->StartCoroutine(CheckRoutine(std::move(checkCompleted), std::move(checkFailed)));
}

engine::Routine ztAppUpdates::CheckRoutine(CompletedCallback checkCompleted, FailedCallback checkFailed) {
  auto& s = engine::Static<AppUpdatesState>();
  s.status = UpdateStatus::Unknown;
  s.storeURL.clear();
  s.lastCheck = engine::Engine::Current().DeviceUtcMillis();

  Zentor::Settings* settings = Zentor::ZtApi::Settings();
  const Zentor::BuildProfile* bp = settings ? settings->BuildProfile() : nullptr;
  if (!bp || !bp->onlineSettings || bp->onlineSettingsURL.empty()) {
    if (checkFailed) checkFailed(kNoConfiguration);
    co_return;
  }
  if (!Zentor::Internal::SettingsUrlRules::IsAllowedSettingsUrl(bp->onlineSettingsURL)) {
    engine::Log::Error("[zen-tor] online settings URL refused: it must be https, a local file or http to this machine");
    if (checkFailed) checkFailed(kLoadFailed);
    co_return;
  }

  auto request = engine::WebRequest::Get(Zentor::Internal::OnlineSettingsReader::ExpandUrl(bp->onlineSettingsURL));
  request->SetMaxResponseBytes(Zentor::Internal::OnlineSettingsReader::kMaxBytes);
  request->SetTimeout(kCheckTimeoutSeconds * 2);  // a safety net; the check gives up first
  request->Send();
  const double deadline = engine::Time::realtimeSinceStartupAsDouble() + kCheckTimeoutSeconds;
  while (!request->isDone()) {
    const double left = deadline - engine::Time::realtimeSinceStartupAsDouble();
    if (left <= 1e-9) {
      request->Abort();
      if (checkFailed) checkFailed(kLoadFailed);
      co_return;
    }
    // The last wait is cut to the time left: with 0.6 s to go it sleeps 0.6 s, so the limit is not
    // overrun by a whole polling step.
    co_await engine::WaitForSecondsRealtime(std::min(1.0, left));
  }
  if (request->result() != engine::WebRequest::Result::Success) {
    if (checkFailed) checkFailed(kLoadFailed);
    co_return;
  }
  const std::string text = request->text();
  request.reset();
  // A document that is empty or invalid still counts as a completed check here, and the callback
  // then receives the Unknown set at the start.
  ParseVersionInfo(text);
  if (checkCompleted) checkCompleted(s.status);
}

void ztAppUpdates::OpenStorePage() {
  // The link is empty before the first check, during a check and after a failed one, and then
  // nothing is opened.
  const std::string url = GetStoreURL();
  if (!url.empty()) services::Links::Open(url);
}

int64_t ztAppUpdates::lastCheck() { return engine::Static<AppUpdatesState>().lastCheck; }

UpdateStatus ztAppUpdates::GetStatus() { return engine::Static<AppUpdatesState>().status; }

std::string ztAppUpdates::GetStoreURL() { return engine::Static<AppUpdatesState>().storeURL; }

}  // namespace ZT::AppUpdates::API
