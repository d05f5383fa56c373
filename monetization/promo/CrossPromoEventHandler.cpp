/*
 * Registers an empty behaviour with the engine, without fields or methods.
 */
#include "monetization/promo/CrossPromoEventHandler.h"

#include "engine/core/Reflect.h"

namespace Zentor {

KIVRA_REGISTER_COMPONENT(CrossPromoEventHandler, engine::Behaviour) {}

}  // namespace Zentor
