#pragma once
// A material as a record: the shader it names and its numeric, colour and texture properties.
// Authored as a resource ({"type": "Material", "shader": "...", "floats": {"_K1": 0.2}});
// nothing is compiled or drawn.

#include <map>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/resources/Asset.h"

namespace engine {

class Material : public ScriptableObject {
 public:
  std::string shader;
  std::map<std::string, float> floats;
  std::map<std::string, Color> colors;

  bool HasProperty(const std::string& name) const;
  // 0 (black for colours, none for textures) when the material has no such property.
  float GetFloat(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { floats[name] = value; }
  Color GetColor(const std::string& name) const;
  void SetColor(const std::string& name, const Color& value) { colors[name] = value; }
  // Textures are set by code at run time and kept as weak handles.
  Asset* GetTexture(const std::string& name) const;
  void SetTexture(const std::string& name, Asset* texture) { textures_[name] = Ref<Asset>(texture); }

  // A new material with the same shader and properties (an empty one for none), owned by the
  // caller: the engine's `new Material(source)`.
  static std::unique_ptr<Material> CopyOf(const Material* source);

 private:
  std::map<std::string, Ref<Asset>> textures_;
};

}  // namespace engine
