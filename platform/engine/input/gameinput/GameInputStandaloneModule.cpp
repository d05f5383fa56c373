/*
 * Answers the UI module's axis and button queries from the chosen game-input players. ReadPlayers
 * makes the choice, the axis query sums over those players, and the button query is true if one of
 * them has just pressed it. Sending moves can also be limited to one per push, for which lastMove_
 * remembers the previous reading.
 */
#include "engine/input/gameinput/GameInputStandaloneModule.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/eventsystems/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/gameinput/GameInput.h"

namespace engine::gameinput {

std::vector<Player*> GameInputStandaloneModule::ReadPlayers() const {
  if (useAllGameInputPlayers) return GameInput::players();
  std::vector<Player*> out;
  // Ids that name no player are skipped; an id listed twice counts twice in the axis sum.
  for (int id : playerIds)
    if (Player* p = GameInput::GetPlayer(id)) out.push_back(p);
  return out;
}

bool GameInputStandaloneModule::IsModuleSupported() { return GameInput::isReady(); }

float GameInputStandaloneModule::ReadAxisRaw(const std::string& axis) {
  if (axis.empty()) return 0.0f;
  float sum = 0.0f;
  for (Player* p : ReadPlayers()) sum += p->GetAxisRaw(axis);
  // Two players pushing 1 each still give 1, while 1 and -1 cancel out to 0.
  return std::clamp(sum, -1.0f, 1.0f);
}

bool GameInputStandaloneModule::ReadButtonDown(const std::string& button) {
  if (button.empty()) return false;
  for (Player* p : ReadPlayers())
    if (p->GetButtonDown(button)) return true;
  return false;
}

bool GameInputStandaloneModule::UseMouse() {
  return allowMouseInput && (!Input::touchSupported() || allowMouseInputIfTouchSupported);
}

bool GameInputStandaloneModule::SendMoveEventToSelectedObject() {
  if (!moveOneElementPerAxisPress) return StandaloneInputModule::SendMoveEventToSelectedObject();
  const Vector2 movement = GetRawMoveVector();
  const bool wasAtRest = lastMove_.x == 0.0f && lastMove_.y == 0.0f;
  // Stored before the early return, so that a return to rest is noticed. Readings of x = 0, 1, 1,
  // 0, 1 send a move at the second and the fifth; going straight from 1 to -1 sends none.
  lastMove_ = movement;
  if (!wasAtRest) return false;
  bool moved = false;
  return SendMoveEvent(movement, moved);
}

void GameInputStandaloneModule::DescribeType(TypeBuilder<GameInputStandaloneModule>& type) {
  type.Field("useAllGameInputPlayers", &GameInputStandaloneModule::useAllGameInputPlayers)
      .Field("playerIds", &GameInputStandaloneModule::playerIds)
      .Field("moveOneElementPerAxisPress", &GameInputStandaloneModule::moveOneElementPerAxisPress)
      .Field("allowMouseInput", &GameInputStandaloneModule::allowMouseInput)
      .Field("allowMouseInputIfTouchSupported", &GameInputStandaloneModule::allowMouseInputIfTouchSupported);
}

KIVRA_REGISTER_COMPONENT(GameInputStandaloneModule, engine::StandaloneInputModule) {
  GameInputStandaloneModule::DescribeType(type);
}

}  // namespace engine::gameinput
