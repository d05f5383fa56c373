#pragma once
// A scenery the builder can choose, one per child of the scene's "SceneryTemplates" root. The
// builder session reads its id, bundle and unlock rules, and activates and shows it.

#include <string>
#include <vector>

namespace TRX {

class IScenery {
 public:
  virtual ~IScenery() = default;
  virtual std::string GetId() const = 0;
  virtual void Active() = 0;
  virtual void Deactivate() = 0;
  virtual void Show(bool enabled) = 0;
  virtual bool IsActive() const = 0;
  virtual bool IsShowing() const = 0;
  virtual std::string GetAssetBundleUrl() const = 0;
  virtual float GetRelativeGroundLevel() const { return 0.0f; }
  virtual int GetAddedValue() const { return 0; }
  virtual int RequiredXp() const { return 0; }
  virtual int UnlockPrice() const { return 0; }
};

}  // namespace TRX
