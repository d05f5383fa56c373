// Running script commands in-process against the fixture scenes: what each command does and
// prints, and the message each failure gives.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "PlayerTestComponents.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputState.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/xr/Sensors.h"
#include "player/Console.h"
#include "player/FrameDriver.h"
#include "player/ScriptParser.h"
#include "player/ScriptRunner.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using Kind = ScriptRunner::Outcome::Kind;

// The named fixture folder is laid over the harness's content as an overlay, which is how the test
// scenes come to be found.
EngineHarness::Options Fixture(const std::string& name) {
  EngineHarness::Options o;
  o.overlays.push_back(std::filesystem::path(KIVRA_TEST_FIXTURES) / "player" / name);
  return o;
}

class ScriptRunnerTest : public ::testing::Test {
 protected:
  // The first scene is loaded before a test body starts, so paths such as Root and Director can be
  // used at once. EXPECT is used because the ASSERT macros return from the function and do not
  // compile in a constructor.
  ScriptRunnerTest() : h(Fixture("basic")), console(out) { EXPECT_TRUE(h.LoadFirstScene()); }

  // The runner is new for each call, but engine, frame driver and console belong to the fixture.
  // App time, log and limits therefore carry over when a test calls this twice.
  ScriptRunner::Outcome Run(const std::string& text) {
    auto parsed = ScriptParser::Parse(text, "t.kvs");
    // A parse error is recorded as a test failure, but the function goes on: ASSERT cannot be used
    // in a function that returns a value.
    EXPECT_TRUE(parsed.ok) << parsed.error;
    ScriptRunner runner(h.engine(), frames, console);
    return runner.Run(parsed.script);
  }

  // What the commands printed, without the log lines.
  std::vector<std::string> Printed() const {
    // Log lines are known by their form: a time with three decimals, a space, one of the letters
    // I, W or E, and another space, as in "0.000 I Loaded scene". The pattern is static so that it
    // is compiled only once.
    static const std::regex logLine(R"(^\d+\.\d{3} [IWE] .*)");
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
      if (!std::regex_match(line, logLine)) lines.push_back(line);
    return lines;
  }

  std::string ActiveScene() { return h.engine().scenes().GetActiveScene()->name(); }

  template <class T>
  T* Component(const std::string& path) {
    // Gives null when the path or the component is missing. The tests use the result without
    // checking, so they depend on the fixture scene holding these objects.
    engine::GameObject* go = h.Find(path);
    return go ? go->GetComponent<T>() : nullptr;
  }

  // The order of these members matters: console is built on out and frames on the engine in h, and
  // C++ creates members in the order they are declared and destroys them in reverse.
  EngineHarness h;
  std::ostringstream out;
  Console console;
  FrameDriver frames{h.engine()};
};

// ---- Running frames ----

TEST_F(ScriptRunnerTest, FramesAndWaitRunAppTime) {
  ASSERT_EQ(Run("frames 6").kind, Kind::Finished);
  EXPECT_EQ(h.engine().time().frameCount, 6u);
  // Half a second is 30 frames at 60 a second, on top of the 6 already run, and a wait of 0 adds
  // none. That makes 36 frames, or 0.6 seconds.
  ASSERT_EQ(Run("wait 0.5\nwait 0").kind, Kind::Finished);
  EXPECT_EQ(h.engine().time().frameCount, 36u);
  EXPECT_NEAR(h.engine().time().realtimeSinceStartup, 0.6, 1e-9);
}

TEST_F(ScriptRunnerTest, UntilSceneWaitsForTheLoad) {
  auto* director = Component<PlayerTestDirector>("Director");
  // The load time is set on the live component, so the scene file needs no version of its own for
  // this test.
  director->loadAt = 0.5f;
  auto o = Run("expect-scene player-start\nuntil-scene player-menu 2\nexpect-scene player-menu\nscene");
  ASSERT_EQ(o.kind, Kind::Finished) << o.message;
  // The margin of 0.02 is slightly more than one frame of 0.0167 seconds, so the wait may end a
  // frame after the load but no later.
  EXPECT_NEAR(h.engine().time().realtimeSinceStartup, 0.5, 0.02);
  EXPECT_EQ(Printed(), (std::vector<std::string>{"scene player-menu (build index 1)"}));
}

