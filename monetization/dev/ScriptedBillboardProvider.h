#pragma once
// A developer billboard provider for test scenes and player scripts, since no provider of this
// build takes part: it offers the CPM of its settings (GetCpmConfig with `defaultCpm`; negative
// leaves it out) and answers a load after `answerFrames` frames (0: at once; negative: never),
// with an ad when `fills` is set. It counts the loads it was asked for.

#include <string>

#include "monetization/slots/BillboardAdProvider.h"

namespace Zentor {

class ScriptedBillboardProvider : public BillboardAdProvider {
 public:
  std::string providerName = "scripted";
  int defaultCpm = 0;
  bool fills = true;
  int answerFrames = 1;
  bool requiresLabel = true;
  bool interactable = false;
  int loadCount = 0;

  int Init(BillboardAd* container) override;
  void LoadAd(Completed completed) override;
  bool IsInteractable() override { return interactable; }
  std::string GetProviderName() override { return providerName; }
  bool RequiresAdLabel() override { return requiresLabel; }

 private:
  engine::Routine Answer(Completed completed);
};

}  // namespace Zentor
