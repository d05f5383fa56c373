/*
 * Carries a sign-in from the request to the scene that follows it. SignIn numbers the attempt and
 * starts SignInRoutine; the result comes either from the facade's event through OnResult or from
 * the routine once its wait is over, and both end in Finish. The members attempt_, settled_ and
 * inRoutine_ keep an attempt answered by the event from being finished again by its timeout.
 */
#include "framework/play/EasyPlayService.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/ZtApi.h"
#include "framework/play/Play.h"

namespace Zentor {

void EasyPlayService::OnEnable() {
  if (Play* play = ZtApi::Play()) {
    // The handler holds a Ref and looks the component up on each call, instead of relying on a raw
    // pointer.
    engine::Ref<EasyPlayService> self(this);
    token_ = play->OnSignIn.Subscribe([self](bool result) {
      if (EasyPlayService* s = self.get()) s->OnResult(result);
    });
  }
}

void EasyPlayService::OnDisable() {
  if (Play* play = ZtApi::Play(); play && token_) play->OnSignIn.Unsubscribe(token_);
  token_ = 0;
}

void EasyPlayService::Start() {
  switch (actionAtStart) {
    case PlayAction::SignIn: SignIn(); break;
    case PlayAction::ShowLeaderboards: ShowLeaderboards(); break;
    case PlayAction::ShowLeaderboard: ShowLeaderboard(); break;
    case PlayAction::None: break;
  }
}

void EasyPlayService::SignIn() {
  // A new request replaces the wait of the earlier one, but a routine that is itself inside the
  // facade's SignIn call must not be stopped from within.
  if (routine_.running() && !inRoutine_) StopCoroutine(routine_);
  ++attempt_;
  routine_ = StartCoroutine(SignInRoutine(attempt_));
}

void EasyPlayService::ShowLeaderboard(const std::string& leaderboard) {
  if (Play* play = ZtApi::Play()) play->ShowLeaderboardUI(leaderboard.empty() ? leaderboardID : leaderboard, signIn);
}

void EasyPlayService::ShowLeaderboards() {
  if (Play* play = ZtApi::Play()) play->ShowLeaderboardsUI(signIn);
}

engine::Routine EasyPlayService::SignInRoutine(int attempt) {
  Play* play = ZtApi::Play();
  if (!play || !play->IsAvailable()) {
    Finish(false);
    co_return;
  }
  inRoutine_ = true;
  play->SignIn();
  inRoutine_ = false;
  // On the first attempt both numbers are 1 once Finish has run inside the call, so the routine
  // ends here and does not deliver a second result.
  if (settled_ == attempt) co_return;  // answered inside the call
  const float wait = std::isfinite(timeOut) ? timeOut : 0.0f;
  co_await engine::WaitForSeconds(wait);
  // Looked up again, because the facade may have changed or gone during the wait.
  Play* after = ZtApi::Play();
  Finish(after && after->IsSignedIn());
}

// Also runs for sign-ins not started by SignIn, such as one Play begins in order to show a
// leaderboard, and these load a scene too.
void EasyPlayService::OnResult(bool result) {
  // A result from the facade ends the waiting routine (one answered inside the routine's own
  // call ends it when the call returns).
  if (routine_.running() && !inRoutine_) StopCoroutine(routine_);
  Finish(result);
}

void EasyPlayService::Finish(bool result) {
  settled_ = attempt_;
  const std::string& scene = result ? succeedScene : failScene;
  // An empty name means staying in the current scene.
  if (scene.empty()) return;
  if (!engine::Engine::Current().scenes().LoadScene(scene))
    engine::Log::Warning("[play] cannot load the scene '" + scene + "'");
}

KIVRA_REGISTER_COMPONENT(EasyPlayService, engine::Behaviour) {
  type.Field("actionAtStart", &EasyPlayService::actionAtStart)
      .Field("signIn", &EasyPlayService::signIn)
      .Field("leaderboardID", &EasyPlayService::leaderboardID)
      .Field("succeedScene", &EasyPlayService::succeedScene)
      .Field("failScene", &EasyPlayService::failScene)
      .Field("timeOut", &EasyPlayService::timeOut)
      .Method("SignIn", &EasyPlayService::SignIn)
      .Method("ShowLeaderboard", &EasyPlayService::ShowLeaderboard)
      .Method("ShowLeaderboards", &EasyPlayService::ShowLeaderboards);
}

}  // namespace Zentor
