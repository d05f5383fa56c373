/*
 * Keeps the Daydream switches and the last touch position in one shared state object and hands
 * them out by reference, so a write through an accessor is seen by later readers.
 */
#include "framework/input/DaydreamInput.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"

namespace Zentor {

namespace {
struct DaydreamState {
  bool appButtonIsBack = false;
  bool touchPadToAxis = false;
  engine::Vector2 lastTouch;
};
}  // namespace

bool& DaydreamInput::settingAppButtonIsBack() { return engine::Static<DaydreamState>().appButtonIsBack; }
bool& DaydreamInput::settingTouchPadToAxis() { return engine::Static<DaydreamState>().touchPadToAxis; }
engine::Vector2& DaydreamInputSupplier::lastTouchPosition() { return engine::Static<DaydreamState>().lastTouch; }

// Registered without fields or methods, as the classes add none.
KIVRA_REGISTER_COMPONENT(DaydreamControllerLabels, engine::Behaviour) {}
KIVRA_REGISTER_COMPONENT(DaydreamPointerToGazeObject, engine::Behaviour) {}

}  // namespace Zentor
