/*
 * Registers the provider base as a component, adding no fields or methods.
 */
#include "monetization/promo/TileAdProvider.h"

#include "engine/core/Reflect.h"

namespace Zentor {

KIVRA_REGISTER_COMPONENT(TileAdProvider, engine::Behaviour) {}

}  // namespace Zentor
