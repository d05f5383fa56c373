#pragma once
// The framework object of the app's first scene and the framework's static facade. When it
// wakes it keeps itself across scene loads, adds the task queue, hands its start scene to the
// start-up screen and runs the start-up routine: the analytics platform's dependency check,
// the online settings file, the settings object and the service objects, the waits for
// initialisation and ads within one budget, and finally its ready action.
//
// Every other part of the app reaches the services through the static properties. While
// start-up is under way they answer only the services created so far: callers check for none.

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/messaging/Event.h"
#include "engine/routines/Routine.h"
#include "framework/core/ActionReady.h"
#include "framework/core/IAdsService.h"
#include "framework/core/IAnalyticsService.h"

namespace Zentor {

class Settings;
class CoreSettings;
class Play;
class ControlInput;
class Notifications;
class VRSystem;

class ZtApi : public engine::Behaviour {
 public:
  static constexpr const char* C_UID = "[zentor].uid";
  static constexpr const char* kBootsKey = "[zentor].boots";
  static constexpr const char* kFirstVersionKey = "[zentor].first-version";
  static constexpr const char* kLastVersionKey = "[zentor].last-version";
  static constexpr const char* kUpdatesKey = "[zentor].updates";

  // ---- Scene data ----
  bool cacheAd = true;
  int maxTimeout = 20;
  bool showLoadingUI = false;
  ActionReady actionReady = ActionReady::LoadScene;
  std::string startScene;
  bool loadAsync = true;
  engine::Ref<engine::GameObject> activateObject;

  // ---- Services (each first runs Init(true)); none while not created ----
  static Zentor::Settings* Settings();
  static IAnalyticsService* Analytics();
  static IAdsService* Ads();
  static Zentor::Play* Play();
  static Zentor::ControlInput* Input();
  static Zentor::Notifications* Notifications();
  static Zentor::VRSystem* VR();

  // ---- State ----
  static ZtApi* instance();
  static bool IsInitDone();
  static bool IsInitializing();
  static bool IsFirebaseReady();
  static bool DidShowStartMessage();
  static std::string GetGeneratedUserId();
  static std::string GetAdvertisingId();
  static bool IsUpdateSession();
  static int GetBootCount();
  static bool IsFirstSession();
  static int GetUpdateCount();

  // Milliseconds since 1970-01-01 UTC by the device clock.
  static int64_t GetTimeMillis();
  // "androidtv" on a TV device, else "android".
  static std::string GetPlatformString();

  // Quits, except on the "oculus" VR runtime once start-up is done.
  static void QuitApp();
  // Sets the time scale to 1 and quits after `delay` seconds of game time.
  static void QuitWithDelay(float delay);
  // The framework object's first child of that name (ignoring case), or none.
  static engine::GameObject* GetChildHandler(const std::string& name);
  // Activates that child, first moving it to the scene root when `toRoot`.
  static void ActiveChildHandler(const std::string& name, bool toRoot);

  // ---- Start-up ----
  static void Init(bool forceInstant);
  static void InitAfterSettings();
  static void UpdateSessionData(const std::string& appVersion);
  static void InitUserId();
  // The online settings download step (a routine run by the start-up sequence).
  static engine::Routine GetOnlineSettings();
  // Reads the online settings file's properties into the settings layer.
  static void ApplyOnlineSettings(const std::string& text, const CoreSettings* coreSettings);

  // ---- Callbacks ----
  static engine::Event<Zentor::Settings*>& OnOverrideOnlineSettings();
  static engine::Event<const std::string&>& OnSettingsFileLoaded();
  static engine::Event<bool>& OnInitComplete();

  // The message "_ShowStartMessage" from the start-up screen: the start message was shown.
  void NoteStartMessageShown();

  // The ready action: activate `activateObject`, load `startScene`, or nothing.
  void DoActionReady();

  void Awake() override;

 private:
  engine::Routine IncrementalInit();
  static void InitCrossPromoSdk();
};

}  // namespace Zentor
