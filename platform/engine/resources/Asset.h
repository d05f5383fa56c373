#pragma once
// Something loaded from the app's built-in resources (text, configuration objects, sprites).
// Assets are owned by the engine's resource cache and referenced by their resource name.

#include <string>

#include "engine/core/Object.h"

namespace engine {

class Asset : public Object {
 public:
  // The name it was loaded by, e.g. "Settings/CoreSettings".
  const std::string& resourceName() const { return resourceName_; }
  void SetResourceName(std::string n) { resourceName_ = std::move(n); }

 private:
  std::string resourceName_;
};

// A configuration object authored as data: {"type": "CoreSettings", "appVersion": "1.0", ...}.
class ScriptableObject : public Asset {};

class TextAsset : public Asset {
 public:
  TextAsset() = default;
  explicit TextAsset(std::string text) : text_(std::move(text)) {}
  const std::string& text() const { return text_; }
  const std::string& bytes() const { return text_; }

 private:
  std::string text_;
};

}  // namespace engine
