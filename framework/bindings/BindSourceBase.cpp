/*
 * Registers the bind source component and makes UpdateBindValues callable by name through
 * reflection.
 */
#include "framework/bindings/BindSourceBase.h"

#include "engine/core/Reflect.h"

namespace Zentor {

KIVRA_REGISTER_COMPONENT(BindSourceBase, engine::Behaviour) {
  type.Method("UpdateBindValues", &BindSourceBase::UpdateBindValues);
}

}  // namespace Zentor
