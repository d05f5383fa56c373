// The scene helper of the play facade: its start action, the scene loads on sign-in results,
// the sign-in time-out in game time, and listening only while enabled.

#include "framework/play/EasyPlayService.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "framework/core/ZtApiState.h"
#include "framework/play/EmptyPlayServiceProvider.h"
#include "framework/play/Play.h"
#include "framework/utils/ServiceStage.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using Zentor::EasyPlayService;
using Zentor::Play;

class EasyPlayServiceTest : public ::testing::Test {
 protected:
  // Builds the facade by hand in the order the helper relies on: the component is added,
  // initialised with the stage's settings and only then published in the shared state. The object
  // is kept across scene loads, because every test loads a scene after this.
  void SetUp() override {
    auto* go = engine::GameObject::Create("[play]");
    engine::DontDestroyOnLoad(go);
    play = go->AddComponent<Play>();
    go->SendMessage("SystemInit", engine::Value(static_cast<engine::Object*>(stage.settings())));
    engine::Static<Zentor::ZtApiState>().play = engine::Ref<Play>(play);
  }
  // The text before the fields already ends in a comma, so they must not start with one and must
  // not be empty.
  bool LoadHelper(const std::string& fields) {
    return h.LoadSceneJson(R"({"objects": [{"name": "Play", "components": [{"type": "EasyPlayService", )" + fields +
                           "}]}]}");
  }
  std::string Scene() { return h.engine().scenes().GetActiveScene()->name(); }

  EngineHarness h;
  ServiceStage stage;
  // Owned by its game object; the fixture only borrows it.
  Play* play = nullptr;
};

// No provider was set, so the facade works with the empty one, whose sign-in fails within the
// call. One step is therefore enough to reach the fail scene.
TEST_F(EasyPlayServiceTest, SignInAtStartFailsAtOnceAndLoadsTheFailScene) {
  ASSERT_TRUE(LoadHelper(R"("actionAtStart": "SignIn", "succeedScene": "startup", "failScene": "fetch-content")"));
  h.Step();
  EXPECT_EQ(Scene(), "fetch-content");
}

TEST_F(EasyPlayServiceTest, WithoutAFailSceneAFailureLoadsNothing) {
  ASSERT_TRUE(LoadHelper(R"("actionAtStart": "SignIn", "succeedScene": "startup")"));
  h.Step(3);
  EXPECT_EQ(Scene(), "test-scene");
}

// A provider that never answers a sign-in.
class SilentProvider : public Zentor::EmptyPlayServiceProvider {
 public:
  // Counts the request and raises no event, so only the helper's time-out can end the wait.
  void SignIn() override { ++signIns; }
  int signIns = 0;
};

TEST_F(EasyPlayServiceTest, AnAvailableServiceIsGivenTheTimeOutInGameTime) {
  auto silent = std::make_unique<SilentProvider>();
  // The facade takes ownership of the provider below, so the plain pointer is kept to read the
  // count afterwards.
  SilentProvider* provider = silent.get();
  play->SetProvider(std::move(silent));
  // The facade was already initialised in SetUp with another provider, so it is initialised again
  // for the new one.
  play->SystemInit(stage.settings());
  play->isServiceAvailable = true;
  ASSERT_TRUE(LoadHelper(R"("actionAtStart": "SignIn", "timeOut": 2, "failScene": "fetch-content")"));
  // At half speed the time-out of 2 s of game time takes 4 s of frames. After 3.9 s only 1.95 s
  // have passed in the game and nothing is loaded; another 0.2 s brings it to 2.05 s and the fail
  // scene appears.
  engine::Time::SetTimeScale(0.5f);
  h.StepSeconds(3.9);
  EXPECT_EQ(provider->signIns, 1);
  EXPECT_EQ(Scene(), "test-scene");
  h.StepSeconds(0.2);
  EXPECT_EQ(Scene(), "fetch-content");
}

TEST_F(EasyPlayServiceTest, ListensToSignInResultsOnlyWhileEnabled) {
  // No start action is given, so the results raised by hand below are the only ones the helper can
  // hear.
  ASSERT_TRUE(LoadHelper(R"("succeedScene": "startup", "failScene": "fetch-content")"));
  auto* helper = h.Find("Play")->GetComponent<EasyPlayService>();
  h.Step();
  helper->SetEnabled(false);
  play->OnSignIn.Raise(true);
  h.Step();
  EXPECT_EQ(Scene(), "test-scene");
  helper->SetEnabled(true);
  play->OnSignIn.Raise(true);
  h.Step();
  EXPECT_EQ(Scene(), "startup");
}

TEST_F(EasyPlayServiceTest, LeaderboardButtonsAskTheFacadeWithTheirSignInChoice) {
  ASSERT_TRUE(LoadHelper(R"("actionAtStart": "ShowLeaderboard", "leaderboardID": "top", "signIn": true,
                             "failScene": "fetch-content")"));
  // The empty provider fails the sign-in the facade asks for; the helper hears it.
  h.Step();
  EXPECT_EQ(Scene(), "fetch-content");
  // With signIn false the facade does not ask for a sign-in, so no failure is raised and the fail
  // scene is not loaded.
  ASSERT_TRUE(LoadHelper(R"("actionAtStart": "ShowLeaderboards", "signIn": false, "failScene": "fetch-content")"));
  h.Step(2);
  EXPECT_EQ(Scene(), "test-scene");
}

}  // namespace
}  // namespace kivra::test
