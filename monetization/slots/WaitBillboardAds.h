#pragma once
// Lets a scene wait for its billboards: when created it takes `billboards` (when empty, every
// billboard of the loaded scenes) and counts each one's OnAdReady or OnAdFailed; when its scene
// starts it raises OnStart and then OnReady once, as soon as every billboard has reported or
// after `timeOut` seconds of game time.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/messaging/EventList.h"
#include "engine/routines/Routine.h"
#include "monetization/slots/BillboardAd.h"

namespace Zentor {

class WaitBillboardAds : public engine::Behaviour {
 public:
  float timeOut = 8.0f;
  std::vector<engine::Ref<BillboardAd>> billboards;
  engine::EventList OnStart;
  engine::EventList OnReady;
  int readyCount = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void TriggerReady() { OnReady.Invoke(); }
  // A billboard has reported (ready or failed).
  void OnCompleted() { ++readyCount; }

 private:
  struct Listening {
    engine::Ref<BillboardAd> billboard;
    int readyToken;
    int failedToken;
  };

  engine::Routine WaitRoutine();
  bool AllReported() const { return readyCount >= static_cast<int>(billboards.size()); }

  std::vector<Listening> listening_;
};

}  // namespace Zentor
