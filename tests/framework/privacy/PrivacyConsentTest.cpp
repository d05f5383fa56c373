// The user's privacy consent: the stored topics, the consent-framework data, the quick and the
// detailed dialog of the first scene, the ad network's consent flow, and what the ad network is
// handed.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/privacy/PrivacyConsentManager.h"
#include "framework/privacy/PrivacyConsentUIImpl.h"
#include "framework/privacy/ztPrivacy.h"
#include "framework/testkit/FrameworkTest.h"
#include "services/admediation/LocalAdMediation.h"

namespace kivra::test {
namespace {

using ZT::Privacy::API::ztPrivacy;
using ZT::Privacy::Behaviours::PrivacyConsentManager;
using ZT::Privacy::Behaviours::PrivacyConsentUIImpl;

constexpr const char* kDialog = "PrivacyConsent/Dialog";

class PrivacyConsentTest : public FrameworkTest {
 protected:
  engine::GameObject* Quick() { return h.Find(std::string(kDialog) + "/Quick"); }
  engine::GameObject* Detail() { return h.Find(std::string(kDialog) + "/Detail"); }
  PrivacyConsentUIImpl* Dialog() { return h.Find(kDialog)->GetComponent<PrivacyConsentUIImpl>(); }
  PrivacyConsentManager* Manager() { return h.Find("PrivacyConsent")->GetComponent<PrivacyConsentManager>(); }
  void Press(const std::string& path) {
    engine::GameObject* go = h.Find(std::string(kDialog) + "/" + path);
    ASSERT_NE(go, nullptr) << path;
    go->GetComponent<engine::Button>()->Press();
    h.Step();
  }
  engine::Color ButtonColor(const std::string& path) {
    return h.Find(std::string(kDialog) + "/" + path)->GetComponent<engine::Image>()->color;
  }
  // The shipped first scene, stepped until the framework's initialisation is done (the dialog
  // decides then, once the settings are known).
  void LaunchShipped() {
    Launch();
    ASSERT_TRUE(StepUntilInitDone());
    h.Step(2);
  }
  static std::optional<int> Stored(const std::string& topic) {
    const std::string key = std::string(ztPrivacy::kConsentPrefix) + topic;
    if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
    return engine::PlayerPrefs::GetInt(key, -1);
  }
};

TEST_F(PrivacyConsentTest, StoresEachTopicAndReportsEveryChange) {
  LaunchWith({{"actionReady", "Nothing"}});
  std::vector<std::string> changed;
  ztPrivacy::OnConsentChanged().Subscribe([&](const std::string& topic) { changed.push_back(topic); });

  EXPECT_TRUE(ztPrivacy::IsConsentEmpty("basic"));
  EXPECT_FALSE(ztPrivacy::CheckConsent("basic"));
  ztPrivacy::SetConsent("basic", false);  // a refusal is an answer: not empty, and no consent
  EXPECT_FALSE(ztPrivacy::IsConsentEmpty("basic"));
  EXPECT_FALSE(ztPrivacy::CheckConsent("basic"));
  EXPECT_EQ(Stored("basic"), 0);
  ztPrivacy::SetConsent("personalads", true);
  EXPECT_TRUE(ztPrivacy::CheckConsent("personalads"));
  EXPECT_TRUE(ztPrivacy::IsConsentEmpty("other"));

  ztPrivacy::SetTcfData("CPXxRfAPXxRfAAfKABENB-CgAAAAAAAAAAYgAAAAAAAA");
  ztPrivacy::SetTcfData("CPXxRfAPXxRfAAfKABENB-CgAAAAAAAAAAYgAAAAAAAA");  // unchanged: no second report
  EXPECT_FALSE(ztPrivacy::IsConsentEmpty("other"));                       // consent-framework data answers all
  EXPECT_EQ(changed, (std::vector<std::string>{"basic", "personalads", "tcf"}));

  // Saved at once: a relaunch on the same data folder reads them back.
  Relaunch();
  EXPECT_EQ(Stored("basic"), 0);
  EXPECT_EQ(Stored("personalads"), 1);
  EXPECT_EQ(ztPrivacy::GetTcfData(), "CPXxRfAPXxRfAAfKABENB-CgAAAAAAAAAAYgAAAAAAAA");
}

TEST_F(PrivacyConsentTest, SettingFalseInAnyCaseExemptsTheUser) {
  for (const char* value : {"FALSE", "False", "false"}) {
    SCOPED_TRACE(value);
    configure = [this, value] {
      web->Clear();  // in place of the default settings file
      web->Route(kSettingsRoute)
          .Body(std::string(R"(<settings><properties><prop name="zt_privacy_consent" value=")") + value +
                "\"/></properties></settings>");
    };
    LaunchShipped();
    EXPECT_FALSE(ztPrivacy::IsUserQualifiedForConsent());
    EXPECT_FALSE(Quick()->activeSelf());  // an exempt user is not asked
    Relaunch();
  }
}

TEST_F(PrivacyConsentTest, FirstLaunchAsksWithTheQuickDialogAndALaterLaunchDoesNot) {
  LaunchShipped();
  ASSERT_TRUE(Quick()->activeSelf());
  EXPECT_FALSE(Detail()->activeSelf());
  EXPECT_EQ(h.Find(std::string(kDialog) + "/Quick/Top")->GetComponent<engine::Text>()->text,
            Manager()->textQuickConsent);
  auto* ok = h.Find(std::string(kDialog) + "/Quick/OK")->GetComponent<engine::Button>();
  EXPECT_FALSE(ok->interactable());

  Press("Quick/OK");  // not before the user ticked agree
  EXPECT_TRUE(Quick()->activeSelf());
  EXPECT_FALSE(Stored("basic"));

  Press("Quick/Agree");
  EXPECT_TRUE(ok->interactable());
  EXPECT_TRUE(h.Find(std::string(kDialog) + "/Quick/Agree/Tick")->GetComponent<engine::Image>()->enabled());
  EXPECT_EQ(ButtonColor("Quick/Agree"), engine::Color::grey);
  EXPECT_EQ(ButtonColor("Quick/OK"), Dialog()->colorFocus);

  Press("Quick/OK");
  EXPECT_TRUE(h.log().Contains("================================= CONFIRM PRIVACY (QUICK)"));
  EXPECT_FALSE(Quick()->activeSelf());
  EXPECT_EQ(Stored("basic"), 1);
  EXPECT_EQ(Stored("personalads"), 1);
  ASSERT_TRUE(StepUntilStarted());  // the dialog is kept across scene loads

  Relaunch();
  LaunchShipped();
  EXPECT_FALSE(Quick()->activeSelf());
  EXPECT_FALSE(Detail()->activeSelf());
}

TEST_F(PrivacyConsentTest, DialogTextSizesFollowTheManagersFontSize) {
  LaunchShipped();
  const int size = Manager()->fontSize;
  const std::vector<std::pair<std::string, int>> expected = {{"Quick/Top", size},
                                                             {"Quick/Bottom", size},
                                                             {"Detail/Questions", size},
                                                             {"Quick/Agree/Label", size + size / 3},
                                                             {"Quick/OK/Label", size + size / 3},
                                                             {"Detail/OK/Label", size + size / 3},
                                                             {"Quick/Privacy/Label", size - size / 4},
                                                             {"Detail/Privacy/Label", size - size / 4}};
  for (const auto& [path, want] : expected) {
    auto* text = h.Find(std::string(kDialog) + "/" + path)->GetComponent<engine::Text>();
    EXPECT_EQ(text->fontSize, want) << path;
    EXPECT_EQ(text->resizeTextMaxSize, want) << path;
  }
}

TEST_F(PrivacyConsentTest, DetailedDialogStoresEachTopicsToggle) {
  LaunchShipped();
  Press("Quick/Options");
  ASSERT_TRUE(Detail()->activeSelf());
  EXPECT_FALSE(Quick()->activeSelf());
  const std::string topics = std::string(kDialog) + "/Detail/Topics/";
  ASSERT_NE(h.Find(topics + "basic"), nullptr);  // rows are named after their topics
  ASSERT_NE(h.Find(topics + "personalads"), nullptr);
  EXPECT_FALSE(h.Find(topics + "Row2")->activeSelf());  // a row without a topic is hidden
  EXPECT_EQ(h.Find(topics + "basic/Content/@@text@@")->GetComponent<engine::Text>()->text,
            Manager()->consentTopics[0].description);

  // Unticked: red for the required topic, grey for the other.
  EXPECT_EQ(ButtonColor("Detail/Topics/basic/Content/@@buttonagree@@"), engine::Color::red);
  EXPECT_EQ(ButtonColor("Detail/Topics/personalads/Content/@@buttonagree@@"), engine::Color::grey);
  Press("Detail/Topics/personalads/Content/@@buttonagree@@");
  EXPECT_EQ(ButtonColor("Detail/Topics/personalads/Content/@@buttonagree@@"), Dialog()->colorFocus);
  EXPECT_TRUE(
      h.Find(topics + "personalads/Content/@@buttonagree@@/@@img-agree@@")->GetComponent<engine::Image>()->enabled());
  Dialog()->ClickConsentTopic(7);  // out of range: nothing

  Press("Detail/OK");
  EXPECT_TRUE(h.log().Contains("================================= CONFIRM PRIVACY"));
  EXPECT_FALSE(Detail()->activeSelf());
  EXPECT_EQ(Stored("basic"), 0);  // the unticked required topic is stored as refused
  EXPECT_EQ(Stored("personalads"), 1);
  EXPECT_FALSE(Manager()->IsPartialConsentGiven());
  EXPECT_FALSE(Manager()->IsFullConsentGiven());
}

TEST_F(PrivacyConsentTest, PrivacyLinkOpensOutsideTheApp) {
  LaunchShipped();
  Press("Quick/Privacy");
  EXPECT_TRUE(h.log().Contains(Manager()->privacyURL));
}

TEST_F(PrivacyConsentTest, ConsentFlowForAnExistingUserShowsUntilItCompletes) {
  LaunchShipped();
  PrivacyConsentManager* manager = Manager();
  manager->ShowUI(true);
  EXPECT_TRUE(manager->IsShowingUI());
  h.Step(3);
  EXPECT_FALSE(manager->IsShowingUI());
  EXPECT_EQ(services::LocalAdMediation::Current().CallCount("ShowConsentFlowForExistingUser"), 1);
  EXPECT_EQ(Stored("basic"), std::nullopt);  // the flow's outcome is not copied into the topics
}

TEST_F(PrivacyConsentTest, ExistingUserInGdprGeographyGetsTheNetworksFlowAndKeepsTheStoredAnswers) {
  // A later launch of a user who answered: the dialog does not ask, the network's flow is the
  // way to change the choice, and its outcome leaves the stored topics as they were.
  GiveBasicConsent();
  engine::PlayerPrefs::SetInt(std::string(ztPrivacy::kConsentPrefix) + "personalads", 0);
  engine::PlayerPrefs::Save();
  configure = [] {
    services::LocalAdMediation::Current().SetConfiguration({services::ConsentFlowUserGeography::Gdpr, "DE"});
  };
  LaunchShipped();
  EXPECT_FALSE(Quick()->activeSelf());
  PrivacyConsentManager* manager = Manager();
  h.StepSeconds(2);  // the network has initialised
  ASSERT_TRUE(manager->IsUserQualifiedForConsent());
  manager->ShowUI(true);
  EXPECT_TRUE(manager->IsShowingUI());
  h.Step(3);
  EXPECT_FALSE(manager->IsShowingUI());
  EXPECT_EQ(services::LocalAdMediation::Current().CallCount("ShowConsentFlowForExistingUser"), 1);
  EXPECT_EQ(Stored("basic"), 1);
  EXPECT_EQ(Stored("personalads"), 0);
  EXPECT_FALSE(ztPrivacy::AllowsPersonalisedAds());  // a stored refusal never counts as consent
}

TEST_F(PrivacyConsentTest, ManagerReportsTheAdNetworksGeographyWhenItsSceneStarts) {
  struct Case {
    std::optional<services::ConsentFlowUserGeography> geography;  // none: the network has not answered
    bool qualified;
  };
  for (const Case& c : {Case{services::ConsentFlowUserGeography::Gdpr, true},
                        Case{services::ConsentFlowUserGeography::Other, false}, Case{std::nullopt, false}}) {
    configure = [c] {
      auto& network = services::LocalAdMediation::Current();
      if (!c.geography) return;
      network.SetConfiguration({*c.geography, "DE"});
      network.SetInitDelay(0);
      network.SetSdkKey("test-key");
      network.InitializeSdk();
    };
    const engine::Json manager = {
        {"name", "Consent"},
        {"components",
         {{{"type", "PrivacyConsentManager"},
           {"OnUserQualified", {{{"target", "Yes"}, {"type", "GameObject"}, {"method", "SetActive"}, {"arg", true}}}},
           {"OnUserNotQualified",
            {{{"target", "No"}, {"type", "GameObject"}, {"method", "SetActive"}, {"arg", true}}}}}}}};
    LaunchWith({{"actionReady", "Nothing"}},
               {{{"name", "Yes"}, {"active", false}}, {{"name", "No"}, {"active", false}}});
    h.Step(3);
    ASSERT_TRUE(h.LoadSceneJson(
        engine::Json{{"objects", {manager, {{"name", "Yes"}, {"active", false}}, {{"name", "No"}, {"active", false}}}}}
            .dump()));
    h.Step(2);
    EXPECT_EQ(h.Find("Yes")->activeSelf(), c.qualified);
    EXPECT_EQ(h.Find("No")->activeSelf(), !c.qualified);
    Relaunch();
  }
}

}  // namespace
}  // namespace kivra::test
