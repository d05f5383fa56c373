/*
 * Masks or detects listed words in text by passing it to a masker filled from word-list assets.
 * Loading happens once, in Awake or at the first query, whichever comes first.
 */
#include "online/wordfilter/BadWordManager.h"

#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "engine/resources/Asset.h"
#include "engine/resources/ResourceCache.h"

namespace TRX::Online {

void BadWordManager::Awake() { EnsureLoaded(); }

void BadWordManager::Reload() {
  // Cleared first so that a repeated Reload does not add to the earlier lists.
  masker_.Clear();
  masker_.SetMask(mask);
  for (const std::string& name : wordLists) {
    const engine::TextAsset* list = engine::Resources::Load<engine::TextAsset>(name);
    if (list == nullptr) {
      engine::Log::Warning("BadWordManager: no word list '" + name + "'");
      continue;
    }
    masker_.AddList(list->text());
  }
  // Set even if lists were missing, so later changes to wordLists or mask need an explicit Reload.
  loaded_ = true;
}

void BadWordManager::EnsureLoaded() {
  if (!loaded_) Reload();
}

std::string BadWordManager::ReplaceAll(const std::string& text) {
  EnsureLoaded();
  return masker_.ReplaceAll(text);
}

bool BadWordManager::Contains(const std::string& text) {
  EnsureLoaded();
  return masker_.Contains(text);
}

KIVRA_REGISTER_COMPONENT(BadWordManager, engine::Behaviour) {
  type.Field("wordLists", &BadWordManager::wordLists)
      .Field("mask", &BadWordManager::mask)
      .Method("Reload", &BadWordManager::Reload);
}

}  // namespace TRX::Online
