#pragma once
// An ad slot in a screen corner, driven by the public facade's corner state. When its scene
// starts it preloads (NoAd: OnLoad, then the facade's state becomes Loading) and waits for the
// state to leave Loading, showing when `showOnStart` asks; with an ad ready it raises
// OnLoadComplete. Nothing in this build moves the state out of Loading, so a corner ad raises
// OnLoad and then waits for as long as its scene lives.

#include "engine/core/Behaviour.h"
#include "engine/messaging/EventList.h"
#include "engine/routines/Routine.h"

namespace Zentor {

class CornerAd : public engine::Behaviour {
 public:
  bool loadOnStart = true;
  bool showOnStart = true;
  bool closeOnDestroy = true;
  engine::EventList OnLoad;
  engine::EventList OnLoadComplete;
  engine::EventList OnShow;
  engine::EventList OnFail;

  void Start() override;
  void OnDestroy() override;

  void ShowAd();
  void CloseAd();
  void TriggerLoad() { OnLoad.Invoke(); }
  void TriggerLoadComplete() { OnLoadComplete.Invoke(); }
  void TriggerShow() { OnShow.Invoke(); }
  void TriggerFail() { OnFail.Invoke(); }

 private:
  // OnLoad, the facade's preload, and the load wait.
  void Load(bool showWhenLoaded);
  engine::Routine LoadWait(bool showWhenLoaded);
  engine::Routine ShowWait();
};

}  // namespace Zentor
