// Condition checks: when they test, when a result acts, the actions, and the kinds.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/input/InputFeed.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "framework/bindings/BindingUtil.h"
#include "framework/checks/CheckBase.h"
#include "framework/checks/TimeCountdownCheck.h"
#include "framework/testkit/FrameworkTest.h"
#include "services/remoteconfig/LocalRemoteConfig.h"

namespace kivra::test {

// Counts the messages a check sends.
class CheckProbe : public engine::Behaviour {
 public:
  void OnTrue() { ++trues; }
  void OnFalse() { ++falses; }
  int trues = 0;
  int falses = 0;
};

// Registration lets the scene description create the probe by its type name and lets a check reach
// both methods by the names given here.
KIVRA_REGISTER_COMPONENT(CheckProbe, engine::Behaviour) {
  type.Method("OnTrue", &CheckProbe::OnTrue).Method("OnFalse", &CheckProbe::OnFalse);
}

namespace {

using Zentor::CheckBase;
using Zentor::CheckState;

// LaunchCheck starts the framework with a scene around a single check whose results go to the
// probe as messages. Tests then step frames, change the watched object or a value, and compare the
// probe's two counters. Several tests relaunch between cases, so that each case starts with new
// objects and counters at zero.
class ConditionCheckTest : public FrameworkTest {
 protected:
  // A first scene with the framework object (no start scene), a probe, a watched object and
  // the check's own object with `check` as its component.
  void LaunchCheck(engine::Json check) {
    // Fields given by the test win and the rest is filled in, so a test names just what it is
    // about. By default both results send a message to the probe, which makes each of them
    // countable.
    check["whenTrue"] = check.value("whenTrue", "SendMessage");
    check["whenFalse"] = check.value("whenFalse", "SendMessage");
    check["objectTrue"] = check.value("objectTrue", engine::Json("Probe"));
    check["objectFalse"] = check.value("objectFalse", engine::Json("Probe"));
    check["messageTrue"] = check.value("messageTrue", "OnTrue");
    check["messageFalse"] = check.value("messageFalse", "OnFalse");
    // Target starts inactive so that an Activate action on it can be seen. Bound carries a text
    // component for the countdown to write to.
    LaunchWith(
        {{"actionReady", "Nothing"}},
        {{{"name", "Probe"}, {"components", {{{"type", "CheckProbe"}}}}},
         {{"name", "Watched"}},
         {{"name", "Target"}, {"active", false}},
         {{"name", "Bound"}, {"components", engine::Json::array({{{"type", "RectTransform"}}, {{"type", "Text"}}})}},
         {{"name", "Check"}, {"components", {check}}}});
  }
  // Looked up anew on each call, because a relaunch replaces the scene's objects and a stored
  // pointer would be left dangling.
  CheckProbe* Probe() { return h.Find("Probe")->GetComponent<CheckProbe>(); }
  CheckBase* Check() { return h.Find("Check")->GetComponent<CheckBase>(); }
  // The first number counts true messages, the second false ones.
  std::pair<int, int> Counts() { return {Probe()->trues, Probe()->falses}; }
  void SetWatched(bool active) { h.Find("Watched")->SetActive(active); }
};

TEST_F(ConditionCheckTest, WhenAResultActsFollowsActionWhen) {
  struct Case {
    std::string actionWhen;
    std::pair<int, int> afterTrueFrames, afterFalseFrames;
    bool testingAfter;
  };
  // The counts are totals after five frames with the object active and after five more with it
  // inactive. Continuous acts in each frame and so reaches 5 and 5. OnlyOnce is used up by the
  // first true result, so the later change adds nothing.
  const std::vector<Case> cases = {
      {"ValueChange", {1, 0}, {1, 1}, true},  // the first result acts, then only changes
      {"Continuous", {5, 0}, {5, 5}, true},
      {"OnlyOnce", {1, 0}, {1, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.actionWhen);
    LaunchCheck({{"type", "IsActiveCheck"},
                 {"checkWhen", "Continuous"},
                 {"actionWhen", c.actionWhen},
                 {"objectToCheck", "Watched"}});
    h.Step(5);
    EXPECT_EQ(Counts(), c.afterTrueFrames);
    SetWatched(false);
    h.Step(5);
    EXPECT_EQ(Counts(), c.afterFalseFrames);
    EXPECT_EQ(Check()->IsContinuous(), c.testingAfter);
    EXPECT_EQ(Check()->enabled(), c.testingAfter);  // testing off switches the frame work off for good
    // The next case launches again, so nothing may remain from this one.
    Relaunch();
  }
}

TEST_F(ConditionCheckTest, OnlyOnceWithANoneSideKeepsTestingUntilAnActionRuns) {
  LaunchCheck({{"type", "IsActiveCheck"},
               {"checkWhen", "Continuous"},
               {"actionWhen", "OnlyOnce"},
               {"whenTrue", "None"},
               {"objectToCheck", "Watched"}});
  h.Step(3);
  // The results have been true so far, but with None on that side no action ran. The single action
  // is still unused, so testing goes on.
  EXPECT_TRUE(Check()->IsContinuous());
  EXPECT_EQ(Check()->state, CheckState::True);
  SetWatched(false);
  h.Step(3);
  EXPECT_EQ(Counts(), std::make_pair(0, 1));  // the false message went to objectFalse
  // The false message was the first action that ran, which uses up OnlyOnce and ends the testing.
  EXPECT_FALSE(Check()->IsContinuous());
}

TEST_F(ConditionCheckTest, StartChecksOnceAndCreatedChecksWhenTheComponentIsCreated) {
  LaunchCheck({{"type", "IsActiveCheck"}, {"checkWhen", "Start"}, {"objectToCheck", "Watched"}});
  h.Step(3);
  SetWatched(false);
  h.Step(3);
  // The single check saw the object active. Hiding it afterwards changes nothing, and the
  // component has switched itself off.
  EXPECT_EQ(Counts(), std::make_pair(1, 0));
  EXPECT_FALSE(Check()->enabled());
  Relaunch();

  LaunchCheck({{"type", "IsActiveCheck"},
               {"checkWhen", "Created"},
               {"whenTrue", "Activate"},
               {"objectTrue", "Target"},
               {"objectToCheck", "Watched"}});
  EXPECT_TRUE(h.Find("Target")->activeSelf());  // before the first frame
}

TEST_F(ConditionCheckTest, ActionsActivateDeactivateLoadAndQuit) {
  LaunchCheck(
      {{"type", "IsActiveCheck"}, {"whenTrue", "Deactivate"}, {"objectTrue", "Watched"}, {"objectToCheck", "Watched"}});
  // The check acts on the very object it watches: it was active, so the result was true and the
  // action switched it off.
  h.Step(2);
  EXPECT_FALSE(h.Find("Watched")->activeSelf());
  Relaunch();

  // For LoadScene the message field holds the name of the scene to load.
  LaunchCheck(
      {{"type", "IsActiveCheck"}, {"whenTrue", "LoadScene"}, {"messageTrue", "menu"}, {"objectToCheck", "Watched"}});
  h.Step(3);
  EXPECT_EQ(ActiveScene(), "menu");
  Relaunch();

  LaunchCheck({{"type", "IsActiveCheck"}, {"whenTrue", "Quit"}, {"objectToCheck", "Watched"}});
  h.Step(2);
  // The action only sets a request that can be read here, so the test process keeps running.
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(ConditionCheckTest, SimpleKindsReportTheirCondition) {
  struct Case {
    engine::Json check;
    std::pair<int, int> counts;
  };
  // The pairs are true and false messages. {0, 1} is a check that answered false, while {0, 0} is
  // one that had no answer at all and therefore sent nothing.
  const std::vector<Case> cases = {
      {{{"type", "IsActiveCheck"}}, {0, 0}},  // no object: nothing reported
      {{{"type", "BuildFlagCheck"}, {"buildFlagName", "TRX2"}}, {0, 1}},
      {{{"type", "PlatformCheck"}}, {0, 1}},  // a phone, not a TV
      {{{"type", "PlatformCheck"}, {"AndroidTV", false}}, {1, 0}},
      {{{"type", "DidShowStartMessageCheck"}}, {0, 1}},
      {{{"type", "AdCachedCheck"}}, {0, 1}},
      {{{"type", "RewardedVideoCachedCheck"}}, {0, 1}},
      {{{"type", "IsAdActiveCheck"}}, {0, 1}},
      {{{"type", "PlayServiceAvailableCheck"}}, {0, 1}},
      {{{"type", "PlayServiceSignedInCheck"}}, {0, 1}},
      {{{"type", "IsFirstSessionCheck"}}, {0, 0}},  // start-up is not done when the first scene starts
      {{{"type", "IsUpdateSessionCheck"}}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.check.dump());
    LaunchCheck(c.check);
    h.Step(2);
    EXPECT_EQ(Counts(), c.counts);
    Relaunch();
  }
}

TEST_F(ConditionCheckTest, FirstSessionIsReportedOnceStartUpIsDone) {
  LaunchCheck({{"type", "IsFirstSessionCheck"}, {"checkWhen", "Continuous"}});
  h.Step(2);
  // Until start-up is done the check stays silent instead of reporting false. Testing in every
  // frame is what lets it pick up the answer later.
  EXPECT_EQ(Counts(), std::make_pair(0, 0));
  ASSERT_TRUE(StepUntilInitDone());
  h.Step(2);
  EXPECT_EQ(Counts(), std::make_pair(1, 0));
}

TEST_F(ConditionCheckTest, ChecksOfASceneLoadedAfterStartUpSeeTheSessionAndTheAdService) {
  // Runs as part of each launch and supplies the value that the GetMoreGamesCheck needs to turn
  // true.
  configure = [] { services::LocalRemoteConfig::Current().SetValue("zt_ads_gmg", "https://www.zentor.com/games"); };
  // Builds an object with one check that activates the named target on a true result, so the
  // target's active flag shows the result.
  auto activates = [](const char* kind, const char* target) {
    return engine::Json{{"name", std::string("Check") + kind},
                        {"components", {{{"type", kind}, {"whenTrue", "Activate"}, {"objectTrue", target}}}}};
  };
  // The targets start inactive and the scene is loaded after start-up, so a check that tests just
  // once already finds the session and the settings ready.
  const engine::Json later = {{"objects",
                               {{{"name", "First"}, {"active", false}},
                                {{"name", "Update"}, {"active", false}},
                                {{"name", "Games"}, {"active", false}},
                                activates("IsFirstSessionCheck", "First"),
                                activates("IsUpdateSessionCheck", "Update"),
                                activates("GetMoreGamesCheck", "Games")}}};
  // Two launches on the same stored data: the first is the first session and the second is not.
  // The app version does not change in between, so neither is an update session.
  for (int launch = 1; launch <= 2; ++launch) {
    SCOPED_TRACE(launch);
    if (launch > 1) Relaunch();
    LaunchWith({{"actionReady", "Nothing"}});
    ASSERT_TRUE(StepUntilLog("[zentor] init done"));
    h.StepSeconds(25);  // the end of start-up hands the settings to the profile
    ASSERT_TRUE(h.LoadSceneJson(later.dump(), "later"));
    h.Step(2);
    EXPECT_EQ(h.Find("First")->activeSelf(), launch == 1);
    EXPECT_FALSE(h.Find("Update")->activeSelf());  // the same app version as before
    EXPECT_TRUE(h.Find("Games")->activeSelf());
  }
}

TEST_F(ConditionCheckTest, BackButtonReportsTheFrameTheKeyIsReleased) {
  // Acting continuously would count each frame in which the result is true. A count of 1 after
  // four frames therefore shows that the key counts for a single frame.
  LaunchCheck(
      {{"type", "BackButtonCheck"}, {"checkWhen", "Continuous"}, {"actionWhen", "Continuous"}, {"whenFalse", "None"}});
  h.Step(2);
  engine::InputFeed::KeyPress(engine::KeyCode::Escape);
  h.Step(4);
  EXPECT_EQ(Probe()->trues, 1);
}

TEST_F(ConditionCheckTest, StoredValueComparesTheStoredPreference) {
  struct Case {
    engine::Json fields;
    bool result;
  };
  // Without a valueType the integer is compared, and without a comparison type the values must be
  // equal. Values are stored by type: "n" holds the integer 3, so reading it as a float gives 0
  // and the comparison with 3.0 fails. "lo w" matches "hello world" only with Contains.
  const std::vector<Case> cases = {
      {{{"key", "n"}, {"compareInt", 3}}, true},
      {{{"key", "n"}, {"compareInt", 2}, {"numericType", "GreaterThen"}}, true},
      {{{"key", "n"}, {"compareInt", 3}, {"numericType", "SmallerThen"}}, false},
      {{{"key", "absent"}, {"compareInt", 0}}, true},  // absent reads 0
      {{{"key", "f"}, {"valueType", "FloatValue"}, {"compareFloat", 1.0}, {"numericType", "GreaterThen"}}, true},
      {{{"key", "n"}, {"valueType", "FloatValue"}, {"compareFloat", 3.0}}, false},  // another type reads 0
      {{{"key", "s"}, {"valueType", "StringValue"}, {"compareString", "hello world"}}, true},
      {{{"key", "s"}, {"valueType", "StringValue"}, {"compareString", "lo w"}, {"stringType", "Contains"}}, true},
      {{{"key", "s"}, {"valueType", "StringValue"}, {"compareString", "lo w"}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields.dump());
    engine::Json check = c.fields;
    check["type"] = "StoredValueCheck";
    // The preferences are written during the launch because the check tests as soon as its scene
    // starts.
    configure = [] {
      engine::PlayerPrefs::SetInt("n", 3);
      engine::PlayerPrefs::SetFloat("f", 1.5f);
      engine::PlayerPrefs::SetString("s", "hello world");
    };
    LaunchCheck(check);
    h.Step(2);
    EXPECT_EQ(Counts(), c.result ? std::make_pair(1, 0) : std::make_pair(0, 1));
    Relaunch();
  }
}

TEST_F(ConditionCheckTest, BindingValueWaitsForAValueThenCompares) {
  LaunchCheck({{"type", "BindingValueCheck"},
               {"checkWhen", "Continuous"},
               {"valueType", "IntValue"},
               {"numericType", "GreaterThen"},
               {"compareInt", 10}});
  h.Step(3);
  // No value has been bound yet. The check reports nothing, rather than treating the missing value
  // as 0 and answering false.
  EXPECT_EQ(Counts(), std::make_pair(0, 0));
  // 5 is not greater than 10, so the first bound value gives one false message. The later 11 turns
  // the result and adds one true message.
  Zentor::BindingUtil::UpdateBindValue(5, h.Find("Check"));
  h.Step(2);
  EXPECT_EQ(Counts(), std::make_pair(0, 1));
  Zentor::BindingUtil::UpdateBindValue(11, h.Find("Check"));
  h.Step(2);
  EXPECT_EQ(Counts(), std::make_pair(1, 1));
}

TEST_F(ConditionCheckTest, CountdownTextForm) {
  // Fractions are cut off, not rounded: 125.7 becomes 125 seconds, which is 2 minutes and 5
  // seconds. Seconds are padded to two digits and minutes are not.
  const std::vector<std::pair<float, std::string>> cases = {{125.7f, "2:05"}, {59.99f, "0:59"}, {600.0f, "10:00"},
                                                            {9.5f, "0:09"},   {10.0f, "0:10"},  {0.0f, "0:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(Zentor::TimeCountdownCheck::FormatRemaining(seconds), text);
}

TEST_F(ConditionCheckTest, CountdownStartedAtGameTimeZeroCountsDown) {
  // No actionWhen is given, so messages come with changes of the result and not with every frame.
  LaunchCheck({{"type", "TimeCountdownCheck"},
               {"checkWhen", "Continuous"},
               {"timeCountdown", 3.0},
               {"bindTimeString", "Bound"}});
  auto* countdown = h.Find("Check")->GetComponent<Zentor::TimeCountdownCheck>();
  h.Step(1);
  EXPECT_NEAR(countdown->GetRemainingTime(), 3.0f, 0.02f);
  EXPECT_TRUE(countdown->started);
  h.StepSeconds(1.5);
  EXPECT_NEAR(countdown->GetRemainingTime(), 1.5f, 0.05f);  // not restarted at its second check
  // 1.5 seconds remain and the fraction is dropped, so the text shows one second.
  EXPECT_EQ(h.Find("Bound")->GetComponent<engine::Text>()->text, "0:01");
  EXPECT_EQ(Counts(), std::make_pair(0, 1));

  countdown->StopClock();
  // Five seconds are more than what is left, so a clock that kept running would have passed zero
  // here.
  h.StepSeconds(5.0);
  EXPECT_NEAR(countdown->GetRemainingTime(), 1.5f, 0.05f);  // stopped time does not count
  countdown->StartClock();
  // The remaining 1.5 seconds run out within these two, and the result turns from false to true
  // once.
  h.StepSeconds(2.0);
  EXPECT_LE(countdown->GetRemainingTime(), 0.0f);
  EXPECT_EQ(Counts(), std::make_pair(1, 1));
  h.StepSeconds(1.0);
  EXPECT_EQ(Counts(), std::make_pair(1, 1));  // without loop it stays true
  EXPECT_EQ(h.Find("Bound")->GetComponent<engine::Text>()->text, "0:00");
}

TEST_F(ConditionCheckTest, LoopingCountdownReportsZeroOnceAndStartsOver) {
  LaunchCheck({{"type", "TimeCountdownCheck"},
               {"checkWhen", "Continuous"},
               {"actionWhen", "Continuous"},
               {"whenFalse", "None"},
               {"loop", true},
               {"timeCountdown", 1.0}});
  // Rounds of one second end at about 1, 2 and 3 seconds, and the extra 0.55 leaves room for a
  // frame lost at each restart. Since actionWhen is Continuous, a count of 3 also shows that the
  // result is true for one frame per round.
  h.StepSeconds(3.55);
  EXPECT_EQ(Probe()->trues, 3);
}

}  // namespace
}  // namespace kivra::test
