/*
 * Owns the players and controllers of the running engine and updates them once a frame while a
 * manager is set. Initialize builds the players and hooks Update into the frame start, and
 * Shutdown empties everything again. Players hold plain pointers to the controllers owned here, so
 * a controller must leave the players before it is destroyed.
 */
#include "engine/input/gameinput/GameInput.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/InputState.h"
#include "engine/input/gameinput/InputManager.h"

namespace engine::gameinput {

namespace {
struct GameInputState {
  Ref<InputManager> manager;
  std::vector<std::unique_ptr<Player>> players;
  // The same players as plain pointers, in the same order, so that players() can return a
  // reference. Both lists must change together.
  std::vector<Player*> playerList;
  std::vector<std::unique_ptr<Controller>> controllers;
  Event<> inputSourceUpdate;
  // Not reset by Initialize or Shutdown, so a later set of controllers gets new ids.
  int nextControllerId = 0;
  // Stays set after Shutdown, so that a second Initialize does not add the frame hook again and
  // update twice a frame.
  bool hooked = false;
};

// Null when there is no current engine, which lets isReady, Shutdown and Update return quietly in
// that case.
GameInputState* State() {
  Engine* e = Engine::CurrentOrNull();
  return e ? &e->Static<GameInputState>() : nullptr;
}
}  // namespace

bool GameInput::isReady() {
  GameInputState* s = State();
  return s && s->manager;
}

InputManager* GameInput::inputManager() {
  GameInputState* s = State();
  return s ? s->manager.get() : nullptr;
}

Player* GameInput::GetPlayer(int id) {
  if (!isReady()) return nullptr;
  auto& players = State()->players;
  return id >= 0 && id < static_cast<int>(players.size()) ? players[static_cast<size_t>(id)].get() : nullptr;
}

int GameInput::playerCount() { return isReady() ? static_cast<int>(State()->players.size()) : 0; }

const std::vector<Player*>& GameInput::players() {
  static const std::vector<Player*> none;
  return isReady() ? State()->playerList : none;
}

Event<>& GameInput::InputSourceUpdateEvent() { return Static<GameInputState>().inputSourceUpdate; }

void GameInput::Initialize(InputManager* manager, int playerCount) {
  GameInputState& s = Static<GameInputState>();
  s.manager = Ref<InputManager>(manager);
  // Players and controllers from an earlier setup are destroyed here, so pointers to them must not
  // be kept across this call.
  s.players.clear();
  s.playerList.clear();
  s.controllers.clear();
  for (int i = 0; i < std::max(0, playerCount); ++i) {
    s.players.push_back(std::make_unique<Player>(i, "Player" + std::to_string(i)));
    s.playerList.push_back(s.players.back().get());
  }
  if (!s.hooked) {
    s.hooked = true;
    InputState::Current();  // the engine's input updates first
    Engine::Current().AddFrameHook(FramePhase::FrameStart, [] { GameInput::Update(); });
  }
}

CustomController* GameInput::AddCustomController(const std::string& tag, int playerId, int buttonCount, int axisCount) {
  GameInputState& s = Static<GameInputState>();
  auto c = std::make_unique<CustomController>(ControllerType::Custom, s.nextControllerId++, "Custom Controller", tag,
                                              buttonCount, axisCount);
  CustomController* raw = c.get();
  s.controllers.push_back(std::move(c));
  // With an id that names no player, the controller is still owned, committed and returned, but
  // feeds no actions.
  if (Player* p = GetPlayer(playerId)) p->AddController(raw);
  return raw;
}

Joystick* GameInput::AddJoystick(const std::string& name, int playerId) {
  if (!isReady()) return nullptr;
  GameInputState& s = *State();
  auto j = std::make_unique<Joystick>(s.nextControllerId++, name);
  Joystick* raw = j.get();
  s.controllers.push_back(std::move(j));
  if (Player* p = GetPlayer(playerId)) p->AddController(raw);
  return raw;
}

void GameInput::RemoveJoystick(Joystick* joystick) {
  GameInputState* s = State();
  if (!s || !joystick) return;
  // The players let go first, because the erase below destroys the joystick; the caller's pointer
  // is dead afterwards.
  for (auto& p : s->players) p->RemoveController(joystick);
  auto& cs = s->controllers;
  cs.erase(std::remove_if(cs.begin(), cs.end(), [joystick](const auto& c) { return c.get() == joystick; }), cs.end());
}

void GameInput::Shutdown(InputManager* manager) {
  GameInputState* s = State();
  // A second manager that removes itself also ends up here from its OnDestroy; this test keeps it
  // from tearing down the first one's setup.
  if (!s || s->manager.get() != manager) return;
  s->manager.reset();
  s->players.clear();
  s->playerList.clear();
  s->controllers.clear();
}

void GameInput::Update() {
  GameInputState* s = State();
  if (!s || !s->manager) return;
  // Raised before the commits, so values set by its handlers reach the players in this same frame.
  s->inputSourceUpdate.Raise();
  for (auto& c : s->controllers) c->Commit();
  for (auto& p : s->players) p->Update();
}

}  // namespace engine::gameinput
