// ApplyToProfile: each settings key's rule for copying its value into the build profile.

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/core/GameObject.h"
#include "framework/settings/Settings.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using Zentor::BuildProfile;
using Zentor::Settings;
using Text = std::optional<std::string>;

// Runs a table of online settings through ApplyToProfile and checks which build profile fields
// change and how. Each RuleCase holds the settings, an optional step that puts the profile in a
// known state, and a check to run afterwards. ProfileTest loads the settings object and its
// profile, and the parameterised suite runs each row of kCases on top of it. NativeAdServerTest
// reuses the same fixture for an address that is read back from a static of Settings, not from the
// profile.
struct RuleCase {
  const char* name;
  std::map<std::string, std::string> settings;  // online layer
  // May be null. The check then runs on the profile as LoadSettings left it, so expected values
  // that the case does not set are the loaded ones.
  std::function<void(BuildProfile&)> before;    // the profile as it was
  std::function<void(const BuildProfile&)> check;
};

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": []})", "profile-test"));
    settings = engine::GameObject::Create("[settings]")->AddComponent<Settings>();
    settings->LoadSettings(nullptr);
    // LoadSettings has to finish inside the call above, as the profile is read right here. A fatal
    // failure in SetUp makes gtest skip the test body, so the tests may dereference BuildProfile()
    // without checking it.
    ASSERT_NE(settings->BuildProfile(), nullptr);
  }
  EngineHarness h;
  Settings* settings = nullptr;
};

// ProfileTest stays free of the parameter interface so that NativeAdServerTest can use it for
// plain TEST_F tests.
class ApplyToProfileTest : public ProfileTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(ApplyToProfileTest, CopiesTheSettingByItsRule) {
  const RuleCase& c = GetParam();
  BuildProfile& bp = *settings->BuildProfile();
  // Runs after loading and before applying. Earlier, loading could overwrite the prepared values;
  // later, they would hide what ApplyToProfile did.
  if (c.before) c.before(bp);
  // Replaces the whole static map instead of adding to it, so no key from an earlier case stays in
  // this layer.
  Settings::onlineSettings() = c.settings;
  settings->ApplyToProfile();
  c.check(bp);
}

