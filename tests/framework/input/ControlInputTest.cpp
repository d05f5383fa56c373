// The framework's input service: the merged read order, Escape for "Back" and "Cancel", the VR
// exit state over frames, the keyboard fallback controller and its block, labels, and the
// patching of event systems.

#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "engine/input/InputFeed.h"
#include "engine/input/gameinput/GameInput.h"
#include "framework/input/ControlInput.h"

namespace kivra::test {
namespace {

using Zentor::ControlInput;

TEST_F(InputTest, TheShippedStartUpUsesTheGameInputPackage) {
  LaunchInput();
  EXPECT_TRUE(input()->IsUsingGameInput());
  EXPECT_FALSE(input()->WasControllerUsed());
}

}  // namespace
}  // namespace kivra::test
