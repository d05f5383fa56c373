/*
 * Fetches the service's answer at once but delivers it later. Request applies the timeout to the
 * reported delay, then starts Deliver, which waits and calls one callback. Each request has its
 * own coroutine, so a later one with a shorter delay can be answered first.
 */
#include "services/nativeads/NativeAdClient.h"

#include <utility>

#include "engine/core/Reflect.h"
#include "services/nativeads/NativeAdService.h"

namespace services {

void NativeAdClient::Request(Succeeded succeeded, Failed failed) {
  ++requests_;
  NativeAdService::Answer answer = NativeAdService::Current().Request(parameters_);
  // With a timeout of 3 and a delay of 5, the request fails after 3 seconds; a delay of exactly 3
  // still succeeds.
  if (timeout_ > 0 && answer.delay > timeout_) {
    answer.delay = timeout_;
    answer.filled = false;
    answer.failure = "Request timeout";
  }
  StartCoroutine(Deliver(answer.delay, answer.filled, std::move(answer.ad), std::move(answer.failure),
                         std::move(succeeded), std::move(failed)));
}

// Parameters are taken by value because the coroutine runs on after Request has returned.
engine::Routine NativeAdClient::Deliver(double delay, bool filled, NativeAdModel ad, std::string failure,
                                        Succeeded succeeded, Failed failed) {
  // Never inside the request call: at least the next frame.
  if (delay > 0)
    co_await engine::WaitForSecondsRealtime(delay);
  else
    co_await engine::NextFrame{};
  if (filled) {
    if (succeeded) succeeded(ad);
  } else if (failed) {
    failed(failure);
  }
}

KIVRA_REGISTER_COMPONENT(NativeAdClient, engine::Behaviour) {
  type.Method("requestCount", &NativeAdClient::requestCount);
}

}  // namespace services
