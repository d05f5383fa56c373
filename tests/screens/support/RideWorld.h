#pragma once
// The app's framework launched with the real ad service, then a ride scene of the app's assets
// loaded on top (as shipped, or with changes laid over its document).

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "monetization/ads/support/AdsWorld.h"

namespace track {
class TrackCart;
}
class CartManager;
class Ride3DManager;
class SteelRiderManager;

namespace kivra::test {

class RideWorld : public AdsWorld {
 protected:
  // Launches the framework (unless a test did) and loads the scene, stepping one frame so that it has started.
  // `change` edits the shipped document before it loads.
  void OpenScene(const std::string& scene, const std::function<void(engine::Json&)>& change = {});
  // The shipped document of a scene.
  static engine::Json SceneDocument(const std::string& scene);
  // The object at a path in the document: {"objects": [...]} and "A/B" through "children".
  static engine::Json& ObjectAt(engine::Json& doc, const std::string& path);
  // The first component of that type on the object at the path.
  static engine::Json& ComponentAt(engine::Json& doc, const std::string& path, const std::string& type);

  engine::GameObject* Find(const std::string& path) { return h.Find(path); }
  bool Active(const std::string& path);
  Ride3DManager* Ride();
  SteelRiderManager* Steel();
  track::TrackCart* Cart();
  CartManager* Lever();
  // The sent analytics events of that converted name.
  size_t Sent(const std::string& name) { return Events(name).size(); }
  // Seconds of real time stepped until the predicate holds (-1: not within `seconds`).
  double SecondsUntil(const std::function<bool()>& predicate, double seconds);
};

}  // namespace kivra::test
