/*
 * Download checks the profile and its URL, fetches the text while other work goes on, and gives it
 * to Apply, which fills the shared online settings. Only after that are listeners given the raw
 * text, so they can already read the new values. A failure ends in a log line rather than an error
 * to the caller, and start-up continues. The paths through Download all wait for an end of frame
 * before finishing.
 */
#include "framework/online/OnlineSettingsReader.h"

#include <climits>

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/util/Random.h"
#include "engine/web/WebRequest.h"
#include "engine/xml/XmlDocument.h"
#include "framework/core/ZtApi.h"
#include "framework/online/OnlineEntryFilter.h"
#include "framework/online/SettingsUrlRules.h"
#include "framework/settings/BuildProfile.h"
#include "framework/settings/CoreSettings.h"
#include "framework/settings/ProfileSelector.h"
#include "framework/settings/Settings.h"

namespace Zentor::Internal {

namespace {
constexpr const char* kTimeout = "[zen-tor] timeout on online settings!";
constexpr const char* kNotAvailable = "[zen-tor] online settings not available or time-out on request!";
constexpr const char* kInvalid = "[zen-tor] online settings file was invalid!";
}  // namespace

std::string OnlineSettingsReader::ExpandUrl(const std::string& url) {
  const std::string token = kRandomToken;
  if (url.find(token) == std::string::npos) return url;
  // Drawn once, before the loop, so that all tokens in one URL get the same number.
  const std::string rnd = std::to_string(engine::Random::Range(0, INT_MAX));
  std::string out;
  size_t start = 0;
  // With the number 42, "u?r=@@rnd@@" has its token at 4, so "u?r=42" is written and the search
  // resumes at 11, the end of the text. The search runs over the input, never over inserted
  // digits.
  for (size_t pos; (pos = url.find(token, start)) != std::string::npos; start = pos + token.size())
    out += url.substr(start, pos - start) + rnd;
  return out + url.substr(start);
}

engine::Routine OnlineSettingsReader::Download() {
  CoreSettings* core = CoreSettings::Load();
  BuildProfile* bp = core ? ProfileSelector::Current(core) : nullptr;
  if (!core || !bp || !bp->onlineSettings || bp->onlineSettingsURL.empty()) {
    co_await engine::EndOfFrame{};
    co_return;
  }
  if (!SettingsUrlRules::IsAllowedSettingsUrl(bp->onlineSettingsURL)) {
    engine::Log::Error("[zen-tor] online settings URL refused: it must be https, a local file or http to this machine");
    co_await engine::EndOfFrame{};
    co_return;
  }

  auto request = engine::WebRequest::Get(ExpandUrl(bp->onlineSettingsURL));
  request->SetMaxResponseBytes(kMaxBytes);
  request->SetTimeout(kGiveUpSeconds * 2);  // a safety net; the step itself gives up first
  request->Send();
  const double deadline = engine::Time::realtimeSinceStartupAsDouble() + kGiveUpSeconds;
  bool gaveUp = false;
  // Completion is tested before the deadline, so an answer that arrived during the last wait is
  // still used.
  while (!request->isDone()) {
    if (engine::Time::realtimeSinceStartupAsDouble() + 1e-9 >= deadline) {
      engine::Log::Warning(kTimeout);
      request->Abort();
      gaveUp = true;
      break;
    }
    // Polls once a second of game time, but never past the real-time deadline.
    const double pollAt = engine::Time::timeAsDouble() + kPollSeconds;
    // Game time stands still when the game is paused, so the second condition is what ends the
    // wait then. The 1e-9 absorbs rounding in the floating-point sums.
    co_await engine::WaitUntil([pollAt, deadline] {
      return engine::Time::timeAsDouble() + 1e-9 >= pollAt ||
             engine::Time::realtimeSinceStartupAsDouble() + 1e-9 >= deadline;
    });
  }

  std::string text;
  bool tooLarge = false;
  // After giving up, the text stays empty and tooLarge false, so Apply also logs that the settings
  // are not available and no listener is called.
  if (!gaveUp) {
    if (request->result() == engine::WebRequest::Result::Success) text = request->text();
    tooLarge = request->result() == engine::WebRequest::Result::DataProcessingError || text.size() > kMaxBytes;
  }
  request.reset();
  if (tooLarge) {
    // The answer was dropped by the size limit: an invalid file, with no text to hand on.
    engine::Log::Warning(kInvalid);
  } else {
    Apply(text, core);
    // Listeners get any text that is not empty, whether or not Apply accepted it, so they must do
    // their own parsing.
    if (!text.empty()) ZtApi::OnSettingsFileLoaded().Raise(text);
  }
  co_await engine::EndOfFrame{};
}

void OnlineSettingsReader::Apply(const std::string& text, const CoreSettings* coreSettings) {
  if (text.empty()) {
    engine::Log::Warning(kNotAvailable);
    return;
  }
  engine::XmlDocument doc;
  doc.SetMaxBytes(kMaxBytes);
  if (!doc.Parse(text) || doc.root().name() != "settings") {
    engine::Log::Warning(kInvalid);
    return;
  }
  engine::XmlElement properties = doc.root().FirstChild("properties");
  if (!properties) return;
  const std::string platform = ZtApi::GetPlatformString();
  const BuildProfile* bp = coreSettings ? ProfileSelector::Current(coreSettings) : nullptr;
  // Without a profile the name is empty: entries that name a profile are then skipped, while those
  // without that filter still apply.
  const std::string profile = bp ? bp->name() : std::string();
  auto& online = Settings::onlineSettings();
  for (const engine::XmlElement& prop : properties.Children("prop")) {
    if (!prop.HasAttributes()) continue;
    auto name = prop.Attribute("name");
    auto value = prop.Attribute("value");
    if (!name || !value || !OnlineEntryFilter::Applies(prop, platform, profile)) continue;
    // emplace keeps an existing value, so order in the file matters: a specific entry must stand
    // before a general one of the same name. Values from an earlier call are kept too.
    online.emplace(*name, *value);
  }
}

}  // namespace Zentor::Internal
