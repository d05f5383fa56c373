/*
 * Looks up a material's properties by name and makes copies of materials. The lookups use find
 * rather than operator[], so asking for a missing name adds no entry.
 */
#include "engine/rendering/Material.h"

#include "engine/core/Reflect.h"

namespace engine {

bool Material::HasProperty(const std::string& name) const {
  // Floats, colours and textures are separate maps, so one name may be in several; a single hit is
  // enough.
  return floats.count(name) != 0 || colors.count(name) != 0 || textures_.count(name) != 0;
}

float Material::GetFloat(const std::string& name) const {
  auto it = floats.find(name);
  return it == floats.end() ? 0.0f : it->second;
}

Color Material::GetColor(const std::string& name) const {
  auto it = colors.find(name);
  return it == colors.end() ? Color(0.0f, 0.0f, 0.0f, 0.0f) : it->second;
}

Asset* Material::GetTexture(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second.get();
}

std::unique_ptr<Material> Material::CopyOf(const Material* source) {
  auto copy = std::make_unique<Material>();
  if (source) {
    copy->shader = source->shader;
    copy->floats = source->floats;
    copy->colors = source->colors;
    // Copies the handles, not the textures, so both materials refer to the same ones.
    copy->textures_ = source->textures_;
    copy->SetName(source->name());
    copy->SetResourceName(source->resourceName());
  }
  return copy;
}

// The texture map is not registered here, unlike the other properties.
KIVRA_REGISTER_ASSET(Material, engine::ScriptableObject) {
  type.Field("shader", &Material::shader).Field("floats", &Material::floats).Field("colors", &Material::colors);
}

}  // namespace engine
