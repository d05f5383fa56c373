#pragma once
// A game-services provider (sign-in, leaderboards, scores, achievements) behind the play
// facade. Its three results arrive through its events, possibly inside the call that asked.

#include <cstdint>
#include <string>

#include "engine/messaging/Event.h"

namespace Zentor {

class Play;

class IPlayService {
 public:
  virtual ~IPlayService() = default;

  virtual engine::Event<bool>& OnSignIn() = 0;
  virtual engine::Event<bool>& OnPostScore() = 0;
  virtual engine::Event<bool>& OnUnlockAchievement() = 0;

  virtual void Initialize(Play* play) = 0;
  virtual void SignIn() = 0;
  virtual bool IsSignedIn() = 0;
  virtual void ShowLeaderboadUI(const std::string& leaderboard) = 0;
  virtual void ShowLeaderboadsUI() = 0;
  virtual void PostScore(const std::string& leaderboard, int64_t score) = 0;
  virtual void UnlockAchievement(const std::string& achievement) = 0;
  virtual void ShowAchievementsUI() = 0;
};

}  // namespace Zentor
