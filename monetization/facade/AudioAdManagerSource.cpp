/*
 * Keeps the registered function in a LinkedFunction keyed by this class and calls it afresh for
 * each Manager request, so no manager pointer is stored here.
 */
#include "monetization/facade/AudioAdManagerSource.h"

#include "engine/util/LinkedFunction.h"

namespace ZT::Ads::API {

namespace {
using Registered = engine::LinkedFunction<AudioAdManagerSource, AudioAdManagerSource::Function>;
}  // namespace

AudioAdManagerSource::Function AudioAdManagerSource::Register(Function source) { return Registered::Register(source); }

IAudioAdManager* AudioAdManagerSource::Manager() {
  Function fn = Registered::Get();
  return fn ? fn() : nullptr;
}

}  // namespace ZT::Ads::API
