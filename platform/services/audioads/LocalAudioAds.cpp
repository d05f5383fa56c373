/*
 * Plays out the life of audio ads on the engine's clock by queueing each later step as a function
 * in pending_, which Pump runs at frame start. Initialize queues the step that marks the service
 * ready and schedules a fill for the living units; a fill makes a unit available, Show leads to
 * Play, Play queues its End, and End schedules the next fill. Units belong to the app and are held
 * here only weakly, so a queued step first checks that its unit still exists.
 */
#include "services/audioads/LocalAudioAds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/web/Url.h"
#include "services/SectionReader.h"
#include "services/ServiceSlot.h"
#include "services/device/Links.h"

namespace services {

namespace {

const char* const kSection = "services file, section 'audioads'";

// script() gives out the values for free writing, so delays are checked when scheduling: NaN,
// infinite and negative ones become 0.
double NonNegative(double seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0; }

}  // namespace

// A unit the service made: its placement, whether an ad waits, and the ad that plays.
class LocalAudioAds::Unit : public AudioAdUnit {
 public:
  explicit Unit(LocalAudioAds* owner) : owner_(owner) {}

  void SetLogoPosition(AudioLogoPosition position, int xOffset, int yOffset, int size) override {
    if (!owner_) return;
    owner_->Record("SetLogoPosition " + engine::EnumName(position) + " " + std::to_string(xOffset) + " " +
                   std::to_string(yOffset) + " " + std::to_string(size));
  }
  bool IsAdAvailable() const override { return available; }
  void Show() override {
    if (!owner_) return;
    owner_->Record("Show");
    if (available && !playing) owner_->Play(self());
  }
  void Close() override {
    if (!owner_) return;
    owner_->Record("Close");
    if (playing) owner_->End(self(), play);
  }

  // A strong reference for the length of the call, so the unit survives a handler that drops the
  // app's last one.
  std::shared_ptr<Unit> self() { return std::static_pointer_cast<Unit>(weakSelf.lock()); }

