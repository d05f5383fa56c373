/*
 * Holds what ZtApi, ServiceObjects and SessionData share: the framework object, the progress of
 * start-up, the session's records, the service references and the events.
 */
#pragma once
// The framework's static state, kept for the running process (engine::Static<ZtApiState>()).

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/messaging/Event.h"
#include "framework/core/IAdsService.h"
#include "framework/core/IAnalyticsService.h"
#include "framework/core/StartupSignals.h"

namespace Zentor {

class ZtApi;
class Settings;
class Play;
class ControlInput;
class Notifications;
class VRSystem;

struct ZtApiState {
  engine::Ref<ZtApi> instance;
  // True from the start of Init until InitAfterSettings ends, which sets initDone in its place;
  // either flag makes a further Init return.
  bool initInProgress = false;
  bool initDone = false;
  std::shared_ptr<StartupSignals> signals = std::make_shared<StartupSignals>();
  std::string adID;
  bool didShowStartMessage = false;
  // Empty until SessionData reads or makes the id.
  std::string userID;
  bool isUpdateSession = false;
  // Keeps a launch from being counted twice in one process.
  bool sessionDataDone = false;

  // These references are empty until ServiceObjects fills them, settings first.
  engine::Ref<Zentor::Settings> settings;
  engine::Ref<IAnalyticsService> analytics;
  engine::Ref<IAdsService> ads;
  engine::Ref<Zentor::Play> play;
  engine::Ref<Zentor::ControlInput> input;
  engine::Ref<Zentor::Notifications> notifications;
  engine::Ref<Zentor::VRSystem> vr;

  // One-second waits the start-up routine spent from its budget (for diagnostics).
  int startupWaits = 0;

  engine::Event<Zentor::Settings*> OnOverrideOnlineSettings;
  engine::Event<const std::string&> OnSettingsFileLoaded;
  engine::Event<bool> OnInitComplete;
};

}  // namespace Zentor
