/*
 * Keeps the running engine's render settings in one shared state and reads a scene's settings from
 * JSON. The accessors go through current(), while Read fills the object it is given, so the caller
 * decides when those values become the running ones.
 */
#include "engine/rendering/RenderSettings.h"

#include "engine/core/CodecContext.h"
#include "engine/core/Engine.h"
#include "engine/resources/ResourcesLoad.h"

namespace engine {

RenderSettingsState& RenderSettings::current() { return Static<RenderSettingsState>(); }

Material* RenderSettings::skybox() { return current().skybox.get(); }
void RenderSettings::SetSkybox(Material* material) { current().skybox = Ref<Material>(material); }
Color RenderSettings::ambientLight() { return current().ambientLight; }
void RenderSettings::SetAmbientLight(const Color& color) { current().ambientLight = color; }
bool RenderSettings::fog() { return current().fog; }
void RenderSettings::SetFog(bool on) { current().fog = on; }
Color RenderSettings::fogColor() { return current().fogColor; }
void RenderSettings::SetFogColor(const Color& color) { current().fogColor = color; }

bool RenderSettings::Read(const Json& j, RenderSettingsState& out, std::string& error) {
  // Resets first, so nothing from an earlier scene survives in `out`, even when reading fails.
  out = RenderSettingsState{};
  if (j.is_null()) return true;
  ReadContext ctx;
  ctx.where = "'renderSettings'";
  if (Codec<RenderSettingsState>::Read(j, out, ctx)) return true;
  error = ctx.error;
  return false;
}

}  // namespace engine
