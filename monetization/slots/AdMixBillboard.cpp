/*
 * Offers -1, which BillboardAd drops from its chain; a direct load is answered with false from a
 * coroutine.
 */
#include "monetization/slots/AdMixBillboard.h"

#include "engine/core/Reflect.h"

namespace Zentor {

int AdMixBillboard::Init(BillboardAd*) { return -1; }

void AdMixBillboard::LoadAd(Completed completed) {
  completed_ = std::move(completed);
  StartCoroutine(AnswerNoAd(), "AnswerNoAd");
}

engine::Routine AdMixBillboard::AnswerNoAd() {
  // Calls a local copy, which stays alive even if the callback replaces completed_.
  if (Completed done = completed_) done(false);
  co_return;
}

KIVRA_REGISTER_COMPONENT(AdMixBillboard, BillboardAdProvider) {
  type.Field("video", &AdMixBillboard::video).Method("IsRequiredMode", &AdMixBillboard::IsRequiredMode);
}

}  // namespace Zentor
