/*
 * Drives the start-up sequence as a coroutine. Run launches the sign-in chain, which proceeds by
 * callbacks on its own, then waits out the performance test and reads the catalogue. A successful
 * read moves on to the next scene from within DownloadCinemaData; Run itself handles only the
 * failure. The state shared by these steps lives outside the component, so a later read sees the
 * channels and the rejected online text of an earlier one.
 */
#include "screens/catalogue/FetchContent.h"

#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "engine/resources/ResourcesLoad.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/xml/XmlDocument.h"
#include "framework/core/ZtApi.h"
#include "framework/performance/PerformanceCheck.h"
#include "framework/settings/ztSettings.h"
#include "framework/utils/NativeUtils.h"
#include "framework/utils/ztPoki.h"
#include "framework/vr/VRSystem.h"
#include "monetization/adservice/AdService.h"
#include "monetization/analytics/Analytics.h"
#include "online/rides/FeaturedChannels.h"
#include "online/rides/TRXO.h"
#include "screens/dashboard/DashboardBase.h"
#include "screens/message/PushMessageHandler.h"
#include "services/device/Device.h"

namespace {

struct FetchContentState {
  std::vector<ChannelInfo> channels;
  std::string overrideChannelData;
  std::string errorCode;
  // The online text failed a read: later reads take the built-in catalogue.
  bool overrideRejected = false;
};

FetchContentState& State() { return engine::Static<FetchContentState>(); }

constexpr const char* kGooglePlayPackage = "com.android.vending";
constexpr const char* kInstallerNotSet = "-not set-";

}  // namespace

std::vector<ChannelInfo>& FetchContent::channels() { return State().channels; }
std::string& FetchContent::overrideChannelData() { return State().overrideChannelData; }
std::string& FetchContent::errorCode() { return State().errorCode; }

void FetchContent::Start() { StartCoroutine(Run(), "FetchContent"); }

void FetchContent::ReportInstaller() {
  const bool installed = Zentor::NativeUtils::IsPackageInstalled(kGooglePlayPackage);
  std::string installer = services::Device::Current().InstallerName();
  if (installer.empty()) installer = kInstallerNotSet;
  // The event carries the flag as a number, the user property below as text.
  Zentor::Analytics::TrackEvent("installer", {{"installer_name", installer}, {"gps_installed", installed ? 1 : 0}});
  Zentor::Analytics::TrackUserProperty("installer_name", installer);
  Zentor::Analytics::TrackUserProperty("gps_installed", installed ? "true" : "false");
}

// Each step starts in the success callback of the one before. No failure callbacks are passed, so
// a failed sign-in ends the chain here: neither the ads nor the rides are preloaded, and Run
// carries on regardless.
void FetchContent::StartSignInChain() {
  // The chain outlives the scene: it holds only the kept message handler, by a weak handle.
  engine::Ref<PushMessageHandler> handler(engine::FindObjectOfType<PushMessageHandler>());
  if (!handler) engine::Log::Warning("fetch-content: no message handler; no launch ride");
  auto licensed = [handler] {
    // Looked up again when the callback runs, since the handler may be gone by then. With a launch
    // ride waiting, only that ride is preloaded; the start-up ads and top rides are skipped.
    if (PushMessageHandler* h = handler.get(); h && h->HasLaunchEvent()) {
      h->PreloadLaunchEvent();
      return;
    }
    Zentor::AdService::LoadStartupAds();
    DashboardBase::PreloadStartup();
  };
  TRX::Online::TRXO::SignIn([licensed] { TRX::Online::TRXO::RefreshContentLicenses(licensed, nullptr); }, nullptr);
}

engine::Routine FetchContent::Run() {
  Zentor::Analytics::TrackEvent("trx2");
  ReportInstaller();
  // The total is 4 + 1 = 5 seconds, of which the first is spent before the test starts.
  float waitTime = kMinTestWait + 1.0f;
  StartSignInChain();

  co_await engine::WaitForSecondsRealtime(1.0);

  waitTime -= 1.0f;
  if (Zentor::PerformanceCheck* check = engine::FindObjectOfType<Zentor::PerformanceCheck>()) {
    // Four seconds remain at this point. A test of 10 seconds makes the wait 10.5, one of 3 leaves
    // it at 4. An infinite or NaN duration is ignored, as it would otherwise spoil the wait.
    if (std::isfinite(check->checkDuration) && check->checkDuration > waitTime)
      waitTime = check->checkDuration + kTestMargin;
    check->StartTest();
  } else {
    engine::Log::Warning("fetch-content: no performance check in the scene; waiting without a test");
  }
  if (waitTime > 0) co_await engine::WaitForSecondsRealtime(waitTime);

  if (!DownloadCinemaData()) {
    // Set before onError, so the code is in place when the failure scene loads.
    State().errorCode = kCatalogueErrorCode;
    onError();
  }
  co_await engine::EndOfFrame{};
}

