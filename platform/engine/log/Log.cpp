/*
 * Passes each log message to the registered listeners, on the writing thread and under one lock
 * shared by the whole process. LogCapture is such a listener: it stores entries from its
 * construction to its destruction and answers queries about them under a mutex of its own.
 */
#include "engine/log/Log.h"

#include <atomic>
#include <utility>

namespace engine {

namespace {

struct LogState {
  // Recursive because listeners run while it is held: one that logs or removes itself locks it
  // again on the same thread.
  std::recursive_mutex mutex;
  std::vector<std::pair<int, Log::Listener>> listeners;
  int nextToken = 1;
  std::function<double()> timeSource;
};

LogState& State() {
  // Built on the first call, so logging also works while other static objects are being
  // constructed.
  static LogState state;
  return state;
}

}  // namespace

char LogLevelLetter(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return 'I';
    case LogLevel::Warning: return 'W';
    case LogLevel::Error: return 'E';
  }
  // Reached only by a value cast to LogLevel that matches no enumerator.
  return '?';
}

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  LogEntry entry;
  // Entries carry time 0 until a time source is set. The source runs under the lock too.
  entry.time = s.timeSource ? s.timeSource() : 0.0;
  entry.level = level;
  entry.message = std::string(message);
  // A copy, so that a listener may remove itself while it runs.
  auto listeners = s.listeners;
  // Changes made by a listener count from the next write: one added now misses this entry, and one
  // removed by an earlier listener still gets it.
  for (auto& [token, listener] : listeners) listener(entry);
}

int Log::AddListener(Listener listener) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Tokens count up and are not reused, so removing with an old token cannot hit a newer listener.
  int token = s.nextToken++;
  s.listeners.emplace_back(token, std::move(listener));
  return token;
}

void Log::RemoveListener(int token) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.listeners, [token](const auto& p) { return p.first == token; });
}

void Log::SetTimeSource(std::function<double()> source) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.timeSource = std::move(source);
}

LogCapture::LogCapture() {
  // The listener holds this object's address, so the object must stay in place until its
  // destructor removes the listener.
  token_ = Log::AddListener([this](const LogEntry& e) {
    std::lock_guard lock(mutex_);
    entries_.push_back(e);
  });
}

// Removal waits for the log's lock, so a write in progress on another thread finishes before the
// members are destroyed.
LogCapture::~LogCapture() { Log::RemoveListener(token_); }

std::vector<LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<std::string> LogCapture::Messages() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.push_back(e.message);
  return out;
}

// Takes no lock itself, as Count does.
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (const auto& e : entries_)
    if (e.level == level && e.message.find(text) != std::string::npos) return true;
  return false;
}

// Counts entries, not occurrences: a message with the text twice adds 1. An empty text matches
// every entry.
int LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& e : entries_)
    if (e.message.find(text) != std::string::npos) ++n;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace engine
