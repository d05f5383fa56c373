/*
 * Registers the component, which has no fields, as an engine::Behaviour.
 */
#include "framework/core/CrossPromoClientObject.h"

#include "engine/core/Reflect.h"

namespace Zentor {

KIVRA_REGISTER_COMPONENT(CrossPromoClientObject, engine::Behaviour) {}

}  // namespace Zentor
