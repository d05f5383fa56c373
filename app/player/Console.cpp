/*
 * Merges log entries and the player's own lines into one stream and remembers the log messages for
 * searching. One mutex guards both the stream and the stored messages, so lines stay whole when
 * several threads log.
 */
#include "player/Console.h"

#include <cstdio>
#include <ostream>

#include "engine/log/Log.h"

namespace kivra {

Console::Console(std::ostream& out) : out_(out) {
  token_ = engine::Log::AddListener([this](const engine::LogEntry& e) { OnLog(e); });
}

Console::~Console() {
  // The listener captured this, so it has to be unregistered before the members go away.
  engine::Log::RemoveListener(token_);
  Flush();
}

std::string Console::Format(const engine::LogEntry& entry) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%.3f", entry.time);
  std::string line = stamp;
  line += ' ';
  line += engine::LogLevelLetter(entry.level);
  line += ' ';
  line += entry.message;
  return line;
}

void Console::OnLog(const engine::LogEntry& entry) {
  // Formatting uses no shared state and is done before taking the lock.
  std::string line = Format(entry);
  std::lock_guard lock(mutex_);
  messages_.push_back(entry.message);
  out_ << line << '\n';
  out_.flush();
}

void Console::Line(std::string_view text) {
  std::lock_guard lock(mutex_);
  out_ << text << '\n';
  out_.flush();
}

void Console::Flush() {
  std::lock_guard lock(mutex_);
  out_.flush();
}

bool Console::FindLog(std::string_view text, size_t& scanned) const {
  std::lock_guard lock(mutex_);
  // On a match, scanned stays at the matching message, so the same call again finds it again.
  // Without one it ends at the message count, and the next call looks only at newer messages.
  for (; scanned < messages_.size(); ++scanned)
    if (messages_[scanned].find(text) != std::string::npos) return true;
  return false;
}

bool Console::SawLog(std::string_view text) const {
  size_t scanned = 0;
  return FindLog(text, scanned);
}

}  // namespace kivra
