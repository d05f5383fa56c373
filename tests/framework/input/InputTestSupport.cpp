/*
 * Writes the changed profile before launching so that start-up can read it, then steps one frame
 * past init and asserts that the input manager exists; failed start-up prints the log.
 */
#include "InputTestSupport.h"

#include "framework/core/ZtApi.h"
#include "framework/input/ControlInput.h"

namespace kivra::test {

void InputTest::LaunchInput(const engine::Json& profile) {
  overlay.WriteProfile("Kivra_GooglePlay", profile);
  LaunchWith({{"actionReady", "Nothing"}});
  ASSERT_TRUE(StepUntilInitDone()) << LogText();
  h.Step();
  ASSERT_NE(input(), nullptr);
}

Zentor::ControlInput* InputTest::input() { return Zentor::ZtApi::Input(); }

std::string InputTest::LogText() {
  std::string out;
  for (const auto& m : h.log().Messages()) out += m + "\n";
  return out;
}

}  // namespace kivra::test
