/*
 * Offers -1, so BillboardAd leaves it out of its chain; a direct load stores the callback and
 * switches the object on.
 */
#include "monetization/slots/AnzuBillboard.h"

#include "engine/core/Reflect.h"

namespace Zentor {

int AnzuBillboard::Init(BillboardAd*) { return -1; }

void AnzuBillboard::LoadAd(Completed completed) {
  completed_ = std::move(completed);
  gameObject()->SetActive(true);
}

KIVRA_REGISTER_COMPONENT(AnzuBillboard, BillboardAdProvider) {
  type.Field("anzuBillboardTexture", &AnzuBillboard::anzuBillboardTexture)
      .Field("_interactable", &AnzuBillboard::_interactable);
}

// Registered here because its own header holds only inline code.
KIVRA_REGISTER_COMPONENT(AnzuBillboardTexture, engine::Behaviour) {}

}  // namespace Zentor
