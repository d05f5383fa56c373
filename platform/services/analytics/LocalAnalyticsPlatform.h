#pragma once
// The analytics platform on this machine. Its dependency check answers from a real thread
// of its own, after a delay in the engine's real time; status, delay, whether it answers at
// all and whether what it receives is checked against the hosted service's rules come from
// the services file or are set by tests:
//
//   "analytics": {"dependencies": "Available" | "UnavailableMissing" | ..., "delay": 0.2,
//                 "answers": true, "validate": false}
//
// Events and user properties are accepted at any time and recorded in order: in memory
// (records()) and as one JSON line each in "analytics.jsonl" in the data folder.
//
// Each check starts a thread that waits until the engine's clock reaches the answer's time,
// then calls the answer handler on that thread. By default the frame in which the answer is
// due waits for that thread to finish, so the answer lands in a known frame; with
// SetAnswerInFrame(false) the thread answers on its own and WaitForAnswer() joins it.

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Json.h"
#include "services/analytics/AnalyticsPlatform.h"
#include "services/analytics/AnalyticsRecorder.h"

namespace engine {
class Engine;
}

namespace services {

class LocalAnalyticsPlatform : public AnalyticsPlatform {
 public:
  LocalAnalyticsPlatform();
  ~LocalAnalyticsPlatform() override;
  LocalAnalyticsPlatform(const LocalAnalyticsPlatform&) = delete;
  LocalAnalyticsPlatform& operator=(const LocalAnalyticsPlatform&) = delete;

  // Takes the settings of an "analytics" section; entries of the wrong kind are logged and skipped.
  void Configure(const engine::Json& section);

  void SetStatus(DependencyStatus status) { status_ = status; }
  void SetDelay(double seconds);
  // False: checks never answer.
  void SetAnswers(bool answers) { answers_ = answers; }
  void SetAnswerInFrame(bool inFrame) { answerInFrame_ = inFrame; }

  // Checks what is received against the hosted service's rules (flagging, never dropping).
  void SetValidation(bool on) { recorder_.SetValidation(on); }

  // Every event and user property received, in order.
  std::vector<AnalyticsRecord> records() const { return recorder_.records(); }
  std::vector<AnalyticsRecord> Events(const std::string& name) const;
  // The latest value set for the user property, or "" with `found` false.
  std::string UserProperty(const std::string& name, bool* found = nullptr) const;
  void ClearRecords() { recorder_.Clear(); }
  std::filesystem::path recordFile() const { return recorder_.path(); }

  static constexpr const char* kRecordFile = "analytics.jsonl";

  // Waits until every check whose answer is due has answered. False at once when no answer is
  // due yet (it would never come while the caller blocks the frame).
  bool WaitForAnswer();

  DependencyStatus status() const { return status_; }
  double delay() const { return delay_; }
  int checkCount() const { return checks_; }
  int answerCount() const;
  bool defaultAppCreated() const { return defaultApp_.load(); }

  // The running engine's local platform; installs a fresh one when another kind is installed.
  static LocalAnalyticsPlatform& Current();

  void CheckAndFixDependencies(Answer answer) override;
  // May be called from the answering thread.
  void CreateDefaultApp() override { defaultApp_ = true; }

  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;

 private:
  struct Check {
    std::mutex mutex;
    std::condition_variable cv;
    bool released = false;
    bool cancelled = false;
    bool delivered = false;
    DependencyStatus status = DependencyStatus::Available;
    Answer answer;
    double dueAt = 0;
    bool answers = true;
    std::thread thread;
  };
  static void Run(std::shared_ptr<Check> check);
  void Pump();

  engine::Engine* engine_ = nullptr;
  int hook_ = 0;
  DependencyStatus status_ = DependencyStatus::Available;
  double delay_ = 0.2;
  bool answers_ = true;
  bool answerInFrame_ = true;
  std::atomic<bool> defaultApp_{false};
  int checks_ = 0;
  std::vector<std::shared_ptr<Check>> pending_;
  std::vector<std::shared_ptr<Check>> released_;
  AnalyticsRecorder recorder_;
};

}  // namespace services
