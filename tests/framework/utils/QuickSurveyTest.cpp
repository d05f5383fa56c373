// The one-question survey: labels, the stored answer shown without events, answers out of
// range, and the analytics event for answers given on a toggle.

#include "framework/utils/QuickSurvey.h"

#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/utils/ServiceStage.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using services::AnalyticsParameter;

// Each toggle passes its own zero-based answer to OnToggle, so T1 sends 0 and T3 sends 2. The
// surveyID "rides1" is also the PlayerPrefs key the tests read and write.
constexpr const char* kSurvey = R"({"objects": [
  {"name": "Survey", "components": [{"type": "QuickSurvey", "surveyID": "rides1", "question": "Fun?",
     "optionText1": "Yes", "optionText2": "Maybe", "optionText3": "No", "txtQuestion": "Question",
     "option1": "T1", "option2": "T2", "option3": "T3", "activeWhenDone": "Thanks"}]},
  {"name": "Question", "components": [{"type": "Text"}]},
  {"name": "T1", "components": [{"type": "Toggle", "onValueChanged": [{"target": "Survey", "method": "OnToggle", "arg": 0}]}],
   "children": [{"name": "Label", "components": [{"type": "Text"}]}]},
  {"name": "T2", "components": [{"type": "Toggle", "onValueChanged": [{"target": "Survey", "method": "OnToggle", "arg": 1}]}],
   "children": [{"name": "Label", "components": [{"type": "Text"}]}]},
  {"name": "T3", "components": [{"type": "Toggle", "onValueChanged": [{"target": "Survey", "method": "OnToggle", "arg": 2}]}],
   "children": [{"name": "Label", "components": [{"type": "Text"}]}]},
  {"name": "Thanks"}
]})";

// The stage needs a running engine, so h is declared first: members are built in this order and
// destroyed in reverse.
class QuickSurveyTest : public ::testing::Test {
 protected:
  // The step lets the survey start, so a stored answer must be in PlayerPrefs before this call.
  void Load() {
    ASSERT_TRUE(h.LoadSceneJson(kSurvey));
    h.Step();
  }
  // Counts from 1 like the object names, while stored answers count from 0: Toggle(2) belongs to
  // the stored value 1.
  engine::Toggle* Toggle(int i) { return h.Find("T" + std::to_string(i))->GetComponent<engine::Toggle>(); }
  std::vector<bool> Toggles() { return {Toggle(1)->isOn(), Toggle(2)->isOn(), Toggle(3)->isOn()}; }

  EngineHarness h;
  ServiceStage stage;
};

TEST_F(QuickSurveyTest, ShowsTheQuestionAndLabelsAndNoAnswerAtFirst) {
  Load();
  EXPECT_EQ(h.Find("Question")->GetComponent<engine::Text>()->text, "Fun?");
  EXPECT_EQ(h.Find("T2/Label")->GetComponent<engine::Text>()->text, "Maybe");
  EXPECT_EQ(Toggles(), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(h.Find("Thanks")->activeSelf());
  // The fallback 99 is no value the survey writes, so reading -1 proves that "no answer" was
  // really stored.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("rides1", 99), -1);
  EXPECT_TRUE(ServiceStage::Records().empty());
}

TEST_F(QuickSurveyTest, AToggleAnswerIsStoredShownAndSent) {
  Load();
  // Press takes the whole path: toggle, the scene's onValueChanged entry, then OnToggle(1).
  Toggle(2)->Press();
  EXPECT_EQ(Toggles(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(h.Find("Thanks")->activeSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("rides1", 99), 1);
  auto events = ServiceStage::Events("quicksurvey");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].parameters, (std::vector<AnalyticsParameter>{AnalyticsParameter::Text("surveyid", "rides1"),
                                                                   AnalyticsParameter::Text("option", "Maybe")}));
  // A changed answer is sent as a further event, hence back(); parameters[1] is the option, after
  // the survey id.
  Toggle(3)->Press();
  EXPECT_EQ(Toggles(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(ServiceStage::Events("quicksurvey").back().parameters[1], AnalyticsParameter::Text("option", "No"));
}

TEST_F(QuickSurveyTest, TheStoredAnswerIsShownWithoutBeingSentAgain) {
  engine::PlayerPrefs::SetInt("rides1", 2);
  Load();
  EXPECT_EQ(Toggles(), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(h.Find("Thanks")->activeSelf());
  // All records are checked here, not just "quicksurvey" events, so showing a stored answer must
  // send nothing whatever.
  EXPECT_TRUE(ServiceStage::Records().empty());
}

TEST_F(QuickSurveyTest, AnAnswerOutOfRangeCountsAsNone) {
  // Valid answers are 0 to 2. The stored 5 is shown as no answer and also overwritten with -1.
  engine::PlayerPrefs::SetInt("rides1", 5);
  Load();
  EXPECT_EQ(Toggles(), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(h.Find("Thanks")->activeSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("rides1", 99), -1);
  // No toggle in the scene passes 7, so the method is called directly; the range check has to hold
  // there too.
  h.Find("Survey")->GetComponent<Zentor::QuickSurvey>()->OnToggle(7);
  EXPECT_TRUE(ServiceStage::Records().empty());
}

}  // namespace
}  // namespace kivra::test