TEST_F(ScriptRunnerTest, UntilSceneReturnsAtOnceWhenAlreadyThere) {
  // A timeout of 0 passes only if the scene is checked before the first frame is run, and the
  // frame count of 0 confirms that.
  ASSERT_EQ(Run("until-scene player-start 0").kind, Kind::Finished);
  EXPECT_EQ(h.engine().time().frameCount, 0u);
}

TEST_F(ScriptRunnerTest, UntilLogSeesLinesWrittenLaterAndBeforeTheScript) {
  auto* director = Component<PlayerTestDirector>("Director");
  director->announce = "the ride is ready";
  director->announceAt = 0.25f;
  // The first command has no time to wait, so it can pass only by finding a line logged before the
  // script began. The second has to run frames until the director speaks at 0.25 seconds.
  auto o = Run("until-log \"Loaded scene 'player-start'\" 0\nuntil-log \"ride is ready\"\nexpect-log ready");
  ASSERT_EQ(o.kind, Kind::Finished) << o.message;
  EXPECT_NEAR(h.engine().time().realtimeSinceStartup, 0.25, 0.02);
}

TEST_F(ScriptRunnerTest, RunLimitEndsTheScriptWithAFailure) {
  // The limit holds for the whole run and not for a single command. The first wait ends at 0.5,
  // the second would last until 2.5, and it is stopped at 1.0 with its own line in the message.
  frames.SetLimit(1.0);
  auto o = Run("wait 0.5\nwait 2\nscene");
  ASSERT_EQ(o.kind, Kind::Failed);
  EXPECT_EQ(o.message, "t.kvs:2: wait: the run reached its time limit of 1 s before the script ended");
  // The tight margin shows that the time left was used up to the limit and not beyond it.
  EXPECT_NEAR(h.engine().time().realtimeSinceStartup, 1.0, 1e-6);
  EXPECT_TRUE(Printed().empty()) << "nothing after the failing line runs";
}

TEST_F(ScriptRunnerTest, ScriptMayEndExactlyAtTheLimit) {
  frames.SetLimit(1.0);
  EXPECT_EQ(Run("wait 1").kind, Kind::Finished);
  // The driver and the app time are shared with the call above, so no time is left and even one
  // frame is too many.
  EXPECT_EQ(Run("frames 1").kind, Kind::Failed);
}

TEST_F(ScriptRunnerTest, StopSceneEndsTheRunAsSoonAsItIsActive) {
  // Stopped is kept apart from Finished and Failed: the script was cut short, but because the run
  // had reached its goal. The wait of 10 seconds gives up soon after the load at 0.5.
  frames.SetStopScene("player-menu");
  Component<PlayerTestDirector>("Director")->loadAt = 0.5f;
  auto o = Run("wait 10\nscene");
  EXPECT_EQ(o.kind, Kind::Stopped);
  EXPECT_NEAR(h.engine().time().realtimeSinceStartup, 0.5, 0.02);
  EXPECT_TRUE(Printed().empty());
}

TEST_F(ScriptRunnerTest, QuitEndsTheScript) {
  // If the script went on after quit, the scene command would print a line, so the empty output is
  // the proof that it did not.
  auto o = Run("frames 1\nquit\nscene");
  EXPECT_EQ(o.kind, Kind::Quit);
  EXPECT_TRUE(Printed().empty());
}

TEST_F(ScriptRunnerTest, AppQuittingEndsTheScript) {
  // A quit requested by the app itself ends the script just as the quit command does, and it is
  // noticed before the next command runs.
  EXPECT_EQ(Run("call Director PlayerTestDirector.Quit\nscene").kind, Kind::Quit);
  EXPECT_TRUE(Printed().empty());
}

TEST_F(ScriptRunnerTest, AppQuittingDuringAWaitEndsTheScript) {
  Component<PlayerTestDirector>("Director")->quitAt = 0.25f;
  EXPECT_EQ(Run("wait 5\nscene").kind, Kind::Quit);
  // The quit comes at 0.25 seconds, and the bound of 0.3 leaves room for two more frames, so the
  // wait must notice it almost at once instead of lasting its 5 seconds.
  EXPECT_LT(h.engine().time().realtimeSinceStartup, 0.3);
}

// ---- Acting as the user ----

