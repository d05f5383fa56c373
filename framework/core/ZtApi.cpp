/*
 * Runs the framework's start-up and answers the static calls that reach its services, with
 * ZtApiState as the shared store. Awake claims the instance and starts IncrementalInit, which
 * waits for the dependency check and the online settings, then calls Init. Init builds the
 * settings and leads to InitAfterSettings, which creates the services and marks start-up done. A
 * service getter can get there first through Init(true), which does the same work in one go.
 * IncrementalInit then waits for initialisation and ads, broadcasts OnZtReady, raises
 * OnInitComplete and hands over to the start-up screen or the ready action.
 */
#include "framework/core/ZtApi.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/util/AsciiText.h"
#include "framework/core/CrossPromoFeedHook.h"
#include "framework/core/InternalUtil.h"
#include "framework/core/ServiceObjects.h"
#include "framework/core/SessionData.h"
#include "framework/core/ZtApiState.h"
#include "framework/online/OnlineSettingsReader.h"
#include "framework/privacy/ztPrivacy.h"
#include "framework/settings/Settings.h"
#include "framework/startup/StartupUI.h"
#include "framework/tasks/PQ.h"
#include "framework/vr/VRSystem.h"
#include "services/analytics/AnalyticsPlatform.h"
#include "services/device/Device.h"