// Expects error to come in empty, because a non-empty text is what marks the read as failed
// further down.
bool FetchContent::ReadCatalogue(std::string& error) {
  FetchContentState& s = State();
  const bool fromOnline = !s.overrideChannelData.empty() && !s.overrideRejected;
  std::string source = "the online settings";
  std::string text;
  if (fromOnline) {
    text = s.overrideChannelData;
  } else {
    source = ZT::Settings::API::ztSettings::GetVariable(kCatalogueSetting, kDefaultCatalogue);
    if (!s.overrideChannelData.empty())
      engine::Log::Warning("fetch-content: the online settings hold no readable catalogue; reading '" + source + "'");
    const engine::TextAsset* resource = engine::Resources::Load<engine::TextAsset>(source);
    if (!resource) {
      error = "no catalogue resource '" + source + "'";
      return false;
    }
    text = resource->text();
  }

  engine::XmlDocument doc;
  engine::XmlElement list;
  if (!doc.Parse(text))
    error = source + " is not a readable document: " + doc.error();
  else if (!(list = doc.root().FirstChild("channels")))
    error = source + " has no \"channels\" element";
  if (!error.empty()) {
    // Only a failed online text sets this; nothing in this file clears it, so later reads stay
    // with the built-in catalogue.
    if (fromOnline) s.overrideRejected = true;
    return false;
  }

  // Parse gets each element's own serialised text, which is also what it stores for the next
  // comparison. A rejected channel is skipped without failing the read, so a catalogue that yields
  // no channels still succeeds.
  for (const engine::XmlElement& element : list.Children("channel"))
    if (std::optional<ChannelInfo> channel = ChannelInfo::Parse(element.Serialize(), false))
      s.channels.push_back(std::move(*channel));
  // The rides service lists the builder-ride channels among its featured rides.
  std::vector<TRX::Online::FeaturedChannel> featured;
  // Covers all channels held, including those of earlier reads.
  for (const ChannelInfo& c : s.channels) featured.push_back({c.isTRX, c.trx, c.title, c.icon});
  TRX::Online::FeaturedChannels::Set(std::move(featured));
  // Must come after the loop: GetFreshState reads this flag for each channel, and setting it
  // earlier would mark every channel new on the first run. The save then commits the flag and the
  // channel texts together.
  engine::PlayerPrefs::SetInt(ChannelInfo::kHistoryKey, 1);
  engine::PlayerPrefs::Save();
  return true;
}

// On failure it only logs and returns false; setting the error code and calling onError is left to
// the caller.
bool FetchContent::DownloadCinemaData() {
  std::string error;
  if (!ReadCatalogue(error)) {
    engine::Log::Error("fetch-content: " + error);
    return false;
  }
  onComplete();
  return true;
}

void FetchContent::onComplete() {
  Zentor::Analytics::TrackEvent("fetch-content-complete");
  CheckForAppUpdateOrContinueToMenu();
}

void FetchContent::onError() {
  Zentor::Analytics::TrackEvent("fetch-content-failed");
  StartCoroutine(DoneToScene(kFailedScene), "DoneToScene");
}

void FetchContent::CheckForAppUpdateOrContinueToMenu() {
  Zentor::VRSystem* vr = Zentor::ZtApi::VR();
  // VR is decided first, so a launch ride is not activated there.
  if (vr && vr->IsVREnabled()) {
    engine::Engine::Current().scenes().LoadScene(kVRMenuScene);
    return;
  }
  PushMessageHandler* handler = engine::FindObjectOfType<PushMessageHandler>();
  if (handler && handler->HasLaunchEvent()) {
    handler->ActivateLaunchEvent();
    return;
  }
  StartCoroutine(DoneToScene(kMenuScene), "DoneToScene");
}

// The name is taken by value because the coroutine resumes after the caller's argument is gone; a
// reference would dangle.
engine::Routine FetchContent::DoneToScene(std::string sceneName) {
  co_await engine::EndOfFrame{};
  engine::Engine::Current().scenes().LoadSceneAsync(sceneName);
  // Reached as soon as the load has been started, not when it is done, and for the failure scene
  // too.
  Zentor::ztPoki::GameLoadingFinished();
}

KIVRA_REGISTER_COMPONENT(FetchContent, engine::Behaviour) {
  // Run and the two start-up helpers are not registered; they are reached through Start.
  type.Method("DownloadCinemaData", &FetchContent::DownloadCinemaData)
      .Method("onComplete", &FetchContent::onComplete)
      .Method("onError", &FetchContent::onError)
      .Method("CheckForAppUpdateOrContinueToMenu", &FetchContent::CheckForAppUpdateOrContinueToMenu)
      .Method("DoneToScene", &FetchContent::DoneToScene);
}
