#include "screens/rides/RideAdPieces.h"

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CodecContext.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "screens/rides/RideScene.h"

namespace {

std::vector<engine::Ref<engine::Behaviour>> Find(const char* typeName) {
  std::vector<engine::Ref<engine::Behaviour>> out;
  engine::Engine::Current().ForEachBehaviour([&](engine::Behaviour* b) {
    if (b->typeName() == typeName && b->gameObject() && b->gameObject()->activeInHierarchy()) out.emplace_back(b);
  });
  return out;
}

bool Call(engine::Behaviour* b, const char* method, const engine::Value& arg) {
  const engine::TypeInfo* type = b->typeInfo();
  const engine::MethodInfo* m = type ? type->FindMethod(method) : nullptr;
  return m && engine::InvokeMethod(b, *type, *m, arg, nullptr);
}

// The show mode as the type writes it: its name, or its number.
engine::Json ShowMode(engine::Behaviour* b) {
  for (const engine::TypeInfo* type = b->typeInfo(); type; type = type->Base())
    for (const engine::FieldInfo& field : type->fields)
      if (field.name == "showMode" && field.write) {
        const void* instance = type->cast(b);
        engine::WriteContext ctx;
        return instance ? field.write(instance, ctx) : engine::Json();
      }
  return {};
}

bool IsManual(engine::Behaviour* b) {
  const engine::Json mode = ShowMode(b);
  return (mode.is_string() && mode.get<std::string>() == RideAdPieces::kManualMode) ||
         (mode.is_number_integer() && mode.get<int>() == RideAdPieces::kManualModeValue);
}

}  // namespace

bool RideAdPieces::InBuild(const char* typeName, const std::string& step) {
  if (engine::TypeRegistry::Instance().Find(typeName)) return true;
  RideScene::Warn(std::string(typeName) + " is not part of this build: " + step + " skipped");
  return false;
}

int RideAdPieces::HideTileAds() {
  if (!InBuild(kTileAd, "hiding the tile ads")) return 0;
  int hidden = 0;
  for (auto& tile : Find(kTileAd))
    if (tile && Call(tile.get(), "SetVisibility", engine::Value(false))) ++hidden;
  return hidden;
}

int RideAdPieces::LoadManualBillboards() {
  if (!InBuild(kBillboard, "loading the manual billboards")) return 0;
  int started = 0;
  for (auto& billboard : Find(kBillboard))
    if (billboard && IsManual(billboard.get()) && Call(billboard.get(), "LoadBillboard", engine::Value())) ++started;
  return started;
}
