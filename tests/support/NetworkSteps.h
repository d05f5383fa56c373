#pragma once
// Stepping an engine whose requests go to a real server on this machine: frames are virtual
// and fast while the server answers in wall-clock time, so between frames the running
// transport idles on its sockets (a few milliseconds at most) while requests are open.

#include <functional>

#include "support/EngineHarness.h"

namespace kivra::test {

bool StepUntilWithNetwork(EngineHarness& h, const std::function<bool()>& done, int maxFrames);

}  // namespace kivra::test
