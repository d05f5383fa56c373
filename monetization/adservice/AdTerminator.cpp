/*
 * Clears ad widgets once, in Awake: a walk over the behaviours collects their objects, then these
 * are destroyed or deactivated, and the objects listed in scene data follow.
 */
#include "monetization/adservice/AdTerminator.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "monetization/adservice/AdService.h"
#include "monetization/slots/BillboardAd.h"

namespace Zentor {

void AdTerminator::Awake() {
  if (AdService::AreAdsEnabled()) return;
  // Collected first, because destroying or deactivating objects inside ForEachBehaviour could
  // change the set being walked.
  std::vector<engine::Ref<engine::GameObject>> destroy, deactivate;
  engine::Engine::Current().ForEachBehaviour([&](engine::Behaviour* b) {
    engine::GameObject* go = b->gameObject();
    // Objects already inactive in the hierarchy are left as they are.
    if (!go || !go->activeInHierarchy()) return;
    const std::string& type = b->typeName();
    if (type == kLinkTile || type == kTileAd)
      destroy.emplace_back(go);
    else if (dynamic_cast<BillboardAd*>(b))
      deactivate.emplace_back(go);
  });
  for (auto& go : destroy)
    if (go) engine::Destroy(go.get());
  for (auto& go : deactivate)
    if (go) go->SetActive(false);
  for (auto& go : customDisables)
    if (go) go->SetActive(false);
}

KIVRA_REGISTER_COMPONENT(AdTerminator, engine::Behaviour) {
  type.Field("customDisables", &AdTerminator::customDisables);
}

}  // namespace Zentor
