#pragma once
// Physics queries over the colliders of the loaded scenes and the kept set:
//
//   RaycastHit hit;
//   if (Physics::Raycast(ray, hit, 10.0f)) Use(hit.collider->gameObject(), hit.distance);

#include <limits>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class Physics {
 public:
  static constexpr int kDefaultRaycastLayers = -1;

  // The nearest hit within maxDistance among colliders on layers in layerMask.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = kDefaultRaycastLayers);
  static bool Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = kDefaultRaycastLayers);
  // Every hit within maxDistance, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                            int layerMask = kDefaultRaycastLayers);
};

}  // namespace engine
