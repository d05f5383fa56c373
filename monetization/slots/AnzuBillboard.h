#pragma once
// The Anzu billboard provider ("anzu"). It does not take part in this build (Init offers -1);
// asked to load, it keeps the completion, activates its own object and never answers.

#include <string>

#include "engine/core/Ref.h"
#include "monetization/slots/AnzuBillboardTexture.h"
#include "monetization/slots/BillboardAdProvider.h"

namespace Zentor {

class AnzuBillboard : public BillboardAdProvider {
 public:
  engine::Ref<AnzuBillboardTexture> anzuBillboardTexture;
  bool _interactable = true;

  int Init(BillboardAd* container) override;
  void LoadAd(Completed completed) override;
  bool IsInteractable() override { return false; }
  std::string GetProviderName() override { return "anzu"; }

 private:
  Completed completed_;
};

}  // namespace Zentor
