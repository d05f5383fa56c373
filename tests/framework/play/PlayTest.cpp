// The play-services facade: the empty provider's answers, the deferred actions around a
// sign-in, leaderboard names from settings, and the provider's subscriptions.

#include "framework/play/Play.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "framework/play/EmptyPlayServiceProvider.h"
#include "framework/utils/ServiceStage.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using Zentor::Play;
using AfterSignIn = Play::AfterSignIn;

// A provider that signs in when asked (answering inside the call, as real ones may) and
// records what reached it.
class FakeProvider : public Zentor::IPlayService {
 public:
  // Serves both as the result reported to listeners and, in the normal case, as the new signed-in
  // state.
  bool signInSucceeds = true;
  bool signedIn = false;
  // Makes the provider claim success while IsSignedIn still says false, the contradiction that
  // could send the facade round in circles.
  bool reportSuccessWithoutSigningIn = false;
  int signIns = 0;
  // Calls in the order they arrived, each with its arguments as text, so one comparison checks
  // order, names and scores together.
  std::vector<std::string> calls;

  engine::Event<bool>& OnSignIn() override { return signIn_; }
  engine::Event<bool>& OnPostScore() override { return postScore_; }
  engine::Event<bool>& OnUnlockAchievement() override { return unlock_; }
  void Initialize(Play*) override { calls.push_back("init"); }
  // The state is set before the event is raised, because listeners run inside Raise. The facade
  // performs its waiting action there and would otherwise find the user still signed out and ask a
  // second time.
  void SignIn() override {
    ++signIns;
    if (!reportSuccessWithoutSigningIn) signedIn = signInSucceeds;
    signIn_.Raise(signInSucceeds);
  }
  bool IsSignedIn() override { return signedIn; }
  void ShowLeaderboadUI(const std::string& lb) override { calls.push_back("board " + lb); }
  void ShowLeaderboadsUI() override { calls.push_back("boards"); }
  void PostScore(const std::string& lb, int64_t score) override {
    calls.push_back("score " + lb + " " + std::to_string(score));
    postScore_.Raise(true);
  }
  void UnlockAchievement(const std::string& a) override { unlock_.Raise(true); }
  void ShowAchievementsUI() override {}

 private:
  engine::Event<bool> signIn_, postScore_, unlock_;
};

class PlayTest : public ::testing::Test {
 protected:
  // A provider must be set before SystemInit, which is what hands it the facade and leaves "init"
  // as its first call. Without one, the facade ends up with the empty provider. The lambdas write
  // into the fixture's vectors.
  Play* CreatePlay(std::unique_ptr<Zentor::IPlayService> provider = nullptr) {
    auto* go = engine::GameObject::Create("[play]");
    auto* play = go->AddComponent<Play>();
    if (provider) play->SetProvider(std::move(provider));
    go->SendMessage("SystemInit", engine::Value(static_cast<engine::Object*>(stage.settings())));
    play->OnSignIn.Subscribe([this](bool r) { signIns.push_back(r); });
    play->OnPostScore.Subscribe([this](bool r) { scores.push_back(r); });
    return play;
  }

  EngineHarness h;
  ServiceStage stage;
  std::vector<bool> signIns;
  std::vector<bool> scores;
};

// With signIn false, a request made while signed out is simply dropped: no sign-in is asked for
// and no score result is raised. Calling the provider directly does raise a failure, which the
// facade passes on.
TEST_F(PlayTest, TheEmptyProviderIsNeverSignedInAndReportsFailureAtOnce) {
  Play* play = CreatePlay();
  auto* provider = dynamic_cast<Zentor::EmptyPlayServiceProvider*>(play->provider());
  ASSERT_NE(provider, nullptr);
  EXPECT_EQ(provider->play(), play);
  EXPECT_FALSE(play->IsAvailable());
  EXPECT_FALSE(play->IsSignedIn());
  play->SignIn();
  EXPECT_EQ(signIns, std::vector<bool>{false});
  play->ShowLeaderboardUI("top", false);
  play->ShowLeaderboardsUI(false);
  play->PostScore("top", 10, false);
  EXPECT_EQ(signIns.size(), 1u);  // not asked to sign in
  EXPECT_TRUE(scores.empty());
  // Results of the provider reach the facade's events.
  std::vector<bool> unlocks;
  play->OnUnlockAchievement.Subscribe([&](bool r) { unlocks.push_back(r); });
  provider->UnlockAchievement("a");
  provider->PostScore("top", 3);
  EXPECT_EQ(unlocks, std::vector<bool>{false});
  EXPECT_EQ(scores, std::vector<bool>{false});
}

// The score is kept while the sign-in runs, and the empty provider answers no before PostScore
// returns. Both the waiting action and its score must be cleared by then, or a later sign-in could
// post an old score.
TEST_F(PlayTest, AScoreWhileSignedOutAsksForASignInThatFailsAndIsDropped) {
  Play* play = CreatePlay();
  play->PostScore("top", 10, true);
  EXPECT_EQ(signIns, std::vector<bool>{false});
  EXPECT_TRUE(scores.empty());
  EXPECT_EQ(play->afterSignIn(), AfterSignIn::NONE);
  EXPECT_EQ(play->afterSigninScore(), 0);
}

