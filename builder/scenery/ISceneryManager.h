#pragma once
// What the builder session asks of the scene's scenery manager: place the ride's props afresh
// when a scenery shows, take them away when it hides, and the object of prop record i. The
// scenery manager of the builder scene implements it; the session finds it by this type and
// goes on without props when the scene holds none.

#include <memory>
#include <vector>

#include "online/rides/records/TRXO_CONTENT_PROP.h"

namespace engine {
class GameObject;
}

namespace TRX {

class IScenery;

class ISceneryManager {
 public:
  virtual ~ISceneryManager() = default;
  virtual void SceneryActivated(IScenery* scenery,
                                const std::vector<std::shared_ptr<Online::TRXO_CONTENT_PROP>>& props) = 0;
  virtual void SceneryDeactived(IScenery* scenery) = 0;
  virtual engine::GameObject* FindPropInstance(int index) const = 0;
};

}  // namespace TRX
