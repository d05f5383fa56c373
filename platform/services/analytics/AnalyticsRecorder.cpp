/*
 * Passes each record through an optional rule check, then to the file if there is one, then into
 * memory, with one mutex guarding the flag and the list.
 */
#include "services/analytics/AnalyticsRecorder.h"

#include "engine/log/Log.h"
#include "services/analytics/AnalyticsNameRules.h"

namespace services {

AnalyticsRecorder::AnalyticsRecorder(std::filesystem::path file) {
  if (!file.empty()) file_ = std::make_unique<JsonLinesFile>(std::move(file));
}

void AnalyticsRecorder::SetValidation(bool on) {
  std::lock_guard lock(mutex_);
  validate_ = on;
}

bool AnalyticsRecorder::validation() const {
  std::lock_guard lock(mutex_);
  return validate_;
}

void AnalyticsRecorder::Add(AnalyticsRecord record) {
  bool validate;
  {
    std::lock_guard lock(mutex_);
    // Copied so the lock is not held while checking and writing; a switch made meanwhile counts
    // from the next call.
    validate = validate_;
  }
  if (validate) {
    record.problem = record.isEvent() ? AnalyticsNameRules::CheckEvent(record.name, record.parameters)
                                      : AnalyticsNameRules::CheckUserProperty(record.name, record.value);
    if (!record.problem.empty()) engine::Log::Warning("[analytics] the service would reject this: " + record.problem);
  }
  if (file_) file_->Append(record.ToJson());
  std::lock_guard lock(mutex_);
  records_.push_back(std::move(record));
}

std::vector<AnalyticsRecord> AnalyticsRecorder::records() const {
  std::lock_guard lock(mutex_);
  // A copy, so the caller can walk it while other threads add.
  return records_;
}

void AnalyticsRecorder::Clear() {
  std::lock_guard lock(mutex_);
  // The lines already in the file stay.
  records_.clear();
}

}  // namespace services
