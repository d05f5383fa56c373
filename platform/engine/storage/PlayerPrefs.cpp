/*
 * Forwards each static call to the preference store of the current engine, keeping no copy of
 * values or store.
 */
#include "engine/storage/PlayerPrefs.h"

#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {

namespace {
// Looked up anew on each call, so a change of current engine takes effect at once; no reference is
// cached that could outlive its engine.
KeyValueStore& Store() { return Engine::Current().prefs(); }
}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int def) { return Store().GetInt(key, def); }
float PlayerPrefs::GetFloat(const std::string& key, float def) { return Store().GetFloat(key, def); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
  return Store().GetString(key, def);
}
void PlayerPrefs::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
bool PlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
// The store's bool result is not passed on; a failed save shows only in the log.
void PlayerPrefs::Save() { Store().Save(); }

}  // namespace engine
