/*
 * Finds a canvas's place among nested ones by walking up the parents and counting only enabled
 * canvases.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace engine {

namespace {
// Disabled canvases are passed over, so a later enabled one on the same object still counts.
Canvas* EnabledCanvasOn(const GameObject* go) {
  for (Canvas* c : go->GetComponents<Canvas>())
    if (c->enabled()) return c;
  return nullptr;
}
}  // namespace

bool Canvas::isRootCanvas() const {
  for (const GameObject* g = gameObject()->parent(); g; g = g->parent())
    if (EnabledCanvasOn(g)) return false;
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  // The walk goes on to the top and the last match wins: with enabled canvases on A, B and C in
  // the chain A > B > C, C gets A.
  for (const GameObject* g = gameObject()->parent(); g; g = g->parent())
    if (Canvas* c = EnabledCanvasOn(g)) root = c;
  return root;
}

KIVRA_REGISTER_COMPONENT(Canvas, engine::Behaviour) {
  type.Field("renderMode", &Canvas::renderMode)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("planeDistance", &Canvas::planeDistance)
      .Field("worldCamera", &Canvas::worldCamera)
      .Field("overrideSorting", &Canvas::overrideSorting)
      .Field("pixelPerfect", &Canvas::pixelPerfect)
      .Field("scaleFactor", &Canvas::scaleFactor)
      .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit)
      .Method("isRootCanvas", &Canvas::isRootCanvas);
}

}  // namespace engine
