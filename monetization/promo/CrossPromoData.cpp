/*
 * Builds a list of promotable apps and hands them out one at a time, then reports what was seen or
 * tapped. Loading turns each comma-separated line, from the settings or from a downloaded
 * document, into an entry through AddData, and only then draws the start of the cycle. Serving
 * asks the real-time provider first and falls back to the list when that fails. The methods are
 * static and share one CrossPromoState, so the feed, the cycle position, the notification queue
 * and the provider are common to all callers. Results of the server load and the provider arrive
 * through callbacks.
 */
#include "monetization/promo/CrossPromoData.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/AsciiText.h"
#include "engine/util/Random.h"
#include "engine/web/Url.h"
#include "engine/web/WebRequest.h"
#include "framework/core/CrossPromoFeedHook.h"
#include "framework/core/ZtApi.h"
#include "framework/privacy/ztPrivacy.h"
#include "framework/settings/Settings.h"
#include "framework/utils/NativeUtils.h"
#include "framework/vr/VRSystem.h"
#include "monetization/analytics/Analytics.h"
#include "monetization/promo/CrossPromoConfig.h"
#include "monetization/promo/CrossPromoFeedReader.h"
#include "monetization/promo/CrossPromoLinks.h"
#include "monetization/promo/PubnativeRT.h"
#include "services/device/Device.h"
#include "services/device/Links.h"

