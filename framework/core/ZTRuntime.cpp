/*
 * Registers ZTRuntime as a component with no fields or methods.
 */
#include "framework/core/ZTRuntime.h"

#include "engine/core/Reflect.h"

namespace Zentor::Internal {

KIVRA_REGISTER_COMPONENT(ZTRuntime, engine::Behaviour) {}

}  // namespace Zentor::Internal