TEST_F(ScriptRunnerTest, ClickPressesTheFirstComponentThatCanBePressed) {
  // Root/Both carries the pointer before the probe, as the tree test shows, so the order of the
  // components does not decide: a Press method is preferred wherever it stands. Root/Pointer has
  // only OnPointerClick and uses that.
  ASSERT_EQ(Run("click Root\nclick Root/Both\nclick Root/Pointer").kind, Kind::Finished);
  EXPECT_EQ(Component<PlayerTestProbe>("Root")->presses, 1);
  EXPECT_EQ(Component<PlayerTestProbe>("Root/Both")->presses, 1) << "Press wins over OnPointerClick";
  EXPECT_TRUE(h.log().Contains("pointer clicked on Pointer"));
  EXPECT_FALSE(h.log().Contains("pointer clicked on Both"));
}

TEST_F(ScriptRunnerTest, TextSubmitsTheValue) {
  ASSERT_EQ(Run("text Root \"Ada Lovelace\"").kind, Kind::Finished);
  // The probe stores the text it is given, so the label shows that the value arrived as one piece,
  // with its space and without the quotes.
  EXPECT_EQ(Component<PlayerTestProbe>("Root")->label, "Ada Lovelace");
  EXPECT_TRUE(h.log().Contains("probe got text 'Ada Lovelace'"));
}

TEST_F(ScriptRunnerTest, TextReachesInactiveObjects) {
  // The object lies under an inactive panel. Text still gets there, whereas click refuses the same
  // path as inactive.
  ASSERT_EQ(Run("text Root/Panel/Ok typed").kind, Kind::Finished);
  EXPECT_EQ(Component<PlayerTestProbe>("Root/Panel/Ok")->label, "typed");
}

TEST_F(ScriptRunnerTest, KeysAndTouchesReachTheAppOnTheNextFrames) {
  // A key without a word after it is a full press: it goes down on the next frame and up on the
  // one after, so each needs a frame before its log line can be expected. A touch also counts as
  // the left mouse button.
  auto o =
      Run("key space\nframes 1\nexpect-log \"space went down\"\nframes 1\nexpect-log \"space went up\"\n"
          "touch 12 34\nframes 1\nexpect-log \"tap began at 12,34\"\nexpect-log \"mouse went down\"");
  ASSERT_EQ(o.kind, Kind::Finished) << o.message;
}

TEST_F(ScriptRunnerTest, KeyDownHoldsUntilKeyUp) {
  // Nothing releases the key while the three frames run, so it must still be held. A plain press
  // would have been over by then.
  ASSERT_EQ(Run("key \"left shift\" down\nframes 3").kind, Kind::Finished);
  EXPECT_TRUE(engine::InputState::Current().Held(engine::KeyCode::LeftShift));
  ASSERT_EQ(Run("key \"left shift\" up\nframes 1").kind, Kind::Finished);
  EXPECT_FALSE(engine::InputState::Current().Held(engine::KeyCode::LeftShift));
  // The release is read after exactly one frame, while it still counts as having just happened.
  EXPECT_TRUE(engine::InputState::Current().Up(engine::KeyCode::LeftShift));
}

TEST_F(ScriptRunnerTest, SensorsAreSet) {
  // The script runs no frames, so the values take effect at once. A heading of -90 is brought into
  // the range of a compass and becomes 270.
  ASSERT_EQ(Run("sensor gyro 0 0.7071 0 0.7071\nsensor gyro-rate 0.5 0 -0.5\nsensor accel 0 -0.5 0.5\n"
                "sensor compass -90\nsensor gyro-present false")
                .kind,
            Kind::Finished);
  const auto& s = engine::Sensors::state();
  EXPECT_FLOAT_EQ(s.gyro.attitude.y, 0.7071f);
  EXPECT_FLOAT_EQ(s.gyro.attitude.w, 0.7071f);
  EXPECT_FLOAT_EQ(s.gyro.rotationRate.z, -0.5f);
  EXPECT_FLOAT_EQ(s.acceleration.z, 0.5f);
  EXPECT_FLOAT_EQ(s.compass.magneticHeading, 270.0f);
  EXPECT_FALSE(s.supportsGyroscope);
}

// ---- Expectations that hold ----

TEST_F(ScriptRunnerTest, ExpectationsThatHoldLetTheScriptGoOn) {
  // Root/Panel/Ok counts as inactive only because its parent is: what is checked is the state
  // within the hierarchy, not the object's own switch.
  auto o =
      Run("expect-scene player-start\nexpect-text Title Welcome\nexpect-active Root true\n"
          "expect-active Root/Panel false\nexpect-active Root/Panel/Ok false\nexpect-log \"Loaded scene\"");
  EXPECT_EQ(o.kind, Kind::Finished) << o.message;
}

