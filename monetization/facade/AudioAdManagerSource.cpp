#include "monetization/facade/AudioAdManagerSource.h"

#include <atomic>

namespace ZT::Ads::API {

namespace {
std::atomic<AudioAdManagerSource::Function>& Registered() {
  static std::atomic<AudioAdManagerSource::Function> fn{nullptr};
  return fn;
}
}  // namespace

AudioAdManagerSource::Function AudioAdManagerSource::Register(Function source) { return Registered().exchange(source); }

IAudioAdManager* AudioAdManagerSource::Manager() {
  Function fn = Registered().load();
  return fn ? fn() : nullptr;
}

}  // namespace ZT::Ads::API
