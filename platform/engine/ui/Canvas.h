#pragma once
// The root of a UI: how it is placed (over the screen, in front of a camera, or in the world)
// and in which order it sorts. A canvas under another enabled canvas is a nested one.

#include "engine/core/Behaviour.h"
#include "engine/core/Codec.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

enum class RenderMode {
  ScreenSpaceOverlay = 0,
  ScreenSpaceCamera = 1,
  WorldSpace = 2,
};

KIVRA_ENUM_NAMES(RenderMode, {"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                 {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera}, {"WorldSpace", RenderMode::WorldSpace})

class Canvas : public Behaviour {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  float planeDistance = 100.0f;
  // The camera's object; cameras are not modelled yet.
  Ref<GameObject> worldCamera;
  bool overrideSorting = false;
  bool pixelPerfect = false;
  float scaleFactor = 1.0f;
  float referencePixelsPerUnit = 100.0f;

  // No enabled canvas on any ancestor.
  bool isRootCanvas() const;
  // The outermost enabled canvas above (or this one when it is the root).
  Canvas* rootCanvas();
};

}  // namespace engine
