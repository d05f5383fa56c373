/*
 * Offers -1, so BillboardAd never adds it to its chain; a direct load decides in a coroutine from
 * the VR state.
 */
#include "monetization/slots/AdvertyBillboard.h"

#include "engine/core/Reflect.h"
#include "framework/core/ZtApi.h"
#include "framework/vr/VRSystem.h"

namespace Zentor {

int AdvertyBillboard::Init(BillboardAd*) { return -1; }

void AdvertyBillboard::LoadAd(Completed completed) {
  completed_ = std::move(completed);
  StartCoroutine(Load(), "Load");
}

engine::Routine AdvertyBillboard::Load() {
  VRSystem* vr = ZtApi::VR();
  const bool on = vr && vr->IsVREnabled();
  const bool switching = vr && vr->IsSwitchingMode();
  // Without a VR system both flags are false and match, so the load goes on to the no-ad answer.
  if (on != switching) {
    co_await engine::NextFrame{};
    co_return;
  }
  if (Completed done = completed_) done(false);
}

KIVRA_REGISTER_COMPONENT(AdvertyBillboard, BillboardAdProvider) {}

}  // namespace Zentor
