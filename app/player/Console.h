#pragma once
// The player's standard output: every log line as "<app time> <level letter> <message>"
// ("0.017 I Loaded scene 'startup' (build index 0)") in the order written, with the script's
// own output lines among them. It keeps the messages for until-log and expect-log.

#include <cstddef>
#include <iosfwd>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct LogEntry;
}

namespace kivra {

class Console {
 public:
  // Listens to the log from now until destroyed.
  explicit Console(std::ostream& out);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // A line of the player's own output.
  void Line(std::string_view text);
  void Flush();

  // True when a message written since the console began contains the text. `scanned` counts
  // the messages already looked at, so that waiting on a line reads each message once.
  bool FindLog(std::string_view text, size_t& scanned) const;
  bool SawLog(std::string_view text) const;

  // How a log line is printed.
  static std::string Format(const engine::LogEntry& entry);

 private:
  void OnLog(const engine::LogEntry& entry);

  std::ostream& out_;
  mutable std::mutex mutex_;
  std::vector<std::string> messages_;
  int token_ = 0;
};

}  // namespace kivra
