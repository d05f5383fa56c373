#pragma once
// Shared set-up of the input tests: a launch of the framework (with the shipped input manager)
// whose ready action is off, so the test's scenes stay.

#include <string>

#include "engine/core/Json.h"
#include "framework/testkit/FrameworkTest.h"

namespace Zentor {
class ControlInput;
}

namespace kivra::test {

class InputTest : public FrameworkTest {
 protected:
  // Launches with the shipped main profile changed by `profile` and steps until start-up is done.
  void LaunchInput(const engine::Json& profile = engine::Json::object());
  Zentor::ControlInput* input();
  // The log so far, one line each (for failure messages).
  std::string LogText();
};

}  // namespace kivra::test
