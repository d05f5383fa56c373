#pragma once
// The scene "update-app": recommends (rootRecommended) or demands (rootRequired) an update of
// the app, with buttons that open the store link or skip to the menu. The Escape (back) key
// quits the app. Analytics: "request-app-update" when the scene starts, "app-update-selected"
// and "app-update-skip" for the buttons.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace ZT::AppUpdates::Behaviours {

class UpdateAppManager : public engine::Behaviour {
 public:
  static constexpr const char* kScene = "update-app";
  static constexpr const char* kMenuScene = "menu";

  // ---- Scene data ----
  engine::Ref<engine::GameObject> rootRequired;
  engine::Ref<engine::GameObject> rootRecommended;

  // What the scene shows, kept by OpenUpdateManager for the process.
  static bool required();
  static std::string url();
  // Keeps both and loads the scene "update-app".
  static void OpenUpdateManager(bool required, const std::string& url);

  void ClickUpdate();
  void ClickSkip();

  void Start() override;
  void Update() override;
};

}  // namespace ZT::AppUpdates::Behaviours
