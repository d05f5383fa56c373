/*
 * Keeps one scenery object alive between Active and Deactivate, with _root as the only record of
 * whether the scenery is chosen. Resolve derives the bundle or folder name and the object name
 * from the id; Active creates the object from them, and Show places it and switches it on or off.
 * The bundle must be loaded before Active, which does not load it.
 */
#include "builder/scenery/ComplexScenery.h"

#include "builder/BuilderManager.h"
#include "builder/scenery/SceneryAssetLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/util/AsciiText.h"

namespace TRX {

void ComplexScenery::Awake() { Resolve(); }
void ComplexScenery::Start() { Resolve(); }

void ComplexScenery::Resolve() {
  // Only a name taken from the object is lowercased; an id set in the scene is used as it stands.
  // An object named "Desert" gives "desert", then "scenery_desert" or
  // "Resources/SceneryLocations/desert/".
  if (id.empty()) id = engine::AsciiText::ToLower(gameObject()->name());
  assetBundle = isAssetBundle ? "scenery_" + id
                              : std::string(SceneryAssetLoader::kBuiltInPrefix) + "SceneryLocations/" + id + "/";
  templateID = id;
}

std::string ComplexScenery::GetId() const { return id; }

std::string ComplexScenery::GetAssetBundleUrl() const { return assetBundle; }

void ComplexScenery::Active() {
  if (IsActive()) return;
  // If nothing could be created, _root stays empty and IsActive stays false, so a later call tries
  // again.
  _root = engine::Ref<engine::GameObject>(
      SceneryAssetLoader::InstantiateScenery(assetBundle, templateID, engine::Vector3::zero));
}

void ComplexScenery::Deactivate() {
  if (!IsActive()) return;
  engine::Destroy(_root.get());
  // Clearing the handle here makes IsActive false at once, so Active can create a new object
  // straight away.
  _root = {};
}

void ComplexScenery::Show(bool enabled) {
  if (!_root) return;
  if (enabled) {
    const auto* bm = engine::FindObjectOfType<BuilderManager>();
    _root->transform()->SetPosition(engine::Vector3(0.0f, bm ? bm->GetGroundLevel() : 0.0f, 0.0f));
  }
  _root->SetActive(enabled);
}

bool ComplexScenery::IsShowing() const { return _root && _root->activeSelf(); }

void ComplexScenery::OnDestroy() { Deactivate(); }

KIVRA_REGISTER_COMPONENT(ComplexScenery, engine::Behaviour) {
  type.Field("id", &ComplexScenery::id)
      .Field("addedValue", &ComplexScenery::addedValue)
      .Field("requiredXp", &ComplexScenery::requiredXp)
      .Field("unlockPrice", &ComplexScenery::unlockPrice)
      .Field("isAssetBundle", &ComplexScenery::isAssetBundle)
      .Field("assetBundle", &ComplexScenery::assetBundle)
      .Field("templateID", &ComplexScenery::templateID)
      .Field("relativeGroundLevel", &ComplexScenery::relativeGroundLevel)
      .Field("_root", &ComplexScenery::_root)
      .Method("GetId", &ComplexScenery::GetId)
      .Method("IsActive", &ComplexScenery::IsActive)
      .Method("IsShowing", &ComplexScenery::IsShowing)
      .Method("GetAssetBundleUrl", &ComplexScenery::GetAssetBundleUrl);
}

}  // namespace TRX
