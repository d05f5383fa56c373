/*
 * Answers dependency checks from threads that the frame loop releases, and turns events and user
 * properties into timed records for the recorder. CheckAndFixDependencies copies the current
 * settings into a Check, starts its thread and queues it in pending_; Pump, run at frame start,
 * releases the due ones and moves them to released_. A Check's mutex guards its three flags, while
 * the two lists and the settings have no lock and belong to the thread that runs the frames. The
 * destructor ends and joins the threads that are left.
 */
#include "services/analytics/LocalAnalyticsPlatform.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace services {

namespace {
const char* const kSection = "services file, section 'analytics'";
}

namespace {
std::filesystem::path RecordFile(engine::Engine* engine) {
  return engine ? engine->dataDir() / LocalAnalyticsPlatform::kRecordFile : std::filesystem::path();
}
double Now(engine::Engine* engine) { return engine ? engine->time().realtimeSinceStartup : 0.0; }
}  // namespace

// engine_ is declared before recorder_, so it is already set when RecordFile reads it.
LocalAnalyticsPlatform::LocalAnalyticsPlatform()
    : engine_(engine::Engine::CurrentOrNull()), recorder_(RecordFile(engine_)) {}

LocalAnalyticsPlatform::~LocalAnalyticsPlatform() {
  if (engine_ && hook_) engine_->RemoveFrameHook(hook_);
  // A check that was never released would wait for good, so it is cancelled first; the joins below
  // would otherwise hang. Its handler is not called.
  for (auto& c : pending_) {
    {
      std::lock_guard lock(c->mutex);
      c->cancelled = true;
    }
    c->cv.notify_all();
  }
  for (auto* list : {&pending_, &released_})
    for (auto& c : *list)
      if (c->thread.joinable()) c->thread.join();
}

LocalAnalyticsPlatform& LocalAnalyticsPlatform::Current() {
  if (auto* local = dynamic_cast<LocalAnalyticsPlatform*>(&AnalyticsPlatform::Current())) return *local;
  auto fresh = std::make_unique<LocalAnalyticsPlatform>();
  LocalAnalyticsPlatform& ref = *fresh;
  AnalyticsPlatform::Install(std::move(fresh));
  return ref;
}

void LocalAnalyticsPlatform::Configure(const engine::Json& section) {
  if (!section.is_object()) {
    engine::Log::Warning(std::string(kSection) + " must be an object");
    return;
  }
  if (auto it = section.find("dependencies"); it != section.end()) {
    auto status = it->is_string() ? ParseDependencyStatus(it->get<std::string>()) : std::nullopt;
    if (status)
      status_ = *status;
    else
      engine::Log::Warning(std::string(kSection) + ": 'dependencies' must name a status, e.g. \"Available\"");
  }
  if (auto it = section.find("delay"); it != section.end()) {
    if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0)
      delay_ = it->get<double>();
    else
      engine::Log::Warning(std::string(kSection) + ": 'delay' must be a number of seconds, 0 or more");
  }
  if (auto it = section.find("answers"); it != section.end()) {
    if (it->is_boolean())
      answers_ = it->get<bool>();
    else
      engine::Log::Warning(std::string(kSection) + ": 'answers' must be true or false");
  }
  if (auto it = section.find("validate"); it != section.end()) {
    if (it->is_boolean())
      recorder_.SetValidation(it->get<bool>());
    else
      engine::Log::Warning(std::string(kSection) + ": 'validate' must be true or false");
  }
}

void LocalAnalyticsPlatform::LogEvent(const std::string& name) { LogEvent(name, {}); }

void LocalAnalyticsPlatform::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  AnalyticsRecord r;
  r.kind = AnalyticsRecord::Kind::Event;
  r.name = name;
  r.parameters = parameters;
  r.time = Now(engine_);
  recorder_.Add(std::move(r));
}

void LocalAnalyticsPlatform::SetUserProperty(const std::string& name, const std::string& value) {
  AnalyticsRecord r;
  r.kind = AnalyticsRecord::Kind::UserProperty;
  r.name = name;
  r.value = value;
  r.time = Now(engine_);
  recorder_.Add(std::move(r));
}

std::vector<AnalyticsRecord> LocalAnalyticsPlatform::Events(const std::string& name) const {
  std::vector<AnalyticsRecord> out;
  // records() returns a copy, so moving out of it leaves the recorder's own list whole.
  for (auto& r : recorder_.records())
    if (r.isEvent() && r.name == name) out.push_back(std::move(r));
  return out;
}

std::string LocalAnalyticsPlatform::UserProperty(const std::string& name, bool* found) const {
  std::string value;
  bool any = false;
  for (const auto& r : recorder_.records())
    if (!r.isEvent() && r.name == name) {
      value = r.value;
      any = true;
    }
  if (found) *found = any;
  return value;
}

void LocalAnalyticsPlatform::SetDelay(double seconds) {
  delay_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
}

int LocalAnalyticsPlatform::answerCount() const {
  int n = 0;
  for (const auto& c : released_) {
    std::lock_guard lock(c->mutex);
    if (c->delivered) ++n;
  }
  return n;
}

void LocalAnalyticsPlatform::CheckAndFixDependencies(Answer answer) {
  ++checks_;
  auto check = std::make_shared<Check>();
  // The fields are filled before the thread starts, because Run reads status and answer without
  // the lock. Later changes to the settings do not reach this check.
  check->status = status_;
  check->answer = std::move(answer);
  check->answers = answers_;
  check->dueAt = (engine_ ? engine_->time().realtimeSinceStartup : 0.0) + delay_;
  check->thread = std::thread(&LocalAnalyticsPlatform::Run, check);
  pending_.push_back(check);
  // One hook serves all checks and stays until the destructor; without an engine there is none,
  // and no check is released.
  if (engine_ && !hook_) hook_ = engine_->AddFrameHook(engine::FramePhase::FrameStart, [this] { Pump(); });
}

void LocalAnalyticsPlatform::Run(std::shared_ptr<Check> check) {
  std::unique_lock lock(check->mutex);
  // The flags are tested as well as the signal, so a release that comes before this thread waits
  // is not lost.
  check->cv.wait(lock, [&] { return check->released || check->cancelled; });
  if (check->cancelled) return;
  // Unlocked for the handler, so answerCount() does not have to wait for it to finish.
  lock.unlock();
  if (check->answer) check->answer(check->status);
  lock.lock();
  check->delivered = true;
  check->cv.notify_all();
}

void LocalAnalyticsPlatform::Pump() {
  if (pending_.empty()) return;
  const double now = engine_->time().realtimeSinceStartup;
  for (auto it = pending_.begin(); it != pending_.end();) {
    auto c = *it;
    // The 1e-9 absorbs rounding: 0.1 plus a delay of 0.2 gives 0.30000000000000004, and a clock of
    // 0.3 still counts as due.
    if (!c->answers || now + 1e-9 < c->dueAt) {
      ++it;
      continue;
    }
    {
      std::lock_guard lock(c->mutex);
      c->released = true;
    }
    c->cv.notify_all();
    // The frame stands still here until the handler returns, so a handler that waits for the main
    // thread would block both.
    if (answerInFrame_) c->thread.join();
    released_.push_back(c);
    it = pending_.erase(it);
  }
}

bool LocalAnalyticsPlatform::WaitForAnswer() {
  bool any = false;
  for (auto& c : released_) {
    // Threads already joined by Pump are no longer joinable, and joining one twice would throw.
    if (c->thread.joinable()) c->thread.join();
    any = true;
  }
  return any;
}

}  // namespace services
