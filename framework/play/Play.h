#pragma once
// The framework's game-services facade on its "[play]" object, over a provider (the empty one
// unless another is set before "SystemInit"). Leaderboard names are replaced by the value of
// the setting of that name when it is not empty.
//
// Asked for a leaderboard or a score while signed out with `signIn` true, it records the
// action, asks the provider to sign in, and performs the action once the sign-in succeeds.
// Every sign-in result clears the recorded action. A provider may answer inside the call.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Codec.h"
#include "engine/messaging/Event.h"
#include "framework/core/SystemInitRecord.h"
#include "framework/play/IPlayService.h"

namespace Zentor {

class Settings;

class Play : public engine::Behaviour {
 public:
  // The action waiting for a sign-in.
  enum class AfterSignIn {
    NONE = 0,
    LEADERBOARD = 1,
    LEADERBOARDS = 2,
    POSTSCORE = 3,
    UNLOCKACHIEVEMENT = 4,
    ACHIEVMENTS = 5
  };

  bool isServiceAvailable = false;  // nothing sets it in this build

  engine::Event<bool> OnSignIn;
  engine::Event<bool> OnPostScore;
  engine::Event<bool> OnUnlockAchievement;

  // Message from the framework object, with its settings object.
  void SystemInit(Settings* settings);

  // A provider to use instead of the empty one; takes effect at "SystemInit".
  void SetProvider(std::unique_ptr<IPlayService> provider);
  IPlayService* provider() const { return provider_.get(); }

  bool IsAvailable() const { return isServiceAvailable; }
  bool IsSignedIn();
  // Drops the waiting action; signs in, or reports success at once when signed in already.
  void SignIn();
  void ShowLeaderboardUI(const std::string& leaderboard, bool signIn);
  void ShowLeaderboardsUI(bool signIn);
  void PostScore(const std::string& leaderboard, int64_t score, bool signIn);

  AfterSignIn afterSignIn() const { return afterSignIn_; }
  const std::string& afterSigninParam() const { return afterSigninParam_; }
  int64_t afterSigninScore() const { return afterSigninScore_; }

  // The leaderboard as the provider knows it: the setting of that name when it is not empty.
  static std::string ResolveLeaderboard(const std::string& leaderboard);

  const SystemInitRecord& systemInit() const { return systemInit_; }

  void OnDestroy() override;

 private:
  void Record(AfterSignIn action, const std::string& param, int64_t score);
  void OnSignInResult(bool result);
  void Unsubscribe();

  std::unique_ptr<IPlayService> provider_;
  AfterSignIn afterSignIn_ = AfterSignIn::NONE;
  std::string afterSigninParam_;
  int64_t afterSigninScore_ = 0;
  bool handlingSignIn_ = false;
  int signInToken_ = 0;
  int postScoreToken_ = 0;
  int unlockToken_ = 0;
  SystemInitRecord systemInit_;
};

KIVRA_ENUM_NAMES(Play::AfterSignIn, {"NONE", Play::AfterSignIn::NONE}, {"LEADERBOARD", Play::AfterSignIn::LEADERBOARD},
                 {"LEADERBOARDS", Play::AfterSignIn::LEADERBOARDS}, {"POSTSCORE", Play::AfterSignIn::POSTSCORE},
                 {"UNLOCKACHIEVEMENT", Play::AfterSignIn::UNLOCKACHIEVEMENT},
                 {"ACHIEVMENTS", Play::AfterSignIn::ACHIEVMENTS})

}  // namespace Zentor
