#pragma once
// The cross-promotion feed: the apps the app promotes on its tile ads, read once at start-up
// from the promotion server's document ("zt_promo_server") or else from the settings lines
// "zt_promo_1", "zt_promo_2", ... up to the first empty one. It serves one entry per tile,
// asking the real-time provider (PubnativeRT) first and the cyclic feed after it, and reports
// impressions and clicks to analytics and to the entries' beacons.
//
// Outside data is checked before anything is built from it: links open only as http or https
// addresses, a store link's package name must be a package name (an App Store id digits) or the
// entry is refused, placeholder values are URL-escaped, the advertising and device ids are filled
// in only with the user's consent to personalised ads, the server's document is read with the
// safe XML reader under a size cap, and beacons are web links only, at most 10 an entry, each
// request with a time-out. State lives per running engine.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "monetization/promo/CrossPromoEntry.h"
#include "monetization/promo/IRealTimeYuvoProvider.h"

namespace Zentor {

class CrossPromoData {
 public:
  using Succeeded = IRealTimeYuvoProvider::Succeeded;
  using Failed = IRealTimeYuvoProvider::Failed;

  static constexpr int MAX_NOTIFICATIONS = 1;
  // Seconds a request to the promotion server or a beacon may take.
  static constexpr double kRequestTimeout = 10.0;
  static constexpr std::size_t kMaxBeaconBytes = std::size_t{64} * 1024;

  CrossPromoData() = delete;

  // ---- Loading ----
  // Loads the feed once per process and reports how many lines counted.
  static void InitCrossPromos(std::function<void(int)> completed);
  static void LoadYuvoServerEntries(std::function<void(int)> completed);
  // The server's document; 0 with the warning "[zen-tor] yuvo data invalid!" when it does not read.
  static int AddYuvoEntries(const std::string& xml);
  // 1 when the line counts (a line of fewer than 3 fields counts without adding anything), 0
  // when it is refused.
  static int AddData(const std::string& line, const std::string& vrTarget);

  // ---- Serving ----
  static void LoadCrossPromo(Succeeded succeeded, Failed failed);
  static void LoadRealtimeCrossPromo(Succeeded succeeded, Failed failed);
  // The entry at `currentEntry`, which then moves on cyclically; none for an empty feed.
  static std::optional<CrossPromoEntry> GetNextFeedCrossPromo();

  // ---- Tracking ----
  static void TrackImpression(const CrossPromoEntry& entry);
  static void TrackClick(const CrossPromoEntry& entry);
  static std::string GetTrackingName(const CrossPromoEntry& entry);

  // ---- Links ----
  static std::string ProcessTileValue(const std::string& tile);
  static std::string ProcessLinkValue(const std::string& link, bool customerCampaign);
  static std::string GetSource(bool customerCampaign);
  static std::string GetCampaign(bool customerCampaign);
  static std::string GetUrlWithParameters(const std::string& url);
  // Opens a web link outside the app; false (logged) for anything else.
  static bool OpenCrossPromo(const std::string& url, const std::string& customerTag);
  static std::string GetUserAdID();
  static std::string GetUserAgent();
  static std::string GetDeviceID();
  static std::string GetLang();
  // The promotion picture folder (the deployment's configuration).
  static std::string TILE_PREFIX();

  // ---- Notification queue ----
  static bool HasNotificationSlots();
  static void AddForNotification(const CrossPromoEntry& entry);
  static void ClearPendingNotifications();
  static const std::vector<CrossPromoEntry>& GetPendingNotifications();

  // ---- State ----
  static const std::vector<CrossPromoEntry>& entries();
  static int currentEntry();
  // The real-time provider: a PubnativeRT made on first use, unless one was set (none: the
  // feed alone serves).
  static IRealTimeYuvoProvider* realtimeProvider();
  static void SetRealtimeProvider(std::unique_ptr<IRealTimeYuvoProvider> provider);
  static int initCount();

 private:
  static engine::Routine ServerRoutine(std::string url, std::function<void(int)> completed);
  static engine::Routine BeaconRoutine(std::vector<std::string> beacons);
  static void Track(const std::string& eventName, const CrossPromoEntry& entry,
                    const std::vector<std::string>& beacons);
  static void DrawStartIndex();
};

}  // namespace Zentor
