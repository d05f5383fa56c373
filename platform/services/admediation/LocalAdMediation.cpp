/*
 * Plays an ad-mediation service from scripts: a call changes the per-unit state and plans its
 * events as steps with a due time. Steps with a delay go through Schedule into a timed queue that
 * Pump empties at frame start; a show's immediate steps go straight to Deliver. Deliver runs the
 * state changes on the calling thread first, then raises the events there or on a worker thread.
 * Since listeners may call back into the service from a raise, mutex_ guards the state both sides
 * touch and is not held while events are raised.
 */
#include "services/admediation/LocalAdMediation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "services/SectionReader.h"
#include "services/ServiceSlot.h"

namespace services {

namespace {

const char* const kSection = "services file, section 'admediation'";

// NaN, infinities and negative numbers all become 0, so a bad time means "at once" and not a step
// that never comes due.
double NonNegative(double seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0; }

// Spelled as in the public method names, so that records read "LoadRewardedAd x" or
// "IsRewardedAdReady x".
std::string Prefix(AdKind kind) { return kind == AdKind::Interstitial ? "Interstitial" : "RewardedAd"; }

}  // namespace

LocalAdMediation::LocalAdMediation()
    : engine_(engine::Engine::CurrentOrNull()), mainThread_(std::this_thread::get_id()) {
  // With the default displayedDelay of 0.1, a rewarded ad is displayed at 0.1 s, pays its reward
  // at 4.6 s and closes at 5.1 s after the show call.
  rewardedSide_.defaultShow.hiddenAfter = 5.0;
  rewardedSide_.defaultShow.reward = AdReward{"coins", 10};
  rewardedSide_.defaultShow.rewardAfter = 4.5;
}

LocalAdMediation::~LocalAdMediation() {
  // The hook captures `this`, so it must go before the object does; a `hook_` of 0 means none was
  // added.
  if (engine_ && hook_) engine_->RemoveFrameHook(hook_);
  // A running worker still uses the counters, and destroying a joinable std::thread ends the
  // program.
  if (worker_.joinable()) worker_.join();
}

LocalAdMediation& LocalAdMediation::Current() { return CurrentLocal<LocalAdMediation, AdMediation>(); }

// ---- Configuration ----

void LocalAdMediation::Configure(const engine::Json& section) {
  const SectionReader read(section, kSection);
  if (!read.IsObject()) return;
  double delay = 0;
  if (read.Seconds("initDelay", delay)) initDelay_ = delay;
  read.Bool("initializes", initializes_);
  std::string text;
  if (read.Text("consentGeography", text)) {
    if (auto g = ParseConsentFlowUserGeography(text))
      configuration_.consentFlowUserGeography = *g;
    else
      engine::Log::Warning(std::string(kSection) + R"(: 'consentGeography' must be "GDPR", "Other" or "Unknown")");
  }
  if (read.Text("thread", text)) {
    if (text == "main")
      thread_ = EventThread::Main;
    else if (text == "background")
      thread_ = EventThread::Background;
    else
      engine::Log::Warning(std::string(kSection) + R"(: 'thread' must be "main" or "background")");
  }
  ConfigureSide(section, "interstitial", AdKind::Interstitial);
  ConfigureSide(section, "rewarded", AdKind::Rewarded);
}

// Overwrites just the default scripts of one ad kind; scripts already queued by QueueLoad or
// QueueShow stay as they are and still go first.
void LocalAdMediation::ConfigureSide(const engine::Json& section, const char* name, AdKind kind) {
  auto it = section.find(name);
  if (it == section.end()) return;
  const std::string where = std::string(kSection) + ", '" + name + "'";
  if (!it->is_object()) {
    engine::Log::Warning(where + " must be an object");
    return;
  }
  const engine::Json& s = *it;
  const SectionReader read(s, where);
  Side& sd = side(kind);
  read.Bool("fills", sd.defaultLoad.fills);
  read.Seconds("loadDelay", sd.defaultLoad.delay);
  if (read.Text("network", sd.defaultLoad.network) && sd.defaultLoad.network.empty())
    sd.defaultLoad.network = "LocalNetwork";
  read.Bool("displays", sd.defaultShow.displays);
  read.Seconds("displayedDelay", sd.defaultShow.displayedDelay);
  // An explicit null differs from a missing entry: null makes the ad stay open until Hide, while a
  // missing one keeps the default closing time.
  if (read.IsNull("closeAfter")) {
    sd.defaultShow.hiddenAfter.reset();
  } else if (double after = 0; read.Seconds("closeAfter", after)) {
    sd.defaultShow.hiddenAfter = after;
  }
  read.NonNegative("revenue", sd.defaultShow.revenue);
  read.Bool("clicks", sd.defaultShow.clicks);
  if (kind == AdKind::Rewarded) {
    if (auto r = s.find("reward"); r != s.end()) {
      if (r->is_null()) {
        // A null reward lets a rewarded ad run without ever raising `receivedReward`.
        sd.defaultShow.reward.reset();
      } else if (r->is_object() && r->value("label", engine::Json()).is_string() &&
                 r->value("amount", engine::Json()).is_number_integer()) {
        // Read as 64 bits and range-checked before the cast, so a value too large for `int` is
        // refused and not wrapped.
        const auto amount = (*r)["amount"].get<int64_t>();
        if (amount >= 0 && amount <= 1'000'000'000)
          sd.defaultShow.reward = AdReward{(*r)["label"].get<std::string>(), static_cast<int>(amount)};
        else
          engine::Log::Warning(where + ": 'reward.amount' must be from 0 to 1000000000");
      } else {
        engine::Log::Warning(where + R"(: 'reward' must be {"label": text, "amount": whole number} or null)");
      }
    }
    read.Seconds("rewardAfter", sd.defaultShow.rewardAfter);
  }
}

void LocalAdMediation::SetInitDelay(double seconds) { initDelay_ = NonNegative(seconds); }

void LocalAdMediation::SetDefaultLoad(AdKind kind, LoadScript script) {
  script.delay = NonNegative(script.delay);
  side(kind).defaultLoad = std::move(script);
}

// Each queued script serves one load that really starts, first in, first out; when the queue is
// empty the default applies again.
void LocalAdMediation::QueueLoad(AdKind kind, LoadScript script) {
  script.delay = NonNegative(script.delay);
  side(kind).loads.push_back(std::move(script));
}

// Show scripts are stored with their times as given; Show clamps them when it plans the events.
void LocalAdMediation::SetDefaultShow(AdKind kind, ShowScript script) { side(kind).defaultShow = std::move(script); }

void LocalAdMediation::QueueShow(AdKind kind, ShowScript script) { side(kind).shows.push_back(std::move(script)); }

// ---- Records ----

void LocalAdMediation::Record(std::string call) const {
  // Takes the mutex itself, and std::mutex is not recursive, so callers must record before they
  // lock.
  std::lock_guard lock(mutex_);
  calls_.push_back(std::move(call));
}

std::vector<std::string> LocalAdMediation::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

// A plain text prefix, not a whole word: "LoadInterstitial a" also counts a load of unit "ab", and
// an empty prefix counts every call.
int LocalAdMediation::CallCount(const std::string& prefix) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(
      std::count_if(calls_.begin(), calls_.end(), [&](const std::string& c) { return c.starts_with(prefix); }));
}

std::string LocalAdMediation::sdkKey() const {
  std::lock_guard lock(mutex_);
  return sdkKey_;
}

// ---- Initialisation ----

void LocalAdMediation::SetSdkKey(const std::string& key) {
  // Just the fact of the call is recorded; the key is read through sdkKey().
  Record("SetSdkKey");
  std::lock_guard lock(mutex_);
  sdkKey_ = key;
}

bool LocalAdMediation::IsInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

// Empty until the initialisation step has been applied, even when SetConfiguration was called long
// before.
std::optional<SdkConfiguration> LocalAdMediation::GetSdkConfiguration() const {
  std::lock_guard lock(mutex_);
  return reportedConfiguration_;
}

void LocalAdMediation::InitializeSdk() {
  Record("InitializeSdk");
  {
    std::lock_guard lock(mutex_);
    // Repeated calls are recorded but start nothing, so `sdkInitialized_` is raised at most once.
    if (initializing_ || initialized_) return;
    // Returns before `initializing_` is set, so a later call can still succeed once a key is
    // there.
    if (sdkKey_.empty()) {
      engine::Log::Warning("ad mediation: initialisation without an SDK key never completes");
      return;
    }
    initializing_ = true;
  }
  // `initializing_` stays true here, which keeps the service in the "still starting" state for
  // good.
  if (!initializes_) return;
  // Copied now, so a SetConfiguration made during the delay does not alter what this
  // initialisation reports.
  const SdkConfiguration configuration = configuration_;
  // The state changes in the apply part, so a listener of `sdkInitialized_` already sees
  // IsInitialized() as true and may start loading.
  Schedule(initDelay_, {[this, configuration] {
                          std::lock_guard lock(mutex_);
                          reportedConfiguration_ = configuration;
                          initialized_ = true;
                          initializing_ = false;
                        },
                        [this, configuration] { sdkInitialized_.Raise(configuration); }});
}

void LocalAdMediation::ShowConsentFlowForExistingUser(std::function<void(std::optional<ErrorInfo>)> done) {
  Record("ShowConsentFlowForExistingUser");
  // With no callback there is nothing to schedule, but the call has been recorded all the same.
  if (!done) return;
  // The callback belongs to the main thread: it runs in the apply part of the step.
  Schedule(0, {[done] { done(std::nullopt); }, nullptr});
}

void LocalAdMediation::SetHasUserConsent(bool consent) {
  Record(std::string("SetHasUserConsent ") + (consent ? "true" : "false"));
  AdMediation::SetHasUserConsent(consent);
}

// ---- Loads ----

void LocalAdMediation::Load(AdKind kind, const std::string& unit) {
  Record("Load" + Prefix(kind) + " " + unit);
  Side& sd = side(kind);
  // The `this->` is needed because the local variable hides the method of the same name. The steps
  // keep this pointer until they are raised.
  AdUnitEvents* events = &this->events(kind);
  {
    std::lock_guard lock(mutex_);
    std::optional<ErrorInfo> refusal;
    if (!initialized_)
      refusal = ErrorInfo{ErrorInfo::kNotInitialized, "the SDK is not initialised"};
    else if (unit.empty())
      refusal = ErrorInfo{ErrorInfo::kNoFill, "no ad unit"};
    // Refusals are queued with no delay and not raised inside the call, so a listener that loads
    // again on failure does not recurse into Load. Schedule does not take mutex_, so calling it
    // under the lock is fine.
    if (refusal) {
      ErrorInfo error = *refusal;
      Schedule(0, {nullptr, [events, unit, error] { events->loadFailed.Raise(unit, error); }});
      return;
    }
    UnitState& u = sd.units[unit];
    if (u.loading || u.ready) return;  // one load at a time; a ready ad stays until shown
    u.loading = true;
  }
  // Chosen after the checks above, so a refused or repeated load uses up no queued script. With
  // one queued script that does not fill, the first load fails and the next one follows the
  // default.
  LoadScript script = sd.defaultLoad;
  if (!sd.loads.empty()) {
    script = std::move(sd.loads.front());
    sd.loads.pop_front();
  }
  const bool fills = script.fills;
  const std::string network = script.network;
  // The unit's state is settled before the raise: a `loaded` listener can show the ad at once, and
  // a `loadFailed` listener can load again because `loading` is already false.
  Schedule(script.delay, {[this, &sd, unit, fills, network, kind] {
                            {
                              std::lock_guard lock(mutex_);
                              UnitState& u = sd.units[unit];
                              u.loading = false;
                              u.ready = fills;
                              u.network = network;
                            }
                            engine::Log::Info("ad mediation: " + AdKindName(kind) + " '" + unit + "' " +
                                              (fills ? "loaded from " + network : "not filled"));
                          },
                          [events, unit, fills, network] {
                            if (fills)
                              events->loaded.Raise(unit, AdInfo{network, unit, 0.0});
                            else
                              events->loadFailed.Raise(unit, ErrorInfo{ErrorInfo::kNoFill, "No Fill"});
                          }});
}

bool LocalAdMediation::IsReady(AdKind kind, const std::string& unit) const {
  Record("Is" + Prefix(kind) + "Ready " + unit);
  std::lock_guard lock(mutex_);
  const Side& sd = side(kind);
  // Looks up without inserting, so asking about a unit that was never loaded is simply false.
  auto it = sd.units.find(unit);
  return it != sd.units.end() && it->second.ready;
}

// ---- Shows ----

void LocalAdMediation::Show(AdKind kind, const std::string& unit) {
  Record("Show" + Prefix(kind) + " " + unit);
  Side& sd = side(kind);
  AdUnitEvents* events = &this->events(kind);
  std::string network;
  bool ready = false;
  {
    std::lock_guard lock(mutex_);
    auto it = sd.units.find(unit);
    // Checked and cleared under one lock, so one load serves one show. The ad is spent even if the
    // script then makes the display fail.
    if (it != sd.units.end() && it->second.ready) {
      ready = true;
      it->second.ready = false;  // used up by its show
      network = it->second.network;
    }
  }
  if (!ready) {
    // Nothing to show: the failure comes inside the call, as a display attempt's would.
    AdInfo info{"", unit, 0.0};
    Deliver({{nullptr, [events, unit, info] {
                events->displayFailed.Raise(unit, ErrorInfo{ErrorInfo::kNotReady, "the ad is not ready"}, info);
              }}});
    return;
  }
  // Taken only after the ready check, so a show refused as not ready leaves the queued scripts for
  // later ones.
  ShowScript script = sd.defaultShow;
  if (!sd.shows.empty()) {
    script = std::move(sd.shows.front());
    sd.shows.pop_front();
  }
  const AdInfo info{script.network.value_or(network), unit, script.revenue};
  const double shownAt = NonNegative(script.displayedDelay);

  // The show's events with their delays from the call, in the order they are raised.
  std::vector<std::pair<double, Step>> plan;
  if (!script.displays) {
    plan.push_back(
        {shownAt, {nullptr, [events, unit, info] {
                     events->displayFailed.Raise(unit, ErrorInfo{ErrorInfo::kDisplayFailed, "display failed"}, info);
                   }}});
  } else {
    plan.push_back(
        {shownAt,
         {[kind, unit] { engine::Log::Info("ad mediation: " + AdKindName(kind) + " '" + unit + "' on screen"); },
          [events, unit, info] { events->displayed.Raise(unit, info); }}});
    plan.push_back({shownAt, {nullptr, [events, unit, info] { events->revenuePaid.Raise(unit, info); }}});
    if (script.clicks)
      plan.push_back({shownAt, {nullptr, [events, unit, info] { events->clicked.Raise(unit, info); }}});
    const bool rewarded = kind == AdKind::Rewarded && script.reward;
    // Both times count from the moment of display. With displayedDelay 0.1, closeAfter 5 and
    // rewardAfter 6, the ad closes at 5.1 s and the reward follows at 6.1 s.
    const double rewardAt = shownAt + NonNegative(script.rewardAfter);
    const bool closesByItself = script.hiddenAfter.has_value();
    const double hiddenAt = shownAt + (closesByItself ? NonNegative(*script.hiddenAfter) : 0.0);
    // Built in every case, with an empty reward as filler; it enters the plan only when `rewarded`
    // holds.
    Step reward{nullptr, [events, unit, info, r = script.reward.value_or(AdReward{})] {
                  events->receivedReward.Raise(unit, r, info);
                }};
    Step hidden{[kind, unit] { engine::Log::Info("ad mediation: " + AdKindName(kind) + " '" + unit + "' closed"); },
                [events, unit, info] { events->hidden.Raise(unit, info); }};
    // An ad that waits for Hide has no closing time, and `hiddenAt` is then merely `shownAt`, so
    // the comparison must be skipped for it.
    const bool rewardFirst = !closesByItself || rewardAt <= hiddenAt;
    if (rewarded && rewardFirst) plan.push_back({rewardAt, std::move(reward)});
    if (closesByItself) {
      plan.push_back({hiddenAt, std::move(hidden)});
    } else {
      // Waits for Hide(kind) once it is on screen.
      plan.push_back({shownAt,
                      {[this, &sd, unit, info] {
                         // A state change with no event. The ad joins the list only once it is on
                         // screen, so a Hide before that returns false.
                         std::lock_guard lock(mutex_);
                         sd.awaitingHide.emplace_back(unit, info);
                       },
                       nullptr}});
    }
    // NOLINTNEXTLINE(bugprone-use-after-move): exclusive with the push before the close
    if (rewarded && !rewardFirst) plan.push_back({rewardAt, std::move(reward)});
  }
  // Steps due at once go out as one batch inside the call. With displayedDelay 0 and closeAfter 3,
  // displayed and revenue paid are delivered here, and hidden is queued for 3 s later.
  std::vector<Step> now;
  for (auto& [delay, step] : plan) {
    if (delay <= 0)
      now.push_back(std::move(step));
    else
      Schedule(delay, std::move(step));
  }
  if (!now.empty()) Deliver(std::move(now));
}

bool LocalAdMediation::Hide(AdKind kind) {
  Side& sd = side(kind);
  std::pair<std::string, AdInfo> shown;
  {
    std::lock_guard lock(mutex_);
    if (sd.awaitingHide.empty()) return false;
    shown = std::move(sd.awaitingHide.front());
    sd.awaitingHide.pop_front();
  }
  AdUnitEvents* events = &this->events(kind);
  // Delivered after the lock is released, because on the main thread the listeners run inside this
  // call and may use methods that lock.
  Deliver({{nullptr, [events, unit = shown.first, info = shown.second] { events->hidden.Raise(unit, info); }}});
  return true;
}

// ---- Delivery ----

double LocalAdMediation::Now() const { return engine_ ? engine_->time().realtimeSinceStartup : 0.0; }

// Delays become absolute engine times. The frame hook is added with the first step and kept until
// destruction; with no engine there is no hook to pump the queue.
void LocalAdMediation::Schedule(double delay, Step step) {
  pending_.Push(Now() + NonNegative(delay), std::move(step));
  if (engine_ && !hook_) hook_ = engine_->AddFrameHook(engine::FramePhase::FrameStart, [this] { Pump(); });
}

void LocalAdMediation::Pump() {
  if (pending_.empty()) return;
  // Due steps leave the queue before any is delivered, so steps that listeners schedule meanwhile
  // wait for a later pump.
  std::vector<Step> batch = pending_.TakeDue(Now());
  if (!batch.empty()) Deliver(std::move(batch));
}

// Applies every step of the batch before raising the first event: when two loads finish in the
// same frame, both units are ready by the time the first `loaded` is heard.
void LocalAdMediation::Deliver(std::vector<Step> batch) {
  std::vector<std::function<void()>> raises;
  for (auto& step : batch) {
    if (step.apply) step.apply();
    if (step.raise) raises.push_back(std::move(step.raise));
  }
  // A batch of pure state changes starts no thread.
  if (raises.empty()) return;
  auto run = [this, raises = std::move(raises)] {
    const bool offMain = std::this_thread::get_id() != mainThread_;
    for (const auto& raise : raises) {
      raise();
      // Counted once the listeners have returned; the counters are atomic because this may run on
      // the worker while the main thread reads them.
      ++raised_;
      if (offMain) ++raisedOffMain_;
    }
  };
  if (thread_ == EventThread::Main) {
    run();
    return;
  }
  // One event thread at a time, so events keep their order.
  if (worker_.joinable()) worker_.join();
  // The join above is also required by std::thread: assigning to one that is still joinable ends
  // the program.
  worker_ = std::thread(std::move(run));
  if (joinInFrame_) worker_.join();
}

// Waits just for the batch already handed to the worker; steps still in the queue are not waited
// for.
void LocalAdMediation::WaitForEvents() {
  if (worker_.joinable()) worker_.join();
}

}  // namespace services
