/*
 * Turns the app's events into calls on the analytics platform and keeps a running record of
 * ratings. Most events go through the TrackEvent overload with values, which tests readiness,
 * converts the names and then each value; ad revenue goes to the platform directly. Ad and rating
 * events first read the active scene for context. Ratings are also written to the stored
 * preferences, which works whether or not the platform is ready.
 */
#include "monetization/analytics/Analytics.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/util/AsciiText.h"
#include "framework/core/ZtApi.h"
#include "framework/settings/Settings.h"
#include "framework/vr/VRSystem.h"
#include "services/analytics/AnalyticsPlatform.h"

namespace Zentor {

namespace {

using services::AnalyticsParameter;

// Indexed by ad type side by side with kImpressionTypes. InRange measures only this table, so a
// new type needs an entry in both, at the same position.
constexpr std::array<const char*, 8> kShowEvents{"zt.show-ad",         "zt.show-rwd-video", "zt.show-vr-ad",
                                                 "zt.show-experience", "zt.show-inscene",   "zt.show-tile",
                                                 "zt.show-corner-ad",  "zt.show-billboard"};
// Types 0 and 3 share the text "interstitial", so only the show event tells an experience ad from
// a plain one.
constexpr std::array<const char*, 8> kImpressionTypes{"interstitial",  "rewardedVideo", "vrAd",     "interstitial",
                                                      "insceneAdcube", "nativeTile",    "cornerAd", "billboard"};

bool InRange(int type) { return type >= 0 && type < static_cast<int>(kShowEvents.size()); }

std::string NonEmpty(std::string text) { return text.empty() ? "-" : text; }

// One value as the platform takes it.
AnalyticsParameter::Value Convert(const IAnalyticsService::Value& value) {
  // One overload for each kind of value, chosen by the kind actually held, so a bool leaves as
  // text and not as 1 or 0. A missing value and an empty text both leave as "-".
  struct Visitor {
    AnalyticsParameter::Value operator()(std::monostate) const { return std::string("-"); }
    AnalyticsParameter::Value operator()(bool b) const { return std::string(b ? "True" : "False"); }
    AnalyticsParameter::Value operator()(int64_t i) const { return i; }
    AnalyticsParameter::Value operator()(double d) const { return d; }
    AnalyticsParameter::Value operator()(const std::string& s) const { return NonEmpty(s); }
  };
  return std::visit(Visitor{}, value.data());
}

services::AnalyticsPlatform& Platform() { return services::AnalyticsPlatform::Current(); }

}  // namespace

void Analytics::SystemInit(Settings* settings) {
  systemInit_.Record(gameObject(), settings);
  // Without settings or a profile, gaEnabled keeps the value it had.
  if (BuildProfile* profile = settings ? settings->BuildProfile() : nullptr) gaEnabled = profile->gameAnalytics;
}

// ---- Names ----

std::string Analytics::ConvertFirebaseEvent(const std::string& name, bool toLower) {
  // With toLower set, "zt.Show-Ad Now" first becomes "zt.show-ad now" and then "zt_show_adnow".
  // Different names can meet in one result, as "a-b" and "a.b" do, so choose names that stay apart
  // after conversion.
  const std::string source = toLower ? engine::AsciiText::ToLower(name) : name;
  std::string out;
  out.reserve(source.size());
  for (char c : source) {
    if (c == ' ') continue;
    out.push_back(c == '-' || c == '.' ? '_' : c);
  }
  return out;
}

// ---- Events and user properties ----

void Analytics::TrackEvent(std::string eventName) {
  if (!ZtApi::IsFirebaseReady()) return;
  Platform().LogEvent(ConvertFirebaseEvent(eventName, true));
}

void Analytics::TrackEvent(std::string eventName, Values values) {
  if (!ZtApi::IsFirebaseReady()) return;
  std::vector<AnalyticsParameter> parameters;
  parameters.reserve(values.size());
  // Keys follow the same rule as event names, so "scene-number" is sent as scene_number; the order
  // of the list is kept.
  for (const auto& [key, value] : values) parameters.push_back({ConvertFirebaseEvent(key, true), Convert(value)});
  Platform().LogEvent(ConvertFirebaseEvent(eventName, true), parameters);
}

void Analytics::TrackEvent(std::string, float) {}

void Analytics::TrackUserProperty(std::string propertyName, std::string propertyValue) {
  if (!ZtApi::IsFirebaseReady()) return;
  // Only the name is converted, with its case kept: "Ad-Group" becomes "Ad_Group". The value is
  // passed on unchanged.
  Platform().SetUserProperty(ConvertFirebaseEvent(propertyName, false), propertyValue);
}

// ---- Ads ----

std::string Analytics::ShowEventName(int type) { return InRange(type) ? kShowEvents[type] : kShowEvents[0]; }

// Types outside 0 to 7 fall back to entry 0, as in ShowEventName, so -1 or 8 gives "interstitial"
// and never reads past the table.
std::string Analytics::ImpressionTypeName(int type) {
  return InRange(type) ? kImpressionTypes[type] : kImpressionTypes[0];
}

void Analytics::TrackAdImpression(const std::string& ap, int type, bool isPaid, const std::string& customer) {
  // Read once, so both events name the same scene. For type 1 they are zt_show_rwd_video and
  // zt_ad_impression with the type "rewardedVideo"; the scene number goes only with the first, the
  // paid and VR marks only with the second.
  const auto [scene, sceneNumber] = LoadedScene();
  TrackEvent(ShowEventName(type),
             {{"provider", ap}, {"customer", customer}, {"scene", scene}, {"scene-number", sceneNumber}});
  TrackEvent("zt.ad-impression", {{"provider", ap},
                                  {"type", ImpressionTypeName(type)},
                                  {"paid", isPaid},
                                  {"vrEnabled", IsVREnabled()},
                                  {"scene", scene},
                                  {"customer", customer}});
}

void Analytics::TrackAdValue(const AdUserLevelData& data) {
  if (data.adFormat.empty() || data.adSource.empty() || data.currency.empty()) return;
  const std::string adType = data.adFormat.empty() ? "unknown" : engine::AsciiText::ToLower(data.adFormat);
  // These names already have the platform's form and skip ConvertFirebaseEvent. The texts skip
  // Convert too, so an empty unit name is not replaced by "-" here.
  Platform().LogEvent(
      "ad_impression",
      {AnalyticsParameter::Text("ad_platform", data.adPlatform), AnalyticsParameter::Text("ad_source", data.adSource),
       AnalyticsParameter::Text("ad_unit_name", data.adUnitName), AnalyticsParameter::Text("ad_format", data.adFormat),
       AnalyticsParameter::Text("currency", data.currency), AnalyticsParameter::Double("value", data.amount)});
  // Carries the same figures plus the format in lower case: "BANNER" goes out as ad_format
  // "BANNER" and ad_type "banner".
  Platform().LogEvent(
      "ad_value",
      {AnalyticsParameter::Text("ad_platform", data.adPlatform), AnalyticsParameter::Text("ad_source", data.adSource),
       AnalyticsParameter::Text("ad_unit_name", data.adUnitName), AnalyticsParameter::Text("ad_format", data.adFormat),
       AnalyticsParameter::Text("ad_type", adType), AnalyticsParameter::Text("currency", data.currency),
       AnalyticsParameter::Double("value", data.amount)});
}

void Analytics::TrackAdReward(int) {}

void Analytics::TrackGameProgress(ProgressionStatus, const std::string&, const std::string&, int) {}

void Analytics::TrackGameProgress(ProgressionStatus, const std::string&, const std::string&, const std::string&, int) {}

// ---- Ratings ----

void Analytics::TrackRating(int rating, const std::string& topic) {
  const auto [scene, sceneNumber] = LoadedScene();
  TrackEvent("zt.rating", {{"rating", rating},
                           {"topic", topic.empty() ? std::string("default") : topic},
                           {"scene", scene},
                           {"scene-number", sceneNumber}});
  // Runs even when the event above was dropped, so the stored average does not depend on the
  // platform being ready.
  StoreRating(rating);
}

void Analytics::StoreRating(int r) {
  // A negative stored count is treated as 0, which keeps the divisor below at 1 or more.
  const int count = std::max(0, engine::PlayerPrefs::GetInt(kRatingsCountKey, 0));
  float avg = engine::PlayerPrefs::GetFloat(kAverageRatingKey, 0.0f);
  // A stored NaN or infinity would otherwise carry over into each later average.
  if (!std::isfinite(avg)) avg = 0.0f;
  // Stays at the largest int once reached, since adding 1 there would be signed overflow.
  const int newCount = count == INT_MAX ? INT_MAX : count + 1;
  // The running average, computed wide so that neither the product nor the count overflows.
  const double average = (static_cast<double>(avg) * count + r) / (static_cast<double>(count) + 1.0);
  // For example, an average of 4.0 over 3 ratings and a new 2 give (4.0 * 3 + 2) / 4 = 3.5 with a
  // count of 4. The rating is stored as given, so keeping to one scale is up to the caller.
  engine::PlayerPrefs::SetInt(kLastRatingKey, r);
  engine::PlayerPrefs::SetInt(kRatingsCountKey, newCount);
  engine::PlayerPrefs::SetFloat(kAverageRatingKey, static_cast<float>(average));
  // One save after all three values, since the average only makes sense together with its count.
  engine::PlayerPrefs::Save();
}

int Analytics::GetRatingCount() { return engine::PlayerPrefs::GetInt(kRatingsCountKey, 0); }
// Gives 0 before the first rating; GetRatingCount tells that apart from a real average of 0.
float Analytics::GetAverageRating() { return engine::PlayerPrefs::GetFloat(kAverageRatingKey, 0.0f); }
int Analytics::GetLastRating() { return engine::PlayerPrefs::GetInt(kLastRatingKey, -1); }

// ---- Context ----

std::pair<std::string, int> Analytics::LoadedScene() {
  engine::Scene* scene = engine::Engine::Current().scenes().GetActiveScene();
  // In the events the empty name then appears as "-", while -1 stays a number.
  if (!scene) return {"", -1};
  return {scene->name(), scene->buildIndex()};
}

bool Analytics::IsVREnabled() {
  VRSystem* vr = ZtApi::VR();
  return vr && vr->IsVREnabled();
}

// SystemInit must be listed because it arrives as a message by name; the static members are called
// directly and need no entry.
KIVRA_REGISTER_COMPONENT(Analytics, engine::Behaviour) {
  type.Field("gaEnabled", &Analytics::gaEnabled).Method("SystemInit", &Analytics::SystemInit);
}

}  // namespace Zentor
