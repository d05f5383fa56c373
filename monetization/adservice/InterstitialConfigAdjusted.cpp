/*
 * Registers the component by name with no fields or methods.
 */
#include "monetization/adservice/InterstitialConfigAdjusted.h"

#include "engine/core/Reflect.h"

namespace Zentor {

KIVRA_REGISTER_COMPONENT(InterstitialConfigAdjusted, engine::Behaviour) {}

}  // namespace Zentor