namespace Zentor {

namespace {

ZtApiState& State() { return engine::Static<ZtApiState>(); }

constexpr const char* kStartupAdTask = "zqv.ad.interstitial";

engine::Routine QuitAfter(float delay) {
  co_await engine::WaitForSeconds(delay);
  engine::Application::Quit();
}

}  // namespace

// ---- Services ----

Zentor::Settings* ZtApi::Settings() {
  // The first getter call after Awake may build all the services before it returns. While an Init
  // is already under way the call changes nothing, and the getter answers with whatever is stored
  // so far, possibly null.
  Init(true);
  return State().settings.get();
}
IAnalyticsService* ZtApi::Analytics() {
  Init(true);
  return State().analytics.get();
}
IAdsService* ZtApi::Ads() {
  Init(true);
  return State().ads.get();
}
Zentor::Play* ZtApi::Play() {
  Init(true);
  return State().play.get();
}
Zentor::ControlInput* ZtApi::Input() {
  Init(true);
  return State().input.get();
}
Zentor::Notifications* ZtApi::Notifications() {
  Init(true);
  return State().notifications.get();
}
Zentor::VRSystem* ZtApi::VR() {
  Init(true);
  return State().vr.get();
}

// ---- State ----

ZtApi* ZtApi::instance() { return State().instance.get(); }
bool ZtApi::IsInitDone() { return State().initDone; }
bool ZtApi::IsInitializing() { return State().initInProgress; }
bool ZtApi::IsFirebaseReady() { return State().signals->firebaseReady.load(); }
bool ZtApi::DidShowStartMessage() { return State().didShowStartMessage; }
std::string ZtApi::GetGeneratedUserId() { return State().userID; }
std::string ZtApi::GetAdvertisingId() { return State().adID; }
bool ZtApi::IsUpdateSession() { return State().isUpdateSession; }
int ZtApi::GetBootCount() { return Internal::SessionData::GetBootCount(); }
bool ZtApi::IsFirstSession() { return Internal::SessionData::IsFirstSession(); }
int ZtApi::GetUpdateCount() { return Internal::SessionData::GetUpdateCount(); }

int64_t ZtApi::GetTimeMillis() { return engine::Engine::Current().DeviceUtcMillis(); }

std::string ZtApi::GetPlatformString() {
  return Zentor::Settings::GetDeviceType() == DeviceType::TV ? "androidtv" : "android";
}

void ZtApi::QuitApp() {
  auto& s = State();
  if (s.initDone)
    if (VRSystem* vr = s.vr.get(); vr && vr->vrSystem() == VRSystem::VR_OCULUS) return;
  engine::Application::Quit();
}

void ZtApi::QuitWithDelay(float delay) {
  // QuitAfter waits in game time, so a paused game with a time scale of 0 would never reach the
  // quit.
  engine::Time::SetTimeScale(1.0f);
  if (engine::Behaviour* host = Internal::InternalUtil::GetRuntimeBehaviour()) host->StartCoroutine(QuitAfter(delay));
}

engine::GameObject* ZtApi::GetChildHandler(const std::string& name) {
  ZtApi* self = instance();
  if (!self) return nullptr;
  for (const auto& child : self->gameObject()->children())
    if (engine::AsciiText::EqualsIgnoreCase(child->name(), name)) return child.get();
  return nullptr;
}

void ZtApi::ActiveChildHandler(const std::string& name, bool toRoot) {
  engine::GameObject* child = GetChildHandler(name);
  if (!child) return;
  // Once moved to the root it is no longer a child of the framework object, so a later
  // GetChildHandler with this name won't find it.
  if (toRoot) child->SetParent(nullptr);
  child->SetActive(true);
}

// ---- Start-up ----

void ZtApi::Init(bool forceInstant) {
  auto& s = State();
  // Also stops re-entry: a service that calls a getter from its "SystemInit" lands here and
  // returns. A forced call does not speed up an Init(false) that is still waiting for its
  // settings.
  if (s.initDone || s.initInProgress) return;
  ZtApi* self = s.instance.get();
  if (!self) return;  // nothing to build the services on before the framework object wakes
  // Raised before anything is created, because the code run below may call the getters and would
  // otherwise start a second Init.
  s.initInProgress = true;

  services::Device::Current().RequestAdvertisingId(
      [](const std::string& id, bool, const std::string&) { State().adID = id; });

  Zentor::Settings* settings = Internal::ServiceObjects::CreateSettings(self->gameObject());
  // Without forceInstant the services are created when this callback comes. With it the callback
  // does nothing, and the last line of Init creates them instead, after the session data is
  // updated and the override handlers have seen the settings.
  settings->LoadSettings([forceInstant] {
    if (!forceInstant) InitAfterSettings();
  });

  InitCrossPromoSdk();
  if (Zentor::BuildProfile* bp = settings->BuildProfile(); bp && bp->enableVRAtStart)
    if (StartupUI* ui = StartupUI::FindInScene()) ui->EnterVRMode();
  UpdateSessionData(settings->GetAppVersion());
  s.OnOverrideOnlineSettings.Raise(settings);
  if (forceInstant) InitAfterSettings();
}

void ZtApi::InitAfterSettings() {
  auto& s = State();
  // Keeps the services from being created twice when this is called again after start-up is done.
  if (s.initDone) return;
  engine::Log::Info("========================== InitAfterSettings");
  if (ZtApi* self = s.instance.get()) Internal::ServiceObjects::CreateServices(self->gameObject(), s.settings.get());
  CrossPromoFeedHook::InitCrossPromos([](int) {});
  if (s.signals->firebaseReady.load())
    if (IAnalyticsService* analytics = s.analytics.get())
      if (Zentor::Settings* settings = s.settings.get(); settings && settings->BuildProfile())
        analytics->TrackUserProperty("zt_buildprofile", engine::AsciiText::ToLower(settings->BuildProfile()->name()));
  // Set only after the service references are stored, since the first wait in IncrementalInit ends
  // on this flag.
  s.initDone = true;
  s.initInProgress = false;
  engine::Log::Info("[zentor] init done");
}

void ZtApi::InitCrossPromoSdk() { Internal::ServiceObjects::InitCrossPromoSdk(State().settings.get()); }

void ZtApi::UpdateSessionData(const std::string& appVersion) { Internal::SessionData::Update(appVersion); }

void ZtApi::InitUserId() { Internal::SessionData::InitUserId(); }

engine::Routine ZtApi::GetOnlineSettings() { return Internal::OnlineSettingsReader::Download(); }

void ZtApi::ApplyOnlineSettings(const std::string& text, const CoreSettings* coreSettings) {
  Internal::OnlineSettingsReader::Apply(text, coreSettings);
}

engine::Event<Zentor::Settings*>& ZtApi::OnOverrideOnlineSettings() { return State().OnOverrideOnlineSettings; }
engine::Event<const std::string&>& ZtApi::OnSettingsFileLoaded() { return State().OnSettingsFileLoaded; }
engine::Event<bool>& ZtApi::OnInitComplete() { return State().OnInitComplete; }

void ZtApi::NoteStartMessageShown() { State().didShowStartMessage = true; }

// ---- The framework object ----

void ZtApi::Awake() {
  auto& s = State();
  if (s.instance || s.initInProgress) return;  // a second framework object stays inert
  s.instance = engine::Ref<ZtApi>(this);
  engine::DontDestroyOnLoad(gameObject());
  // Added only when the scene's object does not already carry one, so a PQ set up there is kept.
  if (!GetComponent<PQ>()) gameObject()->AddComponent<PQ>();
  if (StartupUI* ui = StartupUI::FindInScene()) {
    ui->gotoScene = startScene;
    ui->Init();
    ui->ActiveLoading(showLoadingUI);
  }
  StartCoroutine(IncrementalInit(), "IncrementalInit");
}

engine::Routine ZtApi::IncrementalInit() {
  auto& s = State();
  std::shared_ptr<StartupSignals> signals = s.signals;

  // The dependency check answers on its own thread: it only touches the shared flags, the
  // platform (which outlives it) and the thread-safe log.
  signals->waitingForDependencies = true;
  // The waiting flag is raised before the check starts; raised afterwards, it could overwrite a
  // quick answer and cost the full five-second wait.
  services::AnalyticsPlatform* platform = &services::AnalyticsPlatform::Current();
  platform->CheckAndFixDependencies([signals, platform](services::DependencyStatus status) {
    if (status == services::DependencyStatus::Available) {
      platform->CreateDefaultApp();
      signals->firebaseReady = true;
    } else {
      engine::Log::Error("Could not resolve all Firebase dependencies: " + services::DependencyStatusName(status));
      signals->firebaseReady = false;
    }
    // Cleared last, so that once the polling loop sees it down, firebaseReady already holds the
    // answer.
    signals->waitingForDependencies = false;
  });
  // Counted in unscaled time, so a changed time scale does not stretch the limit. After five
  // seconds start-up goes on without an answer; a late one still sets the flags.
  double waited = 0;
  while (signals->waitingForDependencies.load() && waited < 5.0) {
    co_await engine::NextFrame{};
    waited += engine::Engine::Current().time().unscaledDeltaTime;
  }

  co_await GetOnlineSettings();
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  // Does nothing if a getter has already run Init(true) during the waits above.
  Init(false);

  // One budget of at most maxTimeout + 1 one-second waits, shared by the three waits below.
  int i = 0;
  int n = 0;
  // With maxTimeout at 20, i runs from 0 to 20, which allows 21 waits. n counts the waits spent
  // over all three loops.
  while (i <= maxTimeout && !s.initDone) {
    co_await engine::WaitForSecondsRealtime(1.0);
    s.startupWaits = ++n;
    ++i;
  }
  // A remote fetch that has not ended by now holds the services back no longer: the settings
  // carry on with their lower layers and take the remote ones if the fetch ends later.
  if (!s.initDone)
    if (Zentor::Settings* settings = s.settings.get()) settings->StopWaitingForRemote();
  co_await engine::WaitForSecondsRealtime(0.8);

  using ZT::Privacy::API::ztPrivacy;
  // The ad steps and their waits are skipped when the user qualifies for consent but the basic
  // topic is still empty, when there is TCF data, or when initialisation ran out of time.
  const bool skipAds = (ztPrivacy::IsUserQualifiedForConsent() && ztPrivacy::IsConsentEmpty(ztPrivacy::TOPIC_BASIC)) ||
                       !ztPrivacy::GetTcfData().empty() || !s.initDone;
  if (!skipAds) {
    co_await engine::EndOfFrame{};
    // Goes on from the waits already spent: after 3 of them, with maxTimeout at 20, i runs from 3
    // to 20 and 18 are left.
    i = n;
    while (i <= maxTimeout) {
      IAdsService* ads = s.ads.get();
      if (!ads || ads->AreAdsInitialized()) break;
      co_await engine::WaitForSecondsRealtime(1.0);
      s.startupWaits = ++n;
      ++i;
    }
    if (cacheAd) {
      // IAdsService gives no game object here, so the cast goes across to the component behind it;
      // a service that is not a component is passed over.
      if (IAdsService* ads = s.ads.get())
        if (auto* adsObject = dynamic_cast<engine::Component*>(ads))
          adsObject->gameObject()->SendMessage("CacheAdStartUp");
      // Two frame ends pass before the first look, because a start-up ad task that is not queued
      // yet would read as finished and end the loop at once.
      co_await engine::EndOfFrame{};
      co_await engine::EndOfFrame{};
      i = n;
      while (i <= maxTimeout) {
        IAdsService* ads = s.ads.get();
        if (!PQ::HasTask(kStartupAdTask) && !(ads && ads->IsLoadingAd())) break;
        co_await engine::WaitForSecondsRealtime(1.0);
        s.startupWaits = ++n;
        ++i;
      }
    }
  }

  if (Zentor::Settings* settings = s.settings.get()) settings->gameObject()->SendMessage("ApplyToProfile");

  // The roots are collected as references first, since an OnZtReady handler may create or destroy
  // objects. Each reference is tested again just before its broadcast.
  std::vector<engine::Ref<engine::GameObject>> roots;
  for (engine::GameObject* root : engine::AllRootObjects()) roots.emplace_back(root);
  for (auto& root : roots)
    if (root && root->activeInHierarchy())
      root->BroadcastMessage("OnZtReady", engine::SendMessageOptions::DontRequireReceiver);

  // Raised after a timeout too, then with false, so handlers must look at the argument.
  s.OnInitComplete.Raise(s.initDone);

  // When a start-up screen exists, the ready action is not run from here; it stays callable under
  // its registered name "DoActionReady".
  if (StartupUI* ui = StartupUI::FindInScene()) {
    ui->TryActivateMessage();
    co_return;
  }
  DoActionReady();
}

void ZtApi::DoActionReady() {
  switch (actionReady) {
    case ActionReady::ActiveObject:
      if (engine::GameObject* target = activateObject.get()) target->SetActive(true);
      break;
    case ActionReady::LoadScene:
      // Without a scene name the action ends quietly and the current scene stays.
      if (startScene.empty()) break;
      if (loadAsync)
        engine::Engine::Current().scenes().LoadSceneAsync(startScene);
      else
        engine::Engine::Current().scenes().LoadScene(startScene);
      break;
    case ActionReady::Nothing: break;
  }
}

// The strings are the names by which fields and methods are found, so they must stay as they are
// when a member is renamed. "_ShowStartMessage" already differs from its method,
// NoteStartMessageShown.
KIVRA_REGISTER_COMPONENT(ZtApi, engine::Behaviour) {
  type.Field("cacheAd", &ZtApi::cacheAd)
      .Field("maxTimeout", &ZtApi::maxTimeout)
      .Field("showLoadingUI", &ZtApi::showLoadingUI)
      .Field("actionReady", &ZtApi::actionReady)
      .Field("startScene", &ZtApi::startScene)
      .Field("loadAsync", &ZtApi::loadAsync)
      .Field("activateObject", &ZtApi::activateObject)
      .Method("_ShowStartMessage", &ZtApi::NoteStartMessageShown)
      .Method("DoActionReady", &ZtApi::DoActionReady);
}

}  // namespace Zentor
