/*
 * Static access to preferences for callers that hold no store. The class has no state of its own,
 * so a call acts on whichever engine is current, and changes wait in that engine's store until
 * Save.
 */
#pragma once
// The engine's stored preferences facade, over the running engine's store.

#include <string>

namespace engine {

class PlayerPrefs {
 public:
  static int GetInt(const std::string& key, int def = 0);
  static float GetFloat(const std::string& key, float def = 0.0f);
  static std::string GetString(const std::string& key, const std::string& def = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();
};

}  // namespace engine
