#pragma once
// A provider of 3D cube ads for InSceneAdCube. A provider is an engine object (a component), so
// the cube's handles to it read as none once it is gone. Create builds the ad for a cube and
// reports through the callback, now or later: CubeReady with the ad object it made, then
// Expand, Close, RewardCompleted and Destroy as the user acts, or Error / ErrorNoFill.

#include <functional>
#include <string>

#include "monetization/adcube/CubeTypes.h"

namespace engine {
class GameObject;
}

namespace Zentor {

class InSceneAdCube;

class IInSceneCubeProvider {
 public:
  using EventHandler = std::function<void(engine::GameObject*, CubeEventType)>;

  virtual ~IInSceneCubeProvider() = default;

  virtual bool CanCreate(InSceneAdCube* cube) = 0;
  virtual void Create(InSceneAdCube* cube, EventHandler events) = 0;
  // The cube moved, or VR was switched.
  virtual void Refresh(InSceneAdCube* cube, engine::GameObject* cubeInstance) = 0;
  virtual void Pause(InSceneAdCube* cube, engine::GameObject* cubeInstance, bool pause) = 0;
  virtual void Release(InSceneAdCube* cube, engine::GameObject* cubeInstance) = 0;
  virtual std::string GetProviderName() = 0;
};

}  // namespace Zentor
