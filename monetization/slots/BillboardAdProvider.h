#pragma once
// The base of billboard providers: a component on a child of a billboard's providers root that
// offers a price (CPM) for the billboard's placement and loads an ad into it. The virtual
// operations keep their order: Init, LoadAd, IsInteractable, GetProviderName, RequiresAdLabel,
// GetCpmConfig.

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"

namespace Zentor {

class BillboardAd;

class BillboardAdProvider : public engine::Behaviour {
 public:
  using Completed = std::function<void(bool loaded)>;

  // The CPM offered for the billboard; negative: the provider does not take part.
  virtual int Init(BillboardAd* container) = 0;
  // Loads an ad and answers once through `completed`.
  virtual void LoadAd(Completed completed) = 0;
  virtual bool IsInteractable() = 0;
  virtual std::string GetProviderName() = 0;
  virtual bool RequiresAdLabel() { return true; }
  // The CPM from the settings "zt_<name>_cpmlow" (default 0), "_cpmhigh" (default -1) and
  // "_cpm" (default defaultCpm), with the provider's name in lower case: a random whole number
  // from low to high, both included, when high is 0 or more and low is below it; else "_cpm".
  virtual int GetCpmConfig(int defaultCpm);

  // A setting read as a whole number; `def` when it is missing or does not read.
  static int GetSettingsInt(const std::string& name, int def);
};

}  // namespace Zentor