  LocalAudioAds* owner_;
  std::weak_ptr<AudioAdUnit> weakSelf;
  bool available = false;
  bool playing = false;
  bool filling = false;
  uint64_t play = 0;  // counts the ads played, so an ad's end finds the ad it belongs to
};

LocalAudioAds::LocalAudioAds() : engine_(engine::Engine::CurrentOrNull()) {}

LocalAudioAds::~LocalAudioAds() {
  if (engine_ && hook_) engine_->RemoveFrameHook(hook_);
  // Units may outlive the service; with a null owner their Show, Close and SetLogoPosition do
  // nothing.
  for (const auto& weak : units_)
    if (auto unit = weak.lock()) unit->owner_ = nullptr;
}

LocalAudioAds& LocalAudioAds::Current() { return CurrentLocal<LocalAudioAds, AudioAds>(); }

void LocalAudioAds::Configure(const engine::Json& section) {
  const SectionReader read(section, kSection);
  if (!read.IsObject()) return;
  read.Seconds("initDelay", script_.initDelay);
  read.Bool("initializes", script_.initializes);
  if (read.IsNull("initError")) {
    script_.initError.reset();
  } else if (std::string error; read.Text("initError", error)) {
    // An empty text still means refusal, so it gets words of its own.
    script_.initError = error.empty() ? std::string("initialisation refused") : error;
  }
  read.Bool("fills", script_.fills);
  read.Seconds("fillDelay", script_.fillDelay);
  read.Seconds("length", script_.length);
  read.NonNegative("revenue", script_.revenue);
  read.Bool("clicks", script_.clicks);
  read.Text("clickUrl", script_.clickUrl);
}

int LocalAudioAds::CallCount(const std::string& prefix) const {
  return static_cast<int>(
      std::count_if(calls_.begin(), calls_.end(), [&](const std::string& c) { return c.starts_with(prefix); }));
}

int LocalAudioAds::liveUnits() const {
  return static_cast<int>(std::count_if(units_.begin(), units_.end(), [](const auto& w) { return !w.expired(); }));
}

// ---- Initialisation ----

void LocalAudioAds::Initialize(const std::string& apiKey, const std::string& appId) {
  Record("Initialize " + appId);
  // Refusals come before the repeat check, so they throw even once initialised.
  if (script_.initError) throw AudioAdsError(*script_.initError);
  if (apiKey.empty()) throw AudioAdsError("no API key");
  if (initializing_ || initialized_) return;
  apiKey_ = apiKey;
  appId_ = appId;
  initializing_ = true;
  // initializing_ stays true here, so further calls return early too.
  if (!script_.initializes) return;
  Schedule(script_.initDelay, [this] {
    initializing_ = false;
    initialized_ = true;
    engine::Log::Info("audio ads: initialised");
    // Units made before this point have had no fill yet. With the default delays, one made during
    // initialisation is available 1.5 seconds after the Initialize call at the earliest.
    for (const auto& weak : units_)
      if (auto unit = weak.lock()) ScheduleFill(unit);
    initializationFinished.Raise();
  });
}

void LocalAudioAds::SetGdprConsent(bool consent) {
  Record(std::string("SetGdprConsent ") + (consent ? "true" : "false"));
  gdprConsent_ = consent;
}

void LocalAudioAds::OnApplicationPause(bool paused) {
  Record(std::string("OnApplicationPause ") + (paused ? "true" : "false"));
  paused_ = paused;
}

// ---- Units ----

std::shared_ptr<AudioAdUnit> LocalAudioAds::CreateAudioLogoAd() {
  Record("CreateAudioLogoAd");
  auto unit = std::make_shared<Unit>(this);
  unit->weakSelf = unit;
  // Drops units the app has let go, so the list does not grow with each one made.
  std::erase_if(units_, [](const auto& w) { return w.expired(); });
  units_.push_back(unit);
  if (initialized_) ScheduleFill(unit);
  return unit;
}

void LocalAudioAds::ScheduleFill(const std::shared_ptr<Unit>& unit) {
  // At most one fill is queued per unit, and none while an ad waits.
  if (!script_.fills || unit->filling || unit->available) return;
  unit->filling = true;
  std::weak_ptr<Unit> weak = unit;
  Schedule(script_.fillDelay, [weak] {
    auto u = weak.lock();
    if (!u || !u->owner_) return;
    u->filling = false;
    u->available = true;
    engine::Log::Info("audio ads: an ad is available");
    u->availabilityChanged.Raise(true);
  });
}

void LocalAudioAds::Play(const std::shared_ptr<Unit>& unit) {
  // The state changes before the events, so a handler asking IsAdAvailable() gets the new answer.
  unit->available = false;
  unit->playing = true;
  const uint64_t play = ++unit->play;
  unit->availabilityChanged.Raise(false);
  engine::Log::Info("audio ads: playing an ad");
  unit->shown.Raise();
  unit->impression.Raise(AudioImpressionData{script_.revenue});
  if (script_.clicks) {
    unit->clicked.Raise();
    const std::string scheme = engine::Url::Scheme(script_.clickUrl);
    if (scheme == "http" || scheme == "https")
      Links::Open(script_.clickUrl);
    else if (!script_.clickUrl.empty())
      engine::Log::Warning("audio ads: the advertiser's link is not an http or https link; not opened");
  }
  std::weak_ptr<Unit> weak = unit;
  Schedule(script_.length, [this, weak, play] {
    if (auto u = weak.lock(); u && u->owner_) End(u, play);
  });
}

void LocalAudioAds::End(const std::shared_ptr<Unit>& unit, uint64_t play) {
  // The number tells an old timer from the current ad. With a length of 5, ad 1 starts at 10 and
  // is closed at 12, and ad 2 starts at 14; at 15 the timer of ad 1 brings 1 against 2 and
  // returns, so ad 2 plays on until 19.
  if (!unit->playing || unit->play != play) return;
  unit->playing = false;
  engine::Log::Info("audio ads: the ad ended");
  unit->closed.Raise();
  ScheduleFill(unit);
}

// ---- Delivery ----

double LocalAudioAds::Now() const { return engine_ ? engine_->time().realtimeSinceStartup : 0.0; }

void LocalAudioAds::Schedule(double delay, std::function<void()> run) {
  pending_.Push(Now() + NonNegative(delay), std::move(run));
  // Without an engine there is no hook, so queued steps do not run.
  if (engine_ && !hook_) hook_ = engine_->AddFrameHook(engine::FramePhase::FrameStart, [this] { Pump(); });
}

void LocalAudioAds::Pump() {
  // Due times do not shift during a pause: a step due at 15, with a pause from 12 to 20, runs in
  // the first frame after the resume.
  if (paused_ || pending_.empty()) return;
  for (auto& run : pending_.TakeDue(Now())) run();
}

}  // namespace services
