#pragma once
// The Anzu provider's texture on the billboard; its set-up does nothing in this build.

#include <string>

#include "engine/core/Behaviour.h"

namespace Zentor {

class BillboardAd;

class AnzuBillboardTexture : public engine::Behaviour {
 public:
  void Init(BillboardAd*, const std::string&, bool, bool) {}
};

}  // namespace Zentor
