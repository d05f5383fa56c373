#pragma once
// Switches scene content by edition when its scene starts: with the build flag "TRX2" (the
// builder edition) it invokes OnTRX2 then OnNotKivra, otherwise OnNotTRX2 then OnKivra.

#include "engine/core/Behaviour.h"
#include "engine/messaging/EventList.h"

namespace Zentor {

class EditionBranch : public engine::Behaviour {
 public:
  static constexpr const char* kBuilderEditionFlag = "TRX2";

  engine::EventList OnTRX2;
  engine::EventList OnKivra;
  engine::EventList OnNotTRX2;
  engine::EventList OnNotKivra;

  void Start() override;
};

}  // namespace Zentor
