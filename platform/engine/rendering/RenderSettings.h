#pragma once
// The scene's render settings as values: the sky material, the ambient light and the fog. Each
// scene document may carry them ({"renderSettings": {"skybox": "Materials/Sky", "fog": true}});
// a scene loaded in single mode brings its own (the defaults where it names none), as the
// engine keeps render settings per scene. Code changes them while the scene runs (a ride
// switching its sky); nothing is drawn, tests and the player read them back.

#include <string>

#include "engine/core/Codec.h"
#include "engine/core/Json.h"
#include "engine/core/MathCodecs.h"
#include "engine/core/Ref.h"
#include "engine/core/RefCodec.h"
#include "engine/math/Color.h"
#include "engine/rendering/Material.h"

namespace engine {

struct RenderSettingsState {
  Ref<Material> skybox;
  Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};

  template <class B>
  static void Describe(B& b) {
    b.Field("skybox", &RenderSettingsState::skybox)
        .Field("ambientLight", &RenderSettingsState::ambientLight)
        .Field("fog", &RenderSettingsState::fog)
        .Field("fogColor", &RenderSettingsState::fogColor);
  }
};

class RenderSettings {
 public:
  RenderSettings() = delete;

  static Material* skybox();
  static void SetSkybox(Material* material);
  static Color ambientLight();
  static void SetAmbientLight(const Color& color);
  static bool fog();
  static void SetFog(bool on);
  static Color fogColor();
  static void SetFogColor(const Color& color);

  // The running engine's settings as a whole.
  static RenderSettingsState& current();
  // Reads a scene document's "renderSettings" (null or absent: the defaults). False with the
  // reason in `error` for a value that is not settings (an unknown key, a sky that is no material).
  static bool Read(const Json& j, RenderSettingsState& out, std::string& error);
};

}  // namespace engine
