#pragma once
// The Adverty billboard provider ("adverty", no ad label). It does not take part in this build
// (Init offers -1). Asked to load, it answers no ad at once, except while VR is on and not
// switching or off and switching: then it waits a frame and ends without answering.

#include <string>

#include "monetization/slots/BillboardAdProvider.h"

namespace Zentor {

class AdvertyBillboard : public BillboardAdProvider {
 public:
  int Init(BillboardAd* container) override;
  void LoadAd(Completed completed) override;
  bool IsInteractable() override { return false; }
  std::string GetProviderName() override { return "adverty"; }
  bool RequiresAdLabel() override { return false; }

 private:
  engine::Routine Load();
  Completed completed_;
};

}  // namespace Zentor
