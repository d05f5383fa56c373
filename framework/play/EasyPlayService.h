#pragma once
// Binds the play facade to scenes and buttons: when its scene starts it signs in or shows
// leaderboards, as `actionAtStart` says, and a sign-in result loads `succeedScene` or
// `failScene` (each when set). The sign-in waits `timeOut` seconds of game time and then
// takes whether the user is signed in as the result; when the service is not available the
// result is a failure at once. While enabled it also takes the facade's sign-in results.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Codec.h"
#include "engine/routines/Routine.h"

namespace Zentor {

class EasyPlayService : public engine::Behaviour {
 public:
  enum class PlayAction { None = 0, SignIn = 1, ShowLeaderboards = 2, ShowLeaderboard = 3 };

  // ---- Scene data ----
  PlayAction actionAtStart = PlayAction::None;
  bool signIn = true;  // sign in first when needed
  std::string leaderboardID;
  std::string succeedScene;
  std::string failScene;
  float timeOut = 10.0f;

  // ---- For buttons ----
  void SignIn();
  // The given leaderboard; `leaderboardID` when it is empty.
  void ShowLeaderboard(const std::string& leaderboard = "");
  void ShowLeaderboards();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  engine::Routine SignInRoutine(int attempt);
  // A result from the facade's event.
  void OnResult(bool result);
  // Any result: loads its scene.
  void Finish(bool result);

  engine::Coroutine routine_;
  int token_ = 0;
  int attempt_ = 0;  // sign-ins started
  int settled_ = 0;  // the last one that has its result
  bool inRoutine_ = false;
};

KIVRA_ENUM_NAMES(EasyPlayService::PlayAction, {"None", EasyPlayService::PlayAction::None},
                 {"SignIn", EasyPlayService::PlayAction::SignIn},
                 {"ShowLeaderboards", EasyPlayService::PlayAction::ShowLeaderboards},
                 {"ShowLeaderboard", EasyPlayService::PlayAction::ShowLeaderboard})

}  // namespace Zentor
