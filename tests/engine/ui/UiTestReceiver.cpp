/*
 * Registers the recording methods under their names, so that an event list in scene JSON can call
 * them on a receiver.
 */
#include "UiTestReceiver.h"

#include "engine/core/Reflect.h"

namespace kivra::test {

KIVRA_REGISTER_COMPONENT(UiTestReceiver, engine::Behaviour) {
  type.Method("Ping", &UiTestReceiver::Ping)
      .Method("TakeBool", &UiTestReceiver::TakeBool)
      .Method("TakeInt", &UiTestReceiver::TakeInt)
      .Method("TakeFloat", &UiTestReceiver::TakeFloat)
      .Method("TakeString", &UiTestReceiver::TakeString);
}

}  // namespace kivra::test
