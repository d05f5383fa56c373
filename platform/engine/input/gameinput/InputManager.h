#pragma once
// The game-input package's object in the first scene: it sets the package up when it wakes
// (its players and custom controllers) and keeps itself across scene loads. A second manager
// removes itself, as the package allows only one.
//
//   {"type": "InputManager", "playerCount": 1,
//    "customControllers": [{"tag": "Zentor_Fallback", "player": 0,
//                           "buttons": ["-Vertical", "+Vertical", "Submit"]}]}

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Codec.h"

namespace engine::gameinput {

class InputManager : public Behaviour {
 public:
  struct CustomControllerSetup {
    std::string tag;
    int player = 0;
    // Per button id, its comma-separated action bindings (see Controller).
    std::vector<std::string> buttons;
    std::vector<std::string> axes;

    static void Describe(StructBuilder<CustomControllerSetup>& b) {
      b.Field("tag", &CustomControllerSetup::tag)
          .Field("player", &CustomControllerSetup::player)
          .Field("buttons", &CustomControllerSetup::buttons)
          .Field("axes", &CustomControllerSetup::axes);
    }
  };

  int playerCount = 1;
  bool dontDestroyOnLoad = true;
  std::vector<CustomControllerSetup> customControllers;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace engine::gameinput
