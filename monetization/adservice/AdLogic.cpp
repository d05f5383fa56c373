/*
 * Registers AdLogic with the reflection system, listing no fields or methods.
 */
#include "monetization/adservice/AdLogic.h"

#include "engine/core/Reflect.h"

namespace Zentor {

KIVRA_REGISTER_COMPONENT(AdLogic, engine::Behaviour) {}

}  // namespace Zentor
