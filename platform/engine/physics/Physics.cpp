/*
 * Casts rays against the colliders found in the scene and sorts the hits by distance. Both Raycast
 * forms go through RaycastAll and keep its first result, so they share its filters and cost as
 * much as the full query.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
bool OnLayers(const Collider& c, int layerMask) {
  const int layer = c.gameObject()->layer();
  // Shifting by a layer outside 0 to 31 would be undefined. Layer 5 passes when the mask contains
  // 32; a mask of -1 has every bit set.
  return layer >= 0 && layer < 32 && (layerMask & (1 << layer)) != 0;
}
}  // namespace

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits;
  const float d = ray.direction.sqrMagnitude() + ray.origin.sqrMagnitude();
  // Written as a negation so that a NaN distance is refused too.
  if (ray.direction.sqrMagnitude() == 0.0f || !std::isfinite(d) || !(maxDistance >= 0.0f)) return hits;
  for (Collider* c : FindObjectsOfType<Collider>()) {
    RaycastHit hit;
    if (c->IsQueryable() && OnLayers(*c, layerMask) && c->Raycast(ray, hit, maxDistance)) hits.push_back(hit);
  }
  // Equal distances keep hierarchy order, so the answer does not depend on the sort.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  auto hits = RaycastAll(ray, maxDistance, layerMask);
  // On a miss, hit keeps what the caller had in it.
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  RaycastHit hit;
  return Raycast(ray, hit, maxDistance, layerMask);
}

}  // namespace engine
