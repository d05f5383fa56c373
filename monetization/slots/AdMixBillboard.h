#pragma once
// The AdMix billboard provider: named "admix", or "admixvid" with `video` set. It does not take
// part in this build (Init offers -1); asked to load, it answers no ad at once.

#include <string>

#include "monetization/slots/BillboardAdProvider.h"

namespace Zentor {

class AdMixBillboard : public BillboardAdProvider {
 public:
  bool video = false;

  int Init(BillboardAd* container) override;
  void LoadAd(Completed completed) override;
  bool IsInteractable() override { return false; }
  std::string GetProviderName() override { return video ? "admixvid" : "admix"; }
  bool IsRequiredMode() { return false; }

 private:
  engine::Routine AnswerNoAd();
  Completed completed_;
};

}  // namespace Zentor
