#pragma once
// The analytics service on the framework's "[analytics]" object, and its static facade.
//
// Events and user properties go to the analytics platform only once the framework has found
// it ready (ZtApi::IsFirebaseReady); before that they are dropped, not queued. Names are
// converted on the way: event and parameter names are lower-cased, spaces are dropped and
// '-' and '.' become '_' ("zt.show-ad" is sent as zt_show_ad); user-property names keep their
// case. Parameter values keep their type and order: integers as integers, floats and doubles
// as doubles, texts as texts ("-" for an empty text), yes/no as "True"/"False".
//
// Ad revenue (TrackAdValue) is sent straight to the platform, ready or not, with the names as
// they are. A small store of the user's ratings lives in the stored preferences.
//
// The facade's texts are taken by value: that keeps its static members apart from the
// interface's virtual ones of the same names (AnalyticsServiceBridge), which they hide here.

#include <string>
#include <utility>

#include "framework/core/IAnalyticsService.h"
#include "framework/core/SystemInitRecord.h"
#include "monetization/analytics/AdUserLevelData.h"
#include "monetization/analytics/AnalyticsServiceBridge.h"

namespace Zentor {

class Settings;

class Analytics : public AnalyticsServiceBridge {
 public:
  static constexpr const char* kLastRatingKey = "zt.lastrating";
  static constexpr const char* kRatingsCountKey = "zt.ratingscount";
  static constexpr const char* kAverageRatingKey = "zt.averagerating";

  // A game-progress step (nothing is sent for it in this app).
  enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

  // From the build profile's `gameAnalytics` at "SystemInit"; not read afterwards.
  bool gaEnabled = false;

  // Message from the framework object, with its settings object.
  void SystemInit(Settings* settings);

  // ---- Events and user properties ----
  static void TrackEvent(std::string eventName);
  static void TrackEvent(std::string eventName, Values values);
  // Sends nothing.
  static void TrackEvent(std::string eventName, float val);
  static void TrackUserProperty(std::string propertyName, std::string propertyValue);

  // ---- Ads ----
  // The two records of an ad impression: the show event named by the ad type (0 "zt.show-ad",
  // 1 "zt.show-rwd-video", 2 "zt.show-vr-ad", 3 "zt.show-experience", 4 "zt.show-inscene",
  // 5 "zt.show-tile", 6 "zt.show-corner-ad", 7 "zt.show-billboard", any other "zt.show-ad")
  // and "zt.ad-impression".
  static void TrackAdImpression(const std::string& ap, int type, bool isPaid, const std::string& customer);
  // "ad_impression" and "ad_value", straight to the platform; nothing when the format, the
  // source or the currency is empty.
  static void TrackAdValue(const AdUserLevelData& data);
  // Send nothing.
  static void TrackAdReward(int amount);
  static void TrackGameProgress(ProgressionStatus status, const std::string& campaign, const std::string& level,
                                int score);
  static void TrackGameProgress(ProgressionStatus status, const std::string& campaign, const std::string& level,
                                const std::string& checkpoint, int score);

  // The show event's name and the impression's "type" text for an ad type.
  static std::string ShowEventName(int type);
  static std::string ImpressionTypeName(int type);

  // ---- Ratings ----
  // Sends "zt.rating" and stores the rating.
  static void TrackRating(int rating, const std::string& topic);
  static void StoreRating(int r);
  static int GetRatingCount();
  static float GetAverageRating();
  // -1 before the first rating.
  static int GetLastRating();

  // The name rule.
  static std::string ConvertFirebaseEvent(const std::string& name, bool toLower);

  const SystemInitRecord& systemInit() const { return systemInit_; }

 private:
  // The loaded scene's name and build index ("" and -1 without one).
  static std::pair<std::string, int> LoadedScene();
  static bool IsVREnabled();

  SystemInitRecord systemInit_;
};

}  // namespace Zentor