TEST_F(ScriptRunnerTest, PathsTryEverySiblingOfTheSameNameAndThenTheKeptSet) {
  // Objects marked to survive a scene load are kept outside the active scene, so finding Keeper
  // means that the search went on to that set.
  auto* kept = engine::GameObject::Create("Keeper");
  kept->AddComponent<PlayerTestLabel>()->text = "kept";
  engine::DontDestroyOnLoad(kept);
  // This object has the same name as one in the scene. The scene is searched first, so Title must
  // show Welcome and not shadow.
  auto* shadow = engine::GameObject::Create("Title");
  shadow->AddComponent<PlayerTestLabel>()->text = "shadow";
  engine::DontDestroyOnLoad(shadow);
  auto o =
      Run("expect-active Root/Twin/Deep true\nexpect-text Keeper kept\nexpect-text Title Welcome\n"
          "expect-text /Title Welcome");
  EXPECT_EQ(o.kind, Kind::Finished) << o.message;
}

// ---- Looking ----

TEST_F(ScriptRunnerTest, TreeListsEveryObjectThenTheKeptSet) {
  engine::DontDestroyOnLoad(engine::GameObject::Create("Keeper"));
  ASSERT_EQ(Run("tree").kind, Kind::Finished);
  // A parent comes before its children and each line has the full path, so two siblings of the
  // same name give two equal lines. The inactive mark follows the object's own switch: Panel has
  // it, Ok beneath it does not.
  std::vector<std::string> expected = {
      "Root  [Transform, PlayerTestProbe]",
      "Root/Panel (inactive)  [Transform]",
      "Root/Panel/Ok  [Transform, PlayerTestProbe]",
      "Root/Twin  [Transform]",
      "Root/Twin  [Transform]",
      "Root/Twin/Deep  [Transform]",
      "Root/Pointer  [Transform, PlayerTestPointer]",
      "Root/Both  [Transform, PlayerTestPointer, PlayerTestProbe]",
      "Root/Derived  [Transform, PlayerTestDerived]",
      "Root/Plain  [Transform]",
      "Title  [Transform, PlayerTestLabel]",
      "Director  [Transform, PlayerTestDirector, PlayerTestInputWatcher, PlayerTestReporter]",
      "Keeper  [Transform]",
  };
  EXPECT_EQ(Printed(), expected);
}

TEST_F(ScriptRunnerTest, TreeOfAPathListsItsSubtree) {
  // The listed paths still start at the root of the scene and not at the object asked for, so they
  // can be used in other commands as they are.
  ASSERT_EQ(Run("tree Root/Panel").kind, Kind::Finished);
  EXPECT_EQ(Printed(), (std::vector<std::string>{"Root/Panel (inactive)  [Transform]",
                                                 "Root/Panel/Ok  [Transform, PlayerTestProbe]"}));
}

TEST_F(ScriptRunnerTest, InspectPrintsFlagsAndEachComponentAsJson) {
  // Aim is called first so that target has something to show. An object reference is written as
  // its path, not as its contents.
  ASSERT_EQ(Run("call Root PlayerTestProbe.Aim @Root/Twin/Deep\ninspect Root\ninspect Root/Plain").kind,
            Kind::Finished);
  // The number 0.1 must come out as written, although a float cannot hold it exactly. Fields that
  // are not registered, such as presses, do not appear.
  std::vector<std::string> expected = {
      "Root  activeSelf=true activeInHierarchy=true tag=Untagged layer=0 scene=player-start",
      R"(  {"type":"Transform","localPosition":[0,0,0],"localEulerAngles":[0,0,0],"localScale":[1,1,1],"position":[0,0,0],"eulerAngles":[0,0,0]})",
      R"(  {"type":"PlayerTestProbe","enabled":true,"label":"hello","count":3,"speed":0.1,"flag":false,"target":"Root/Twin/Deep"})",
      "Root/Plain  activeSelf=true activeInHierarchy=true tag=Player layer=5 scene=player-start",
      R"(  {"type":"Transform","localPosition":[1.5,2,-3],"localEulerAngles":[0,0,0],"localScale":[1,1,1],"position":[1.5,2,-3],"eulerAngles":[0,0,0]})",
  };
  EXPECT_EQ(Printed(), expected);
}

