/*
 * Passes StepUntil a condition that tests done() first and, if it is unmet while requests are
 * active, waits on the transport for up to 5 ms.
 */
#include "support/NetworkSteps.h"

#include <chrono>

#include "engine/web/WebTransport.h"

namespace kivra::test {

bool StepUntilWithNetwork(EngineHarness& h, const std::function<bool()>& done, int maxFrames) {
  return h.StepUntil(
      [&] {
        if (done()) return true;
        auto& transport = engine::WebTransport::Current();
        if (transport.activeRequests() > 0)
          transport.WaitForActivity(std::chrono::steady_clock::now() + std::chrono::milliseconds(5));
        return false;
      },
      maxFrames);
}

}  // namespace kivra::test
