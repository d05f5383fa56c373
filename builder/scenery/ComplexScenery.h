#pragma once
// A scenery made from one object of an asset bundle ("scenery_" + id) or of a built-in resource
// folder ("Resources/SceneryLocations/" + id + "/"): the object named by the id is created when
// the scenery is chosen, shown at the builder's ground level and destroyed when another is
// chosen. Its value, unlock rules and ground offset are scene data.

#include <string>

#include "builder/IScenery.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace TRX {

class ComplexScenery : public engine::Behaviour, public IScenery {
 public:
  std::string id;
  int addedValue = 10000;
  int requiredXp = 0;
  int unlockPrice = 50;
  bool isAssetBundle = true;
  std::string assetBundle;
  std::string templateID;
  float relativeGroundLevel = 0.0f;
  // The scenery's object while it is chosen.
  engine::Ref<engine::GameObject> _root;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  std::string GetId() const override;
  void Active() override;
  void Deactivate() override;
  void Show(bool enabled) override;
  bool IsActive() const override { return static_cast<bool>(_root); }
  bool IsShowing() const override;
  std::string GetAssetBundleUrl() const override;
  float GetRelativeGroundLevel() const override { return relativeGroundLevel; }
  int GetAddedValue() const override { return addedValue; }
  int RequiredXp() const override { return requiredXp; }
  int UnlockPrice() const override { return unlockPrice; }

 private:
  void Resolve();
};

}  // namespace TRX
