/*
 * Registers the provider under BillboardAdProvider and exposes renderPlane as its one field.
 */
#include "monetization/slots/OmniVirtBillboard.h"

#include "engine/core/Reflect.h"

namespace Zentor {

KIVRA_REGISTER_COMPONENT(OmniVirtBillboard, BillboardAdProvider) {
  type.Field("renderPlane", &OmniVirtBillboard::renderPlane);
}

}  // namespace Zentor