TEST_F(ScriptRunnerTest, GetPrintsAFieldAsJson) {
  // The type in front of the dot may be a base class: enabled is reached through Behaviour, and
  // the derived object answers to the probe's name. A reference that is not set prints as null.
  auto o = Run(
      "get Root PlayerTestProbe.label\nget Root PlayerTestProbe.speed\nget Root/Plain Transform.position\n"
      "get Root Behaviour.enabled\nget Root/Derived PlayerTestProbe.label\nget Root/Derived PlayerTestDerived.extra\n"
      "get Root PlayerTestProbe.target");
  ASSERT_EQ(o.kind, Kind::Finished) << o.message;
  std::vector<std::string> expected = {
      R"(PlayerTestProbe.label = "hello")", "PlayerTestProbe.speed = 0.1",          "Transform.position = [1.5,2,-3]",
      "Behaviour.enabled = true",           R"(PlayerTestProbe.label = "derived")", "PlayerTestDerived.extra = 7",
      "PlayerTestProbe.target = null",
  };
  EXPECT_EQ(Printed(), expected);
}

TEST_F(ScriptRunnerTest, CallPassesArgumentsAndPrintsWhatComesBack) {
  // Add, Rename, SetFlag and Press return nothing and so print nothing, which leaves four lines
  // for nine calls. Text goes to Rename unchanged, so "007 agent" is not taken for a number, and
  // the returned string is printed without the quotes that get would add.
  auto o =
      Run("call Root PlayerTestProbe.Twice 21\ncall Root PlayerTestProbe.Half 3\ncall Root PlayerTestProbe.Add -2\n"
          "call Root PlayerTestProbe.Rename \"007 agent\"\ncall Root PlayerTestProbe.Describe\n"
          "call Root PlayerTestProbe.SetFlag true\ncall Root PlayerTestProbe.Press\ncall Root/Panel/Ok "
          "PlayerTestProbe.Press\n"
          "call Root/Derived PlayerTestProbe.Twice 4");
  ASSERT_EQ(o.kind, Kind::Finished) << o.message;
  std::vector<std::string> expected = {"PlayerTestProbe.Twice -> 42", "PlayerTestProbe.Half -> 1.5",
                                       "PlayerTestProbe.Describe -> 007 agent", "PlayerTestProbe.Twice -> 8"};
  EXPECT_EQ(Printed(), expected);
  auto* probe = Component<PlayerTestProbe>("Root");
  // The scene sets count to 3, and adding -2 gives 1.
  EXPECT_EQ(probe->count, 1);
  EXPECT_TRUE(probe->flag);
  EXPECT_EQ(probe->presses, 1);
  EXPECT_EQ(Component<PlayerTestProbe>("Root/Panel/Ok")->presses, 1) << "call reaches inactive objects";
}

TEST_F(ScriptRunnerTest, PrefPrintsEachKindOrSaysItIsNotSet) {
  auto& prefs = h.engine().prefs();
  // The kinds differ in how they print: numbers stand bare, while strings get quotes with inner
  // quotes escaped. A key that is not set is reported as such and does not fail the script.
  prefs.SetInt("coins", 120);
  prefs.SetFloat("volume", 0.75f);
  prefs.SetString("name", "Ada \"the\" first");
  ASSERT_EQ(Run("pref coins\npref volume\npref name\npref missing").kind, Kind::Finished);
  std::vector<std::string> expected = {"coins = 120", "volume = 0.75", R"(name = "Ada \"the\" first")",
                                       "missing is not set"};
  EXPECT_EQ(Printed(), expected);
}

// ---- Failures ----

