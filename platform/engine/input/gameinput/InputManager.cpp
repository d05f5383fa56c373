/*
 * Turns the component's fields into a running package when it wakes, and shuts the package down
 * when it is destroyed.
 */
#include "engine/input/gameinput/InputManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/input/gameinput/GameInput.h"
#include "engine/log/Log.h"

namespace engine::gameinput {

void InputManager::Awake() {
  if (InputManager* other = GameInput::inputManager(); other && other != this) {
    Log::Warning("[game input] a second input manager on '" + gameObject()->GetPath() + "' removes itself");
    Destroy(gameObject());
    // Leaves before Initialize, which would destroy the first manager's players and controllers.
    return;
  }
  constexpr int kMaxPlayers = 16;
  // Both -1 and 17 become 1, but 0 is accepted and makes no players.
  if (playerCount < 0 || playerCount > kMaxPlayers) {
    Log::Warning("[game input] playerCount " + std::to_string(playerCount) + " is out of range; using 1");
    playerCount = 1;
  }
  // Must come before the controllers are added: it clears the controller list and creates the
  // players they are assigned to.
  GameInput::Initialize(this, playerCount);
  for (const auto& setup : customControllers) {
    // This only warns; the controller is still created and bound, without a player.
    if (!GameInput::GetPlayer(setup.player))
      Log::Warning("[game input] custom controller '" + setup.tag + "' names no player " +
                   std::to_string(setup.player));
    CustomController* c = GameInput::AddCustomController(
        setup.tag, setup.player, static_cast<int>(setup.buttons.size()), static_cast<int>(setup.axes.size()));
    for (size_t i = 0; i < setup.buttons.size(); ++i) c->BindButton(static_cast<int>(i), setup.buttons[i]);
    for (size_t i = 0; i < setup.axes.size(); ++i) c->BindAxis(static_cast<int>(i), setup.axes[i]);
  }
  // Only an object without a parent is kept across scene loads; a child is left as it is.
  if (dontDestroyOnLoad && !gameObject()->parent()) DontDestroyOnLoad(gameObject());
}

void InputManager::OnDestroy() { GameInput::Shutdown(this); }

KIVRA_REGISTER_COMPONENT(InputManager, engine::Behaviour) {
  type.Field("playerCount", &InputManager::playerCount)
      .Field("dontDestroyOnLoad", &InputManager::dontDestroyOnLoad)
      .Field("customControllers", &InputManager::customControllers);
}

}  // namespace engine::gameinput
