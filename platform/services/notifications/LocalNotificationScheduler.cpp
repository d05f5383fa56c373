/*
 * Keeps scheduled notifications in memory and mirrors them to a JSON store, which the constructor
 * loads once and each change rewrites whole. Delivery is only a comparison of due time with the
 * device clock: Pending filters by it, while Schedule and CancelAll erase what has passed. Without
 * a running engine the clock reads 0, the file path stays empty and no outbox record is made, so
 * everything lives in memory.
 */
#include "services/notifications/LocalNotificationScheduler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/storage/CorruptFile.h"
#include "engine/util/JsonReader.h"
#include "services/outbox/Outbox.h"

namespace services {

namespace {
// Longer delays are held at this (about 68 years), far beyond any reminder.
constexpr double kMaxDelaySeconds = 2147483647.0;
}  // namespace

LocalNotificationScheduler::LocalNotificationScheduler() : engine_(engine::Engine::CurrentOrNull()) {
  if (engine_) file_ = engine_->dataDir() / kStoreFile;
  Load();
}

// Moving the unique_ptr does not move the scheduler itself, so the reference taken before Install
// still names the installed object.
LocalNotificationScheduler& LocalNotificationScheduler::Current() {
  if (auto* local = dynamic_cast<LocalNotificationScheduler*>(&NotificationScheduler::Current())) return *local;
  auto fresh = std::make_unique<LocalNotificationScheduler>();
  LocalNotificationScheduler& ref = *fresh;
  NotificationScheduler::Install(std::move(fresh));
  return ref;
}

int64_t LocalNotificationScheduler::Now() const { return engine_ ? engine_->DeviceUtcMillis() : 0; }

void LocalNotificationScheduler::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  if (engine_) Outbox::Current().Record("notification.init");
}

int LocalNotificationScheduler::Schedule(const NotificationRequest& request) {
  // A NaN fails every ordered comparison, so the negated test refuses it along with negative
  // delays; 0 is accepted.
  if (!(request.delaySeconds >= 0) || std::isnan(request.delaySeconds)) {
    engine::Log::Warning("[notifications] refused a notification with a delay that is negative or not a number");
    return -1;
  }
  DropDelivered();
  ScheduledNotification n;
  n.id = nextId_;
  // Wraps to 1 instead of overflowing, which keeps ids positive and distinct from the -1 of a
  // refusal.
  nextId_ = nextId_ == INT32_MAX ? 1 : nextId_ + 1;
  n.request = request;
  // The cap also catches infinity and keeps the milliseconds (about 2.1e12) well inside 64 bits. A
  // delay of 1.5 s at clock 10000 is due at 11500.
  const double delay = std::min(request.delaySeconds, kMaxDelaySeconds);
  n.dueUtcMillis = Now() + static_cast<int64_t>(std::llround(delay * 1000.0));
  scheduled_.push_back(n);
  Save();
  if (engine_) Outbox::Current().Record("notification.schedule", n.ToJson());
  return n.id;
}

// The store is rewritten only if a record was removed, but the outbox gets the call even for an
// unknown id.
void LocalNotificationScheduler::Cancel(int id) {
  const size_t before = scheduled_.size();
  std::erase_if(scheduled_, [id](const ScheduledNotification& n) { return n.id == id; });
  if (scheduled_.size() != before) Save();
  if (engine_) Outbox::Current().Record("notification.cancel", {{"id", id}});
}

void LocalNotificationScheduler::CancelAll() {
  // Dropping delivered ones first makes the recorded count cover only notifications that were
  // still pending.
  DropDelivered();
  const size_t count = scheduled_.size();
  scheduled_.clear();
  Save();
  if (engine_) Outbox::Current().Record("notification.cancelAll", {{"pending", count}});
}

// Being const, this skips delivered records rather than erasing them; one due exactly now is left
// out, matching DropDelivered.
std::vector<ScheduledNotification> LocalNotificationScheduler::Pending() const {
  std::vector<ScheduledNotification> out;
  const int64_t now = Now();
  for (const auto& n : scheduled_)
    if (n.dueUtcMillis > now) out.push_back(n);
  return out;
}

void LocalNotificationScheduler::DropDelivered() {
  const int64_t now = Now();
  std::erase_if(scheduled_, [now](const ScheduledNotification& n) { return n.dueUtcMillis <= now; });
}

// Everything is parsed into locals and committed only when the whole file is valid, so one bad
// record rejects all of it and the members keep their defaults.
void LocalNotificationScheduler::Load() {
  if (file_.empty()) return;
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  engine::Json doc = engine::JsonReader::Parse(buffer.str()).value_or(engine::Json());
  bool ok = doc.is_object();
  int nextId = 1;
  std::vector<ScheduledNotification> scheduled;
  if (ok) {
    auto next = doc.find("nextId");
    auto list = doc.find("scheduled");
    ok = next != doc.end() && next->is_number_integer() && list != doc.end() && list->is_array();
    if (ok) {
      const int64_t raw = next->get<int64_t>();
      ok = raw >= 1 && raw <= INT32_MAX;
      nextId = static_cast<int>(raw);
    }
    if (ok)
      for (const auto& item : *list) {
        ScheduledNotification n;
        if (!ScheduledNotification::FromJson(item, n)) {
          ok = false;
          break;
        }
        scheduled.push_back(std::move(n));
      }
  }
  if (!ok) {
    std::string error;
    // Moved away before a later Save can replace the damaged content.
    auto moved = engine::MoveAsideCorrupt(file_, {}, error);
    engine::Log::Warning("[notifications] the store file " + file_.string() + " is damaged; " +
                         (moved ? "moved it to " + moved->string() : "could not move it aside: " + error) +
                         "; starting with no scheduled notifications");
    return;
  }
  nextId_ = nextId;
  scheduled_ = std::move(scheduled);
  // Keeps new ids clear of stored ones when the counter lags: with nextId 3 and a stored id 7, the
  // next id becomes 8.
  for (const auto& n : scheduled_)
    if (n.id >= nextId_) nextId_ = n.id == INT32_MAX ? 1 : n.id + 1;
}

void LocalNotificationScheduler::Save() {
  if (file_.empty()) return;
  engine::Json list = engine::Json::array();
  for (const auto& n : scheduled_) list.push_back(n.ToJson());
  const engine::Json doc = {{"nextId", nextId_}, {"scheduled", std::move(list)}};
  // The replace handler substitutes invalid UTF-8 in titles or texts, where the default handler
  // would throw.
  const std::string text = doc.dump(2, ' ', false, engine::Json::error_handler_t::replace);
  // Written to a sibling file and then renamed over the store, so a failed write leaves the
  // previous store as it was. The inner scope closes the stream before the rename.
  std::filesystem::path tmp = file_;
  tmp += ".tmp";
  std::error_code ec;
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      engine::Log::Warning("[notifications] could not write " + tmp.string());
      return;
    }
  }
  std::filesystem::rename(tmp, file_, ec);
  if (ec) engine::Log::Warning("[notifications] could not replace " + file_.string() + ": " + ec.message());
}

}  // namespace services
