#pragma once
// The OmniVirt billboard provider ("omnivirt"). It does not take part in this build (Init
// offers -1); asked to load, it does nothing.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "monetization/slots/BillboardAdProvider.h"

namespace Zentor {

class OmniVirtBillboard : public BillboardAdProvider {
 public:
  engine::Ref<engine::GameObject> renderPlane;

  int Init(BillboardAd*) override { return -1; }
  void LoadAd(Completed) override {}
  bool IsInteractable() override { return false; }
  std::string GetProviderName() override { return "omnivirt"; }
};

}  // namespace Zentor