TEST_F(ScriptRunnerTest, FailuresNameTheLineTheCommandAndTheCause) {
  // The cases go through the lookup step by step: object, then type, then component on that
  // object, then member, then argument. Two dots in a path are taken as an ordinary name and not
  // as the parent, and 99999999999 is refused because it does not fit a 32-bit int.
  struct Case {
    std::string line;
    std::string message;
  } cases[] = {
      {"expect-scene player-menu", "expect-scene: expected 'player-menu' but the active scene is 'player-start'"},
      {"expect-text Title Bye", "expect-text: expected 'Bye' but 'Title' shows 'Welcome'"},
      {"expect-text Root hello", "expect-text: 'Root' has no component with a text field"},
      {"expect-text Nowhere x", "expect-text: no object at 'Nowhere'"},
      {"expect-active Root/Panel true", "expect-active: expected 'Root/Panel' to be active but it is inactive"},
      {"expect-active Root/Panel/Ok true", "expect-active: expected 'Root/Panel/Ok' to be active but it is inactive"},
      {"expect-active Root false", "expect-active: expected 'Root' to be inactive but it is active"},
      {"expect-log \"no such line\"", "expect-log: no log line so far contains 'no such line'"},
      {"click Root/Panel/Ok", "click: 'Root/Panel/Ok' is inactive"},
      {"click Nowhere", "click: no object at 'Nowhere'"},
      {"click Root/Twin/Deep/..", "click: no object at 'Root/Twin/Deep/..'"},
      {"click Root/", "click: no object at 'Root/'"},
      {"click Root/Plain", "click: 'Root/Plain' has no component with a Press or OnPointerClick method"},
      {"text Root/Plain hi", "text: 'Root/Plain' has no component with a SubmitText method"},
      {"text Root/Pointer hi", "text: 'Root/Pointer' has no component with a SubmitText method"},
      {"tree Nowhere", "tree: no object at 'Nowhere'"},
      {"inspect Root/Nowhere", "inspect: no object at 'Root/Nowhere'"},
      {"get Root Nope.label", "get: unknown type 'Nope'"},
      {"get Root/Plain PlayerTestProbe.label", "get: 'Root/Plain' has no PlayerTestProbe component"},
      {"get Root PlayerTestProbe.nope", "get: PlayerTestProbe has no field 'nope'"},
      {"get Root/Derived PlayerTestDerived.nope", "get: PlayerTestDerived has no field 'nope'"},
      {"call Nowhere PlayerTestProbe.Press", "call: no object at 'Nowhere'"},
      {"call Root Nope.Press", "call: unknown type 'Nope'"},
      {"call Title PlayerTestProbe.Press", "call: 'Title' has no PlayerTestProbe component"},
      {"call Root PlayerTestProbe.Explode", "call: PlayerTestProbe has no method 'Explode'"},
      {"call Root PlayerTestProbe.Press now", "call: PlayerTestProbe.Press takes no argument, but 'now' was given"},
      {"call Root PlayerTestProbe.Add",
       "call: PlayerTestProbe.Add takes an argument (a whole number) but none was given"},
      {"call Root PlayerTestProbe.Add 1.5", "call: PlayerTestProbe.Add takes a whole number, not '1.5'"},
      {"call Root PlayerTestProbe.Add 99999999999",
       "call: PlayerTestProbe.Add takes a whole number, not '99999999999'"},
      {"call Root PlayerTestProbe.Half half", "call: PlayerTestProbe.Half takes a number, not 'half'"},
      {"call Root PlayerTestProbe.Half inf", "call: PlayerTestProbe.Half takes a number, not 'inf'"},
      {"call Root PlayerTestProbe.SetFlag 1", "call: PlayerTestProbe.SetFlag takes true or false, not '1'"},
      {"call Root PlayerTestProbe.Aim Title", "call: PlayerTestProbe.Aim takes an object given as @path, not 'Title'"},
      {"call Root PlayerTestProbe.Aim @Nowhere",
       "call: PlayerTestProbe.Aim takes an object, but there is no object at 'Nowhere'"},
      {"until-scene player-menu 0.5",
       "until-scene: 'player-menu' was not the active scene within 0.5 s (the active scene is 'player-start')"},
      {"until-log \"never written\" 0.25", "until-log: no log line containing 'never written' within 0.25 s"},
  };
  // All cases run in one engine, so none may change what a later one checks. The last two use up
  // 0.5 and 0.25 seconds of app time.
  for (const auto& c : cases) {
    auto o = Run("# first line\n\n" + c.line + "\nscene");
    ASSERT_EQ(o.kind, Kind::Failed) << c.line;
    EXPECT_EQ(o.message, "t.kvs:3: " + c.message);
  }
  EXPECT_TRUE(Printed().empty()) << "no failing script went past its failing line";
}

TEST_F(ScriptRunnerTest, TimeOutsRunTheirTimeFirst) {
  auto o = Run("until-log \"never written\" 0.5");
  ASSERT_EQ(o.kind, Kind::Failed);
  // A timeout must not fail early: the message is given only after the full half second of app
  // time has been run.
  EXPECT_NEAR(h.engine().time().realtimeSinceStartup, 0.5, 1e-6);
}

}  // namespace
}  // namespace kivra::test
