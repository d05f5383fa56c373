#pragma once
// The engine's log: three levels, thread-safe, with listeners (the player's console,
// test captures, app components that watch every message).

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The letter the player prints for a level: I, W or E.
char LogLevelLetter(LogLevel level);

struct LogEntry {
  double time = 0.0;  // app time in seconds when the line was written
  LogLevel level = LogLevel::Info;
  std::string message;
};

class Log {
 public:
  using Listener = std::function<void(const LogEntry&)>;

  static void Write(LogLevel level, std::string_view message);
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }

  // Listeners are called on the thread that writes, under the log's lock; they must not log.
  static int AddListener(Listener listener);
  static void RemoveListener(int token);

  // The clock the log stamps lines with (the running engine's app time). Thread-safe.
  static void SetTimeSource(std::function<double()> source);
};

// The engine's familiar facade over the log.
struct Debug {
  static void Log(std::string_view message) { engine::Log::Info(message); }
  static void LogWarning(std::string_view message) { engine::Log::Warning(message); }
  static void LogError(std::string_view message) { engine::Log::Error(message); }
};

// Keeps every line written while it lives; what tests read.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogEntry> Entries() const;
  std::vector<std::string> Messages() const;
  // True when some line contains the text.
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  // How many lines contain the text.
  int Count(std::string_view text) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
  int token_ = 0;
};

}  // namespace engine
