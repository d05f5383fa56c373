/*
 * Forwards requests to a single provider and raises the provider's results again as its own
 * events. SystemInit connects the two, creating an EmptyPlayServiceProvider if SetProvider has
 * supplied none, so a provider has to be set before it runs. A request that needs a sign-in first
 * is remembered by Record, and OnSignInResult performs it when the sign-in succeeds.
 */
#include "framework/play/Play.h"

#include "engine/core/Reflect.h"
#include "framework/play/EmptyPlayServiceProvider.h"
#include "framework/settings/ztSettings.h"

namespace Zentor {

void Play::SetProvider(std::unique_ptr<IPlayService> provider) {
  // Must come before the assignment: the tokens belong to the old provider, which is destroyed
  // there.
  Unsubscribe();
  provider_ = std::move(provider);
}

void Play::SystemInit(Settings* settings) {
  systemInit_.Record(gameObject(), settings);
  if (!provider_) provider_ = std::make_unique<EmptyPlayServiceProvider>();
  // Without this, a second SystemInit would subscribe twice to the same provider and every result
  // would be raised twice.
  Unsubscribe();
  // The provider belongs to this component, so its events never outlive it.
  signInToken_ = provider_->OnSignIn().Subscribe([this](bool result) { OnSignInResult(result); });
  postScoreToken_ = provider_->OnPostScore().Subscribe([this](bool result) { OnPostScore.Raise(result); });
  unlockToken_ = provider_->OnUnlockAchievement().Subscribe([this](bool result) { OnUnlockAchievement.Raise(result); });
  provider_->Initialize(this);
}

void Play::Unsubscribe() {
  if (!provider_) return;
  provider_->OnSignIn().Unsubscribe(signInToken_);
  provider_->OnPostScore().Unsubscribe(postScoreToken_);
  provider_->OnUnlockAchievement().Unsubscribe(unlockToken_);
  signInToken_ = postScoreToken_ = unlockToken_ = 0;
}

void Play::OnDestroy() { Unsubscribe(); }

bool Play::IsSignedIn() { return provider_ && provider_->IsSignedIn(); }

std::string Play::ResolveLeaderboard(const std::string& leaderboard) {
  // The name is tried as a settings key and stands for itself when there is no such setting.
  return ZT::Settings::API::ztSettings::GetVariable(leaderboard, leaderboard);
}

void Play::Record(AfterSignIn action, const std::string& param, int64_t score) {
  afterSignIn_ = action;
  afterSigninParam_ = param;
  afterSigninScore_ = score;
}

void Play::SignIn() {
  // A plain sign-in forgets an action left from an earlier request, so it is not performed
  // afterwards.
  Record(AfterSignIn::NONE, "", 0);
  if (!provider_) return;
  // A user who is already signed in still produces a result, so listeners need not check first.
  if (!IsSignedIn())
    provider_->SignIn();
  else
    OnSignIn.Raise(true);
}

void Play::ShowLeaderboardUI(const std::string& leaderboard, bool signIn) {
  if (!provider_) return;
  if (IsSignedIn()) {
    provider_->ShowLeaderboadUI(ResolveLeaderboard(leaderboard));
  } else if (signIn) {
    // Recorded before asking: the provider may answer inside the call.
    Record(AfterSignIn::LEADERBOARD, leaderboard, 0);
    provider_->SignIn();
  }
}

void Play::ShowLeaderboardsUI(bool signIn) {
  if (!provider_) return;
  if (IsSignedIn()) {
    provider_->ShowLeaderboadsUI();
  } else if (signIn) {
    Record(AfterSignIn::LEADERBOARDS, "", 0);
    provider_->SignIn();
  }
}

void Play::PostScore(const std::string& leaderboard, int64_t score, bool signIn) {
  if (!provider_) return;
  if (IsSignedIn()) {
    provider_->PostScore(ResolveLeaderboard(leaderboard), score);
  } else if (signIn) {
    // The name is stored as given; it is resolved when PostScore runs again after the sign-in.
    Record(AfterSignIn::POSTSCORE, leaderboard, score);
    provider_->SignIn();
  }
}

void Play::OnSignInResult(bool result) {
  OnSignIn.Raise(result);
  // Copied out before the record is cleared. Clearing happens on failure too, so a score from a
  // refused sign-in is not posted after a later, unrelated one.
  const AfterSignIn action = afterSignIn_;
  const std::string param = afterSigninParam_;
  const int64_t score = afterSigninScore_;
  Record(AfterSignIn::NONE, "", 0);
  // A sign-in answered while an action is being performed again does not start another
  // round: a provider that reports success without being signed in cannot loop here.
  if (!result || handlingSignIn_) return;
  handlingSignIn_ = true;
  switch (action) {
    // A score of 500 posted while signed out is recorded, then sent from here once the user is
    // signed in. If IsSignedIn is still false, PostScore asks again, and an answer inside that
    // call stops at the handlingSignIn_ test.
    case AfterSignIn::POSTSCORE: PostScore(param, score, true); break;
    case AfterSignIn::LEADERBOARDS: ShowLeaderboardsUI(true); break;
    case AfterSignIn::LEADERBOARD: ShowLeaderboardUI(param, true); break;
    default: break;
  }
  handlingSignIn_ = false;
  // Whatever the performed action recorded on the way is cleared as well.
  Record(AfterSignIn::NONE, "", 0);
}

KIVRA_REGISTER_COMPONENT(Play, engine::Behaviour) {
  type.Field("isServiceAvailable", &Play::isServiceAvailable)
      .Method("SystemInit", &Play::SystemInit)
      .Method("SignIn", &Play::SignIn);
}

}  // namespace Zentor
