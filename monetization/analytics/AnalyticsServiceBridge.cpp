/*
 * Turns virtual calls made through the service interface into calls on the static Analytics
 * facade; the object keeps no state, so one instance behaves like another.
 */
#include "monetization/analytics/AnalyticsServiceBridge.h"

#include "monetization/analytics/Analytics.h"

namespace Zentor {

void AnalyticsServiceBridge::TrackUserProperty(const std::string& name, const std::string& value) {
  Analytics::TrackUserProperty(name, value);
}

void AnalyticsServiceBridge::TrackEvent(const std::string& eventName) { Analytics::TrackEvent(eventName); }

void AnalyticsServiceBridge::TrackEvent(const std::string& eventName, const Values& values) {
  Analytics::TrackEvent(eventName, values);
}

}  // namespace Zentor