// Number rules differ by field. pubnativeWeight is cut toward zero ("7.9" gives 7, "-2.5" gives
// -2) and clamped to the int range ("1e20" gives INT_MAX), while "nan" leaves it alone. The Vungle
// amount takes whole integers only, so "2.5" keeps 100.
const RuleCase kCases[] = {
    {"CooldownNumber",
     {{"zt_ads_cooldown", "12.5"}, {"zt_ads_startcooldown", "3"}},
     nullptr,
     [](const BuildProfile& p) {
       EXPECT_FLOAT_EQ(p.adCooldownTime, 12.5f);
       EXPECT_FLOAT_EQ(p.adStartCooldownTime, 3.0f);
     }},
    {"CooldownEmptyOrNotANumberKeepsTheField",
     {{"zt_ads_cooldown", ""}, {"zt_ads_startcooldown", "soon"}},
     [](BuildProfile& p) {
       // Neither value is 0, so a failed parse that stored 0 would show up in the check.
       p.adCooldownTime = 7;
       p.adStartCooldownTime = 8;
     },
     [](const BuildProfile& p) {
       EXPECT_FLOAT_EQ(p.adCooldownTime, 7.0f);
       EXPECT_FLOAT_EQ(p.adStartCooldownTime, 8.0f);
     }},
    {"PubnativeIdEvenWhenEmpty",
     {{"zt_ads_pubnative", ""}},
     [](BuildProfile& p) { p.pubnativeID = "old"; },
     [](const BuildProfile& p) { EXPECT_EQ(p.pubnativeID, Text("")); }},
    {"AbsentKeysChangeNothing",
     {},
     [](BuildProfile& p) { p.pubnativeID = "old"; },
     [](const BuildProfile& p) {
       EXPECT_EQ(p.pubnativeID, Text("old"));
       EXPECT_EQ(p.appLovinKey, std::nullopt);
       EXPECT_EQ(p.vungleRewardAmount, 100);
       EXPECT_TRUE(p.rewardedGivesCooldown);
     }},
    {"PubnativeWeightTruncated",
     {{"zt_ads_pubnativeweight", "7.9"}},
     nullptr,
     [](const BuildProfile& p) { EXPECT_EQ(p.pubnativeWeight, 7); }},
    {"PubnativeWeightNegativeTruncatedTowardZero",
     {{"zt_ads_pubnativeweight", "-2.5"}},
     nullptr,
     [](const BuildProfile& p) { EXPECT_EQ(p.pubnativeWeight, -2); }},
    {"PubnativeWeightSaturatesHigh",
     {{"zt_ads_pubnativeweight", "1e20"}},
     nullptr,
     [](const BuildProfile& p) { EXPECT_EQ(p.pubnativeWeight, INT_MAX); }},
    {"PubnativeWeightSaturatesLow",
     {{"zt_ads_pubnativeweight", "-1e20"}},
     nullptr,
     [](const BuildProfile& p) { EXPECT_EQ(p.pubnativeWeight, INT_MIN); }},
    {"PubnativeWeightNotANumber",
     {{"zt_ads_pubnativeweight", "nan"}},
     [](BuildProfile& p) { p.pubnativeWeight = 4; },
     [](const BuildProfile& p) { EXPECT_EQ(p.pubnativeWeight, 4); }},
    {"RewardedCooldownEmptyMeansTrue",
     {{"zt_ads_rwdgivescooldown", ""}},
     [](BuildProfile& p) { p.rewardedGivesCooldown = false; },
     [](const BuildProfile& p) { EXPECT_TRUE(p.rewardedGivesCooldown); }},
    {"RewardedCooldownOnlyExactFalseTurnsItOff",
     {{"zt_ads_rwdgivescooldown", "false"}},
     nullptr,
     [](const BuildProfile& p) { EXPECT_FALSE(p.rewardedGivesCooldown); }},
    {"RewardedCooldownOtherSpellingsAreTrue",
     {{"zt_ads_rwdgivescooldown", "FALSE"}, {"zt_ads_vrgivescooldown", "0"}, {"zt_ads_vrusecooldown", "no"}},
     [](BuildProfile& p) {
       // All three start as false, so a true afterwards can only come from the call. "FALSE", "0"
       // and "no" each give true because only the exact text "false" turns a flag off.
       p.rewardedGivesCooldown = false;
       p.vrGivesCooldown = false;
       p.vrUseCooldown = false;
     },
     [](const BuildProfile& p) {
       EXPECT_TRUE(p.rewardedGivesCooldown);
       EXPECT_TRUE(p.vrGivesCooldown);
       EXPECT_TRUE(p.vrUseCooldown);
     }},
    {"VrCooldownFlags",
     {{"zt_ads_vrgivescooldown", "false"}, {"zt_ads_vrusecooldown", ""}},
     nullptr,
     [](const BuildProfile& p) {
       EXPECT_FALSE(p.vrGivesCooldown);
       EXPECT_TRUE(p.vrUseCooldown);
     }},
    {"AdsPriorityEvenWhenEmpty",
     {{"zt_ads_priority", ""}},
     [](BuildProfile& p) { p.adsPriority = "max"; },
     [](const BuildProfile& p) { EXPECT_EQ(p.adsPriority, ""); }},
    {"VungleRewardAmountInt",
     {{"zt_ads_vunglerewardamount", "250"}},
     nullptr,
     [](const BuildProfile& p) { EXPECT_EQ(p.vungleRewardAmount, 250); }},
    {"VungleRewardAmountNotAnInt",
     {{"zt_ads_vunglerewardamount", "2.5"}},
     nullptr,
     [](const BuildProfile& p) { EXPECT_EQ(p.vungleRewardAmount, 100); }},
    {"TextKeys",
     {{"zt_ads_applovinkey", "alk"},
      {"zt_ads_gmg", "https://example.com/more"},
      {"zt_appleappid", "123"},
      {"zt_ads_vungleappid", "vg"},
      {"zt_vr_defaultdevice", "cardboard"},
      {"zt_ads_vireid", "vi"},
      {"zt_ads_gvrid", "gvr"},
      {"zt_ads_omniplacement", "op"},
      {"zt_ads_omnibillboard", "ob"},
      {"zt_ads_anzu", "anzu"}},
     nullptr,
     [](const BuildProfile& p) {
       // The ten values are all different, so a value copied into the wrong field fails the check.
       // Comparing with Text also fails when the field is unset.
       EXPECT_EQ(p.appLovinKey, Text("alk"));
       EXPECT_EQ(p.getMoreLink, Text("https://example.com/more"));
       EXPECT_EQ(p.appleAppId, Text("123"));
       EXPECT_EQ(p.vungleAppID, Text("vg"));
       EXPECT_EQ(p.defaultVRDevice, Text("cardboard"));
       EXPECT_EQ(p.vireID, Text("vi"));
       EXPECT_EQ(p.googleVRAdsID, Text("gvr"));
       EXPECT_EQ(p.omnivirtPlacement, Text("op"));
       EXPECT_EQ(p.omnivirtBillboard, Text("ob"));
       EXPECT_EQ(p.anzuAppKey, Text("anzu"));
     }},
};

// The row's name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Rules, ApplyToProfileTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

class NativeAdServerTest : public ProfileTest {};

// The steps build on each other: the address stays unset after the empty value, is set by the
// accepted one, and must then survive each refused one.
TEST_F(NativeAdServerTest, OnlyTheServiceHostsOverHttpsAreTaken) {
  Settings::onlineSettings() = {{"zt_ads_nativeserver", ""}};
  settings->ApplyToProfile();
  EXPECT_EQ(Settings::nativeAdServerURL(), std::nullopt);

  Settings::onlineSettings() = {{"zt_ads_nativeserver", "https://api.pubnative.net/api/v3/native"}};
  settings->ApplyToProfile();
  EXPECT_EQ(Settings::nativeAdServerURL(), "https://api.pubnative.net/api/v3/native");

  // One reason for refusal each: the right host without https, https with a different host, and a
  // scheme that is not a web address.
  for (const char* refused :
       {"http://api.pubnative.net/api/v3/native", "https://ads.example.com/native", "javascript:alert(1)"}) {
    Settings::onlineSettings() = {{"zt_ads_nativeserver", refused}};
    settings->ApplyToProfile();
    EXPECT_EQ(Settings::nativeAdServerURL(), "https://api.pubnative.net/api/v3/native") << refused;
  }
  // One entry for each refused address. The empty value and the accepted one are not logged as
  // ignored, or the count would be above 3.
  EXPECT_EQ(h.log().Count("zt_ads_nativeserver ignored"), 3);
}

}  // namespace
}  // namespace kivra::test
