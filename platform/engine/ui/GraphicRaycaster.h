#pragma once
// The raycaster of a canvas: finds the canvas's graphics under a screen point. Only graphics
// that are enabled on active objects, are raycast targets and are not under a canvas group
// that blocks raycasts count; graphics of a nested canvas belong to that canvas's raycaster.
//
// Placement, as nothing is laid out: a screen-space canvas covers the screen with its centre at
// the screen's centre, and world units below it are pixels (distance 0 for an overlay, the
// plane distance for a camera canvas). A world-space canvas is hit through its event camera
// (the canvas's worldCamera, else the main camera) by the ray through the screen point; with
// ignoreReversedGraphics a graphic seen from behind is skipped. Hits come back topmost first:
// later in the hierarchy draws on top.

#include "engine/eventsystems/BaseRaycaster.h"

namespace engine {

class Canvas;
class Graphic;
template <class T>
class TypeBuilder;

class GraphicRaycaster : public BaseRaycaster {
 public:
  bool ignoreReversedGraphics = true;

  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
  Camera* eventCamera() const override;
  int sortOrderPriority() const override;
  int renderOrderPriority() const override;

  Canvas* canvas() const;

  static void DescribeType(TypeBuilder<GraphicRaycaster>& type);

 private:
  // The graphics drawn by this canvas, in drawing order.
  std::vector<Graphic*> CanvasGraphics(Canvas* canvas) const;
};

}  // namespace engine
