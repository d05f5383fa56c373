/*
 * Loads a ride scene from its JSON document in the source tree and finds the objects and managers
 * that a ride test looks at. OpenScene reads the document afresh, lets `change` edit it in memory,
 * for which ObjectAt and ComponentAt find the place, and loads the resulting text into the running
 * engine. The file on disk stays as it is.
 */
#include "screens/support/RideWorld.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/ZtApi.h"
#include "screens/rides/CartManager.h"
#include "screens/rides/Ride3DManager.h"
#include "screens/rides/SteelRiderManager.h"
#include "track/TrackCart.h"

namespace kivra::test {

engine::Json RideWorld::SceneDocument(const std::string& scene) {
  std::ifstream in(std::string(KIVRA_SOURCE_DIR) + "/assets/scenes/" + scene + ".json", std::ios::binary);
  if (!in) throw std::runtime_error("no shipped scene " + scene);
  std::stringstream text;
  text << in.rdbuf();
  return engine::Json::parse(text.str());
}

// Goes down one level for each name: for "A/B" it finds A in `objects`, then B in A's `children`.
// The reference points into `doc`, so it must not be kept while entries are added to or removed
// from the lists around it.
engine::Json& RideWorld::ObjectAt(engine::Json& doc, const std::string& path) {
  engine::Json* list = &doc["objects"];
  engine::Json* found = nullptr;
  std::stringstream parts(path);
  std::string part;
  while (std::getline(parts, part, '/')) {
    found = nullptr;
    // The search goes on after a match, so of siblings with the same name the last one is taken.
    for (auto& o : *list)
      if (o["name"] == part) found = &o;
    if (!found) throw std::runtime_error("no object " + path + " in the document");
    // The object found last gets the list too, so a mere lookup can change the document.
    if (!found->contains("children")) (*found)["children"] = engine::Json::array();
    list = &(*found)["children"];
  }
  return *found;
}

engine::Json& RideWorld::ComponentAt(engine::Json& doc, const std::string& path, const std::string& type) {
  for (auto& c : ObjectAt(doc, path)["components"])
    if (c["type"] == type) return c;
  throw std::runtime_error("no " + type + " on " + path);
}

void RideWorld::OpenScene(const std::string& scene, const std::function<void(engine::Json&)>& change) {
  // A test that needs its own launch settings calls Launch() first; the existing instance then
  // keeps it from being launched twice.
  if (!Zentor::ZtApi::instance()) Launch();
  engine::Json doc = SceneDocument(scene);
  if (change) change(doc);
  const int index = h.engine().scenes().BuildIndexOf(scene);
  ASSERT_TRUE(h.LoadSceneJson(doc.dump(), scene, index)) << "the scene " << scene << " did not load";
  h.Step();
}

bool RideWorld::Active(const std::string& path) {
  engine::GameObject* go = h.Find(path);
  // A missing object also gives false, so this alone does not show that the object exists.
  return go && go->activeInHierarchy();
}

Ride3DManager* RideWorld::Ride() { return engine::FindObjectOfType<Ride3DManager>(); }
SteelRiderManager* RideWorld::Steel() { return engine::FindObjectOfType<SteelRiderManager>(); }
track::TrackCart* RideWorld::Cart() { return engine::FindObjectOfType<track::TrackCart>(); }
CartManager* RideWorld::Lever() { return engine::FindObjectOfType<CartManager>(); }

double RideWorld::SecondsUntil(const std::function<bool()>& predicate, double seconds) {
  const double start = Now();
  // Check for the -1 before comparing with an upper limit: a time-out would pass a test for "less
  // than 5 seconds".
  if (!StepUntil(predicate, seconds)) return -1;
  return Now() - start;
}

}  // namespace kivra::test
