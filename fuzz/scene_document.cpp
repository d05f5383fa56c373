// Scene and prefab documents: read as the scene manager and the resource cache read them,
// then built into objects (neither woken nor placed in a scene), with the scene's render settings.

#include "FuzzSupport.h"
#include "engine/core/GameObject.h"
#include "engine/rendering/RenderSettings.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/util/JsonReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kivra::fuzz::RunningEngine();
  std::string error;
  auto doc = engine::JsonReader::Parse(kivra::fuzz::Text(data, size), &error, engine::JsonReader::kMaxDocumentDepth);
  if (!doc) return 0;
  engine::SceneBuilder::Result built = engine::SceneBuilder::Build(*doc, "scenes/fuzz.json");
  (void)built;
  if (doc->is_object() && doc->contains("renderSettings")) {
    engine::RenderSettingsState settings;
    std::string renderError;
    (void)engine::RenderSettings::Read(doc->at("renderSettings"), settings, renderError);
  }
  return 0;
}
