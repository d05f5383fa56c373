#pragma once
// The game-services provider of this build: it never signs in, answers every sign-in, score
// and achievement with failure at once (inside the call), and shows nothing.

#include "engine/core/Ref.h"
#include "framework/play/IPlayService.h"

namespace Zentor {

class EmptyPlayServiceProvider : public IPlayService {
 public:
  engine::Event<bool>& OnSignIn() override { return onSignIn_; }
  engine::Event<bool>& OnPostScore() override { return onPostScore_; }
  engine::Event<bool>& OnUnlockAchievement() override { return onUnlockAchievement_; }

  void Initialize(Play* play) override;
  void SignIn() override { onSignIn_.Raise(false); }
  bool IsSignedIn() override { return false; }
  void ShowLeaderboadUI(const std::string&) override {}
  void ShowLeaderboadsUI() override {}
  void PostScore(const std::string&, int64_t) override { onPostScore_.Raise(false); }
  void UnlockAchievement(const std::string&) override { onUnlockAchievement_.Raise(false); }
  void ShowAchievementsUI() override {}

  // The facade it was initialised with, while it exists.
  Play* play() const;

 private:
  engine::Ref<Play> play_;
  engine::Event<bool> onSignIn_;
  engine::Event<bool> onPostScore_;
  engine::Event<bool> onUnlockAchievement_;
};

}  // namespace Zentor