namespace Zentor {

namespace {

// Shared by all the static methods. Entries are appended by AddData and not removed here.
struct CrossPromoState {
  std::vector<CrossPromoEntry> entries;
  // Index of the entry to serve next, not of the one served last.
  int currentEntry = 0;
  std::vector<CrossPromoEntry> pendingNotifications;
  std::unique_ptr<IRealTimeYuvoProvider> realtimeProvider;
  // Kept apart from the pointer so that a provider deliberately set to null is not replaced by the
  // default one.
  bool providerChosen = false;
  // Set when loading starts, not when it ends.
  bool loaded = false;
  int inits = 0;
};

CrossPromoState& State() { return engine::Static<CrossPromoState>(); }

// The framework starts the feed through its hook; registered once for the program.
const bool kRegistered = CrossPromoFeedHook::Register(&CrossPromoData::InitCrossPromos);

// May be null; the helpers below test it and fall back to empty values.
Settings* TheSettings() { return ZtApi::Settings(); }

// An absent Settings object and an unset variable both read as "", so the loaders treat the two
// alike.
std::string Variable(const std::string& name) {
  Settings* settings = TheSettings();
  return settings ? settings->GetVariable(name, "") : std::string();
}

std::string AppId() {
  Settings* settings = TheSettings();
  return settings ? settings->GetAppID() : std::string();
}

// A substring test: any mode text that contains "ordered" keeps the feed starting at its first
// entry.
bool IsOrdered() { return engine::AsciiText::Contains(Variable("zt_promo_mode"), "ordered"); }

// Only a quick, case-sensitive sorting of web addresses from app ids and file names. It also
// accepts "httpx:", so AddData follows it with IsWebLink.
bool StartsWithHttp(const std::string& text) { return text.starts_with("http"); }

bool IsVREnabled() {
  VRSystem* vr = ZtApi::VR();
  return vr && vr->IsVREnabled();
}

std::string VRSystemName() {
  VRSystem* vr = ZtApi::VR();
  return vr ? vr->vrSystem() : std::string(VRSystem::VR_NONE);
}

std::string ActiveSceneName() {
  engine::Scene* scene = engine::Engine::Current().scenes().GetActiveScene();
  return scene ? scene->name() : std::string();
}

// Without settings the store counts as Other, which leads to package names and Play Store links.
bool TargetsAppStore() {
  Settings* settings = TheSettings();
  const TargetStore store = settings ? settings->GetTargetStore() : TargetStore::Other;
  return store == TargetStore::AppStore || store == TargetStore::AppStoreTV;
}

// Gives callers a reference in every case: without a configuration they read a default-constructed
// one that lives as long as the program.
const CrossPromoConfig& Config() {
  static const CrossPromoConfig kEmpty;
  const CrossPromoConfig* config = CrossPromoConfig::Load();
  return config ? *config : kEmpty;
}

std::string DeviceTypeName(DeviceType type) {
  switch (type) {
    case DeviceType::Handheld: return "handheld";
    case DeviceType::Desktop: return "desktop";
    case DeviceType::Console: return "console";
    case DeviceType::TV: return "tv";
    case DeviceType::VR: return "vr";
    case DeviceType::Unknown: break;
  }
  return "unknown";
}

// Keeps empty fields so that positions stay meaningful: "a,,b" gives "a", "", "b", a trailing
// separator gives a last empty field, and an empty line gives one empty field.
std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = line.find(separator, start);
    fields.push_back(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return fields;
}

// The search resumes behind the inserted value, so a value that contains the placeholder is not
// expanded again. With "x" for "@@os@@", "u=@@os@@&v=@@os@@" first becomes "u=x&v=@@os@@" and the
// search goes on at index 3. The placeholder must not be empty, or the loop would never end.
void ReplaceAll(std::string& text, const std::string& placeholder, const std::string& value) {
  for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
}

// Returns 0 so that AddData can log and report "not counted" in one statement.
int Refuse(const std::string& line, const std::string& why) {
  engine::Log::Warning("[zen-tor] promo entry refused (" + why + "): " + line);
  return 0;
}

}  // namespace

// ---- Loading ----

void CrossPromoData::InitCrossPromos(std::function<void(int)> completed) {
  CrossPromoState& state = State();
  ++state.inits;
  // A repeated call reports 0 at once, even while the first call's server request is still
  // running, so this answer does not mean that the entries are there.
  if (state.loaded) {
    if (completed) completed(0);
    return;
  }
  // Set before the request goes out; otherwise a second call during the download would load the
  // feed again.
  state.loaded = true;
  if (!Variable("zt_promo_server").empty()) {
    // The start is drawn once the entries are in and before the caller is told, so a caller that
    // asks for an entry from the callback already gets the chosen start.
    LoadYuvoServerEntries([completed = std::move(completed)](int count) {
      DrawStartIndex();
      if (completed) completed(count);
    });
    return;
  }
  int sum = 0;
  for (int i = 1;; ++i) {
    const std::string line = Variable("zt_promo_" + std::to_string(i));
    if (line.empty()) break;
    sum += AddData(line, "");
  }
  DrawStartIndex();
  if (completed) completed(sum);
}

// Must run after the entries are added, since the range depends on their number. In ordered mode,
// or with fewer than two entries, the index stays as it is.
void CrossPromoData::DrawStartIndex() {
  CrossPromoState& state = State();
  // Only a feed of two or more entries has a start to choose.
  if (!IsOrdered() && state.entries.size() > 1)
    state.currentEntry = engine::Random::Range(0, static_cast<int>(state.entries.size()));
}

// Each early exit still reports 0, so the caller is not left waiting when there is no server, no
// host to run the coroutine or a refused address.
void CrossPromoData::LoadYuvoServerEntries(std::function<void(int)> completed) {
  const std::string server = Variable("zt_promo_server");
  ZtApi* host = ZtApi::instance();
  if (server.empty() || !host) {
    if (completed) completed(0);
    return;
  }
  // The placeholders are filled in first so that the check below sees the address that will really
  // be requested.
  const std::string url = GetUrlWithParameters(server);
  if (!CrossPromoLinks::IsAllowedServer(url)) {
    engine::Log::Warning("[zen-tor] promo server refused: not an https address");
    if (completed) completed(0);
    return;
  }
  host->StartCoroutine(ServerRoutine(url, std::move(completed)));
}

// Takes its arguments by value because the coroutine goes on after LoadYuvoServerEntries has
// returned. A failed request counts as 0 entries and still calls back.
engine::Routine CrossPromoData::ServerRoutine(std::string url, std::function<void(int)> completed) {
  auto request = engine::WebRequest::Get(url);
  request->SetTimeout(kRequestTimeout);
  request->SetMaxResponseBytes(CrossPromoFeedReader::kMaxBytes);
  co_await engine::WaitFor(request->Send());
  const int count = request->result() == engine::WebRequest::Result::Success ? AddYuvoEntries(request->text()) : 0;
  if (completed) completed(count);
}

// Appends to the feed without looking for duplicates, so reading the same document twice would
// list its apps twice.
int CrossPromoData::AddYuvoEntries(const std::string& xml) {
  std::vector<CrossPromoFeedReader::Item> items;
  std::string error;
  if (!CrossPromoFeedReader::Read(xml, items, error)) {
    engine::Log::Warning("[zen-tor] yuvo data invalid!");
    return 0;
  }
  int count = 0;
  for (const auto& item : items) count += AddData(item.line, item.vr);
  return count;
}

// The fields are title, tile, link, hint, customer and appid, of which the last three may be
// missing. For example "Ride,ride.png,com.maker.ride,new!" in a Play Store build gets a prefixed
// tile address, a store link and the appid "com.maker.ride". Besides refused lines, an entry for
// this app itself, for an installed app or for another VR system gives 0 without a log line.
int CrossPromoData::AddData(const std::string& line, const std::string& vrTarget) {
  const std::vector<std::string> fields = Split(line, ',');
  if (fields.size() < 3) return 1;
  const std::string& title = fields[0];
  const std::string& rawTile = fields[1];
  const std::string& rawLink = fields[2];
  const std::string ownId = AppId();
  // The app does not promote itself; the appid test below catches the same case when the link is a
  // web address.
  if (rawLink == ownId) return 0;
  const std::string hint = fields.size() > 3 ? fields[3] : "";
  const std::string customer = fields.size() > 4 ? fields[4] : "";
  std::string appid = fields.size() > 5 ? fields[5] : "";
  if (!appid.empty() && appid == ownId) return 0;

  // A web link must really be one; anything else names an app on the store the build is for.
  if (StartsWithHttp(rawLink)) {
    if (!CrossPromoLinks::IsWebLink(rawLink)) return Refuse(line, "not an http or https link");
  } else if (TargetsAppStore() ? !CrossPromoLinks::IsAppStoreId(rawLink) : !CrossPromoLinks::IsPackageName(rawLink)) {
    return Refuse(line, TargetsAppStore() ? "not an App Store id" : "not a package name");
  }

  // The tile address is not checked here; CrossPromoTile does that before it downloads the
  // picture.
  const std::string tile = GetUrlWithParameters(ProcessTileValue(rawTile));
  const std::string link = GetUrlWithParameters(ProcessLinkValue(rawLink, !customer.empty()));
  // Checks the finished link, since configuration and placeholders have shaped it by now. With an
  // empty Play Store host, for instance, it would start with "/store", have no scheme and be
  // refused.
  if (!CrossPromoLinks::IsWebLink(link)) return Refuse(line, "the store link is not an http or https link");
  // A store entry without an appid takes it from its link, which lets the installed test below
  // work. A web link without an appid skips that test.
  if (!StartsWithHttp(rawLink) && appid.empty()) appid = rawLink;
  if (!appid.empty() && NativeUtils::IsPackageInstalled(appid)) return 0;
  // The comparison ignores case, and an empty target fits any system. Without a VR system the name
  // is VR_NONE, so an entry meant for a particular headset is left out.
  if (!vrTarget.empty() && engine::AsciiText::ToLower(vrTarget) != engine::AsciiText::ToLower(VRSystemName())) return 0;
  State().entries.emplace_back(title, tile, link, hint, customer, appid, true);
  return 1;
}

// ---- Serving ----

void CrossPromoData::LoadCrossPromo(Succeeded succeeded, Failed failed) {
  // Ignores the provider's reason, because a failure there only means that the feed gets its turn.
  // The caller sees "No promo" only when the feed is empty too. Both callbacks are captured by
  // copy since `succeeded` is also passed to the provider.
  auto fallback = [failed, succeeded](const std::string&) {
    if (auto entry = GetNextFeedCrossPromo()) {
      if (succeeded) succeeded(*entry);
    } else if (failed) {
      failed("No promo");
    }
  };
  LoadRealtimeCrossPromo(succeeded, std::move(fallback));
}

// Without a provider the failure comes synchronously, so LoadCrossPromo may answer before it
// returns.
void CrossPromoData::LoadRealtimeCrossPromo(Succeeded succeeded, Failed failed) {
  IRealTimeYuvoProvider* provider = realtimeProvider();
  if (!provider) {
    if (failed) failed("No realtime provider");
    return;
  }
  provider->LoadAd(std::move(succeeded), std::move(failed));
}

// Returns a copy, so the caller's entry is independent of later changes to the list. With three
// entries and the index at 2, the third is served and the index wraps to 0.
std::optional<CrossPromoEntry> CrossPromoData::GetNextFeedCrossPromo() {
  CrossPromoState& state = State();
  if (state.entries.empty()) return std::nullopt;
  // Brings an index outside the list back to the start before it is used as a subscript.
  if (state.currentEntry < 0 || state.currentEntry >= static_cast<int>(state.entries.size())) state.currentEntry = 0;
  CrossPromoEntry entry = state.entries[static_cast<std::size_t>(state.currentEntry)];
  state.currentEntry = (state.currentEntry + 1) % static_cast<int>(state.entries.size());
  return entry;
}

// ---- Tracking ----

void CrossPromoData::TrackImpression(const CrossPromoEntry& entry) {
  Track("yuvo.impression", entry, entry.impressionBeacons);
}

void CrossPromoData::TrackClick(const CrossPromoEntry& entry) { Track("yuvo.click", entry, entry.clickBeacons); }

// The analytics event goes out first and does not depend on the beacons; without beacons or a host
// it is all that is sent. An entry without a customer is reported as "crosspromo".
void CrossPromoData::Track(const std::string& eventName, const CrossPromoEntry& entry,
                           const std::vector<std::string>& beacons) {
  Analytics::TrackEvent(eventName, {{"customer", entry.customer.empty() ? std::string("crosspromo") : entry.customer},
                                    {"title", GetTrackingName(entry)},
                                    {"vrEnabled", IsVREnabled()},
                                    {"scene", ActiveSceneName()}});
  if (beacons.empty()) return;
  ZtApi* host = ZtApi::instance();
  if (!host) return;
  std::vector<std::string> allowed = CrossPromoLinks::Beacons(beacons);
  // Beyond kMaxBeacons the list is shortened by the cap as well, so a smaller result proves no
  // refusal and nothing is logged. Three beacons with two accepted do give the warning.
  if (allowed.size() < beacons.size() && beacons.size() <= CrossPromoLinks::kMaxBeacons)
    engine::Log::Warning("[zen-tor] beacons refused: not http or https");
  if (!allowed.empty()) host->StartCoroutine(BeaconRoutine(std::move(allowed)));
}

// Owns its list because the entry may be gone before the last request ends. The beacons are called
// one after another, and a failed one does not stop the rest.
engine::Routine CrossPromoData::BeaconRoutine(std::vector<std::string> beacons) {
  for (const std::string& beacon : beacons) {
    auto request = engine::WebRequest::Get(beacon);
    request->SetTimeout(kRequestTimeout);
    request->SetMaxResponseBytes(kMaxBeaconBytes);
    co_await engine::WaitFor(request->Send());
    // The answer is not read: a beacon only counts.
  }
}

// Takes the first name available: title, tile address without the picture folder, appid, customer.
// A tile stored as the prefix plus "ride.png" is reported as "ride.png". A tile address without
// the prefix is skipped.
std::string CrossPromoData::GetTrackingName(const CrossPromoEntry& entry) {
  if (!entry.title.empty()) return entry.title;
  const std::string prefix = TILE_PREFIX();
  if (!prefix.empty()) {
    if (const auto at = entry.tileURL.find(prefix); at != std::string::npos) {
      std::string name = entry.tileURL;
      name.erase(at, prefix.size());
      return name;
    }
  }
  if (!entry.appid.empty()) return entry.appid;
  return entry.customer;
}

// ---- Links ----

std::string CrossPromoData::TILE_PREFIX() { return Config().tilePrefix; }

// A full web address is kept; anything else is taken as a file name in the picture folder.
std::string CrossPromoData::ProcessTileValue(const std::string& tile) {
  return StartsWithHttp(tile) ? tile : TILE_PREFIX() + tile;
}

// Web links pass unchanged, and store ids become a store page address with tracking values. The
// Play Store referrer is itself a query string inside one parameter, so its '=' and '&' are
// written as %3D and %26; plain ones would end the parameter early. CrossPromoEntry::GetLink
// searches for the exact text "utm_campaign%3D", so the two must change together.
std::string CrossPromoData::ProcessLinkValue(const std::string& link, bool customerCampaign) {
  if (StartsWithHttp(link)) return link;
  const CrossPromoConfig& config = Config();
  if (TargetsAppStore())
    return config.appStoreHost + "/app/apple-store/id" + link + "?pt=" + config.appStoreProviderToken +
           "&mt=8&ct=" + GetSource(customerCampaign);
  return config.playStoreHost + "/store/apps/details?id=" + link + "&referrer=utm_source%3D" +
         GetSource(customerCampaign) +
         "%26utm_medium%3Dtile%26utm_term%3Dtitle%26utm_content%3Dtile%26utm_campaign%3D" +
         GetCampaign(customerCampaign);
}

// For the app's own promotions the source is the last part of its id: "com.maker.ride" gives
// "ride", and an id without a dot is used whole.
std::string CrossPromoData::GetSource(bool customerCampaign) {
  if (customerCampaign) return "tolvane";
  const std::string id = AppId();
  const auto dot = id.rfind('.');
  return dot == std::string::npos ? id : id.substr(dot + 1);
}

// For a customer's campaign this is the short name of the showing app, as the source is then a
// fixed name. Otherwise it is the build profile's name in lower case without spaces, hyphens and
// underscores: "My Store-Free" gives "mystorefree". Without a profile it is empty.
std::string CrossPromoData::GetCampaign(bool customerCampaign) {
  if (customerCampaign) return GetSource(false);
  Settings* settings = TheSettings();
  const BuildProfile* profile = settings ? settings->BuildProfile() : nullptr;
  std::string name = profile ? engine::AsciiText::ToLower(profile->name()) : std::string();
  std::erase_if(name, [](char c) { return c == ' ' || c == '-' || c == '_'; });
  return engine::Url::Escape(name);
}

// An address without "@@" returns early, before any device or user value is read. Otherwise all
// values are gathered, even those whose placeholder does not occur. A value that is empty, such as
// an identifier without consent, removes its placeholder and leaves nothing in its place.
std::string CrossPromoData::GetUrlWithParameters(const std::string& url) {
  if (url.find("@@") == std::string::npos) return url;
  Settings* settings = TheSettings();
  const std::pair<const char*, std::string> values[] = {
      {"@@aid@@", GetUserAdID()},
      {"@@did@@", GetDeviceID()},
      {"@@ua@@", GetUserAgent()},
      {"@@lang@@", GetLang()},
      {"@@device@@", "android"},
      {"@@appid@@", AppId()},
      {"@@version@@", settings ? settings->GetAppVersion() : std::string()},
      {"@@devicetype@@", DeviceTypeName(Settings::GetDeviceType())},
      {"@@os@@", services::Device::Current().OperatingSystem()},
      {"@@var@@", Variable("zt_promo_var")},
  };
  std::string out = url;
  for (const auto& [placeholder, value] : values) ReplaceAll(out, placeholder, engine::Url::Escape(value));
  return out;
}

// The check is made at opening time because LoadRealtimeCrossPromo passes the provider's entries
// on without sending them through AddData.
bool CrossPromoData::OpenCrossPromo(const std::string& url, const std::string&) {
  if (!CrossPromoLinks::IsWebLink(url)) {
    engine::Log::Warning("[zen-tor] promo link refused: not an http or https link");
    return false;
  }
  return services::Links::Open(url);
}

// The identifiers that single out the user travel only with consent to personalised ads.
std::string CrossPromoData::GetUserAdID() {
  return ZT::Privacy::API::ztPrivacy::AllowsPersonalisedAds() ? ZtApi::GetAdvertisingId() : std::string();
}

std::string CrossPromoData::GetDeviceID() {
  return ZT::Privacy::API::ztPrivacy::AllowsPersonalisedAds() ? services::Device::Current().UniqueId() : std::string();
}

std::string CrossPromoData::GetUserAgent() { return services::Device::Current().Model(); }

std::string CrossPromoData::GetLang() {
  return engine::AsciiText::ToLower(services::Device::Current().SystemLanguage());
}

// ---- Notification queue ----

bool CrossPromoData::HasNotificationSlots() { return State().pendingNotifications.empty(); }

// An entry is taken only while the queue is empty. A later one is dropped silently until
// ClearPendingNotifications runs.
void CrossPromoData::AddForNotification(const CrossPromoEntry& entry) {
  auto& pending = State().pendingNotifications;
  if (!HasNotificationSlots()) return;
  for (const auto& e : pending)
    if (e == entry) return;
  pending.push_back(entry);
}

void CrossPromoData::ClearPendingNotifications() { State().pendingNotifications.clear(); }

// Refers to the live queue, so adding or clearing changes what the caller sees.
const std::vector<CrossPromoEntry>& CrossPromoData::GetPendingNotifications() { return State().pendingNotifications; }

// ---- State ----

const std::vector<CrossPromoEntry>& CrossPromoData::entries() { return State().entries; }

int CrossPromoData::currentEntry() { return State().currentEntry; }

// The state keeps ownership. The pointer is valid until SetRealtimeProvider replaces the provider,
// and is null if null was set.
IRealTimeYuvoProvider* CrossPromoData::realtimeProvider() {
  CrossPromoState& state = State();
  if (!state.providerChosen) {
    state.providerChosen = true;
    state.realtimeProvider = std::make_unique<PubnativeRT>();
  }
  return state.realtimeProvider.get();
}

// Destroys the previous provider. Passing null turns real-time ads off, so LoadCrossPromo goes
// straight to the feed.
void CrossPromoData::SetRealtimeProvider(std::unique_ptr<IRealTimeYuvoProvider> provider) {
  CrossPromoState& state = State();
  state.providerChosen = true;
  state.realtimeProvider = std::move(provider);
}

// Counts calls of InitCrossPromos, including those that found the feed already loaded.
int CrossPromoData::initCount() { return State().inits; }

}  // namespace Zentor
