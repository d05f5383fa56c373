#pragma once
// A cube-ad provider on this machine, for scenes and tests that need a cube ad: while enabled it
// is registered with InSceneAdCube. A request is answered after `loadDelay` seconds of real time:
// with `fills` a child "[cube-ad]" of the cube's object is made and reported ready, else the
// request ends with ErrorNoFill (or Error with `failsWithError`). The methods Expand, Close,
// CompleteReward, DestroyAd and Fail play the user's part on the cube served last; Click opens the
// ad's `clickUrl` through the device, http and https links only. Every call is counted.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "monetization/adcube/IInSceneCubeProvider.h"
#include "monetization/adcube/InSceneAdCube.h"

namespace Zentor {

class LocalCubeProvider : public engine::Behaviour, public IInSceneCubeProvider {
 public:
  static constexpr const char* kAdObjectName = "[cube-ad]";

  std::string providerName = "local";
  bool fills = true;
  bool failsWithError = false;
  float loadDelay = 1.0f;
  std::string clickUrl;

  int requests = 0;
  int refreshes = 0;
  int pauses = 0;
  int releases = 0;

  void SetFills(bool value) { fills = value; }
  void SetLoadDelay(float seconds) { loadDelay = seconds; }
  void Expand() { Report(CubeEventType::Expand); }
  void Close() { Report(CubeEventType::Close); }
  void CompleteReward() { Report(CubeEventType::RewardCompleted); }
  void DestroyAd() { Report(CubeEventType::Destroy); }
  void Fail() { Report(CubeEventType::Error); }
  // True when the link was opened.
  bool Click();

  bool CanCreate(InSceneAdCube* cube) override;
  void Create(InSceneAdCube* cube, EventHandler events) override;
  void Refresh(InSceneAdCube* cube, engine::GameObject* cubeInstance) override;
  void Pause(InSceneAdCube* cube, engine::GameObject* cubeInstance, bool pause) override;
  void Release(InSceneAdCube* cube, engine::GameObject* cubeInstance) override;
  std::string GetProviderName() override { return providerName; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Answer(engine::Ref<InSceneAdCube> cube, EventHandler events, int request);
  void Report(CubeEventType type);

  engine::Ref<InSceneAdCube> servedCube_;
  engine::Ref<engine::GameObject> servedAd_;
  EventHandler servedEvents_;
};

}  // namespace Zentor