// The provider answers inside the call, so by the time ask returns the sign-in is over, the action
// has reached the provider and nothing is waiting.
TEST_F(PlayTest, ASuccessfulSignInPerformsTheWaitingActionOnceAndClearsIt) {
  struct Case {
    const char* name;
    std::function<void(Play*)> ask;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {"score", [](Play* p) { p->PostScore("top", 42, true); }, {"init", "score top 42"}},
      {"board", [](Play* p) { p->ShowLeaderboardUI("top", true); }, {"init", "board top"}},
      {"boards", [](Play* p) { p->ShowLeaderboardsUI(true); }, {"init", "boards"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto fake = std::make_unique<FakeProvider>();
    FakeProvider* provider = fake.get();
    Play* play = CreatePlay(std::move(fake));
    // The vector is shared by all cases, so the results of the facade before are removed first.
    signIns.clear();
    c.ask(play);
    EXPECT_EQ(provider->calls, c.calls);
    EXPECT_EQ(provider->signIns, 1);
    EXPECT_EQ(signIns, std::vector<bool>{true});
    EXPECT_EQ(play->afterSignIn(), AfterSignIn::NONE);
    // Signed in now: straight to the provider.
    c.ask(play);
    EXPECT_EQ(provider->signIns, 1);
    EXPECT_EQ(provider->calls.size(), c.calls.size() + 1);
    // The old facade is destroyed and a frame stepped before the next case creates its own.
    engine::Destroy(play->gameObject());
    h.Step();
  }
}

TEST_F(PlayTest, SignInDropsAWaitingActionAndReportsSuccessWhenSignedInAlready) {
  auto fake = std::make_unique<FakeProvider>();
  FakeProvider* provider = fake.get();
  provider->signInSucceeds = false;
  Play* play = CreatePlay(std::move(fake));
  // The first request raises false and its score of 5 is dropped. The sign-in that follows
  // succeeds, yet the calls still hold only "init", which shows that the old score was not sent
  // after all.
  play->PostScore("top", 5, true);  // fails: nothing waits afterwards
  provider->signInSucceeds = true;
  play->SignIn();
  EXPECT_EQ(provider->calls, std::vector<std::string>{"init"});
  EXPECT_EQ(signIns, (std::vector<bool>{false, true}));
  // Success is raised again for the listeners, but the provider is not asked: its count stays at 2
  // while the facade has reported three results.
  play->SignIn();  // signed in: no new request
  EXPECT_EQ(provider->signIns, 2);
  EXPECT_EQ(signIns, (std::vector<bool>{false, true, true}));
}

// The name is looked up for showing a board and for posting alike. An empty setting counts as
// none, so "weekly" reaches the provider unchanged.
TEST_F(PlayTest, LeaderboardNamesAreReplacedByANonEmptySettingOfThatName) {
  stage.SetVariable("top", "CgkI-top-board");
  stage.SetVariable("weekly", "");
  auto fake = std::make_unique<FakeProvider>();
  FakeProvider* provider = fake.get();
  // Already signed in, so the calls go straight through although signIn is false.
  provider->signedIn = true;
  Play* play = CreatePlay(std::move(fake));
  play->ShowLeaderboardUI("top", false);
  play->PostScore("top", 7, false);
  play->ShowLeaderboardUI("weekly", false);
  EXPECT_EQ(provider->calls,
            (std::vector<std::string>{"init", "board CgkI-top-board", "score CgkI-top-board 7", "board weekly"}));
  EXPECT_EQ(scores, std::vector<bool>{true});
}

// The first request leads to a sign-in that claims success, so the waiting score is performed
// again. The user still counts as signed out, which causes a second sign-in. There it ends, with
// nothing left waiting.
TEST_F(PlayTest, AProviderThatReportsSuccessWithoutSigningInCannotLoop) {
  auto fake = std::make_unique<FakeProvider>();
  FakeProvider* provider = fake.get();
  provider->reportSuccessWithoutSigningIn = true;
  Play* play = CreatePlay(std::move(fake));
  play->PostScore("top", 1, true);
  EXPECT_EQ(provider->signIns, 2);  // the first ask and the one performed again
  EXPECT_EQ(play->afterSignIn(), AfterSignIn::NONE);
}

TEST_F(PlayTest, WithoutAProviderNothingHappens) {
  Play* play = CreatePlay();
  // The one subscriber is the facade itself, which passes the provider's results on.
  EXPECT_EQ(play->provider()->OnSignIn().size(), 1u);
  play->SetProvider(nullptr);
  EXPECT_EQ(play->provider(), nullptr);
  // Without a provider not even a failure is raised, so a caller waiting for a sign-in result
  // would hear nothing.
  play->SignIn();  // no provider: nothing happens
  EXPECT_TRUE(signIns.empty());
}

}  // namespace
}  // namespace kivra::test
