#pragma once
// The game-input package's entry point (its static facade), for the running engine:
//
//   if (GameInput::isReady()) {
//     Player* p = GameInput::GetPlayer(0);
//     if (p->GetButtonDown("Submit")) ...
//   }
//
// The package is ready while an InputManager exists. It updates at the start of each frame,
// after the engine's input: it raises InputSourceUpdateEvent (where custom controllers get
// their values), then commits every controller's values and updates the players.

#include <memory>
#include <string>
#include <vector>

#include "engine/input/gameinput/Controller.h"
#include "engine/input/gameinput/Player.h"
#include "engine/messaging/Event.h"

namespace engine::gameinput {

class InputManager;

class GameInput {
 public:
  static bool isReady();
  static InputManager* inputManager();
  static Player* GetPlayer(int id);
  static int playerCount();
  static const std::vector<Player*>& players();

  // Raised at every update, before controllers commit their values.
  static Event<>& InputSourceUpdateEvent();

  // A joystick plugged in and assigned to a player (tests and the player's scripts).
  static Joystick* AddJoystick(const std::string& name, int playerId = 0);
  static void RemoveJoystick(Joystick* joystick);

  // ---- Used by the input manager ----
  static void Initialize(InputManager* manager, int playerCount);
  static CustomController* AddCustomController(const std::string& tag, int playerId, int buttonCount, int axisCount);
  static void Shutdown(InputManager* manager);
  static void Update();
};

}  // namespace engine::gameinput
