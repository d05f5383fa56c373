#pragma once
// The game-input package's UI input module: the engine's standalone module with navigation,
// submit and cancel read from the package's players' actions instead of the engine's input.
// Pointers still come from the engine's mouse and touches.

#include <vector>

#include "engine/eventsystems/StandaloneInputModule.h"

namespace engine::gameinput {

class Player;

class GameInputStandaloneModule : public StandaloneInputModule {
 public:
  bool useAllGameInputPlayers = true;
  std::vector<int> playerIds{0};
  // Navigation moves once each time an axis leaves rest, never repeating while it is held.
  bool moveOneElementPerAxisPress = false;
  bool allowMouseInput = true;
  bool allowMouseInputIfTouchSupported = true;

  bool IsModuleSupported() override;

  static void DescribeType(TypeBuilder<GameInputStandaloneModule>& type);

 protected:
  float ReadAxisRaw(const std::string& axis) override;
  bool ReadButtonDown(const std::string& button) override;
  bool UseMouse() override;
  bool SendMoveEventToSelectedObject() override;

 private:
  std::vector<Player*> ReadPlayers() const;

  Vector2 lastMove_;
};

}  // namespace engine::gameinput
