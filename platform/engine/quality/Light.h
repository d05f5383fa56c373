#pragma once
// A light in the scene, as far as the app changes it: its kind, intensity and whether (and
// how) it casts shadows.

#include "engine/core/Behaviour.h"
#include "engine/core/Codec.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
KIVRA_ENUM_NAMES(LightType, {"Spot", LightType::Spot}, {"Directional", LightType::Directional},
                 {"Point", LightType::Point})

enum class LightShadows { None = 0, Hard = 1, Soft = 2 };
KIVRA_ENUM_NAMES(LightShadows, {"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft})

class Light : public Behaviour {
 public:
  LightType type = LightType::Directional;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  float intensity = 1.0f;
  LightShadows shadows = LightShadows::None;
};

}  // namespace engine
