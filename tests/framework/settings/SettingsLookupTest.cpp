// The settings object's layered lookup, number reads, build flags and loading.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/core/ABHelper.h"
#include "framework/settings/Settings.h"
#include "framework/testkit/ResourceOverlay.h"
#include "services/remoteconfig/LocalRemoteConfig.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using Zentor::Settings;

// Checks how Settings finds a variable across its layers and how it reads numbers, flags and
// assets. The fixture writes core settings and a profile into an overlay, passes the overlay's
// directory to the harness and creates a Settings component. A test then calls Load, fills the
// static online map, the remote values or the A/B group, and queries. Remote outranks online, then
// come the profile and the shared defaults. With a group set, the prefixed name is tried in all of
// these before the plain one.
EngineHarness::Options WithOverlay(const ResourceOverlay& overlay) {
  EngineHarness::Options o;
  o.overlays = {overlay.dir()};
  return o;
}

// Starts from an explicit array so that no entries give an empty list instead of a JSON null.
engine::Json Variables(std::initializer_list<std::pair<const char*, const char*>> entries) {
  engine::Json list = engine::Json::array();
  for (const auto& [n, v] : entries) list.push_back({{"name", n}, {"value", v}});
  return list;
}

class SettingsLookupTest : public ::testing::Test {
 protected:
  SettingsLookupTest() : h(WithOverlay(overlay)) {}

  void SetUp() override {
    // Each value names its layer, so a lookup's result shows where it came from. Most keys are
    // named after the highest layer meant to answer them: "profile" sits in both shared and
    // profile, and the profile's value must win.
    overlay.WriteCoreSettings({{"defaultSharedVariables", Variables({{"all", "shared"},
                                                                     {"online", "shared"},
                                                                     {"profile", "shared"},
                                                                     {"shared", "shared"},
                                                                     {"unlisted", "shared"}})}});
    overlay.WriteProfile(
        "Kivra_GooglePlay",
        {{"defaultVariables", Variables({{"all", "profile"}, {"online", "profile"}, {"profile", "profile"}})},
         {"flags", {"TRX2", "noads"}}});
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": []})", "settings-test"));
    settings = engine::GameObject::Create("[settings]")->AddComponent<Settings>();
  }

  void Load() {
    bool done = false;
    settings->LoadSettings([&] { done = true; });
    ASSERT_TRUE(done);  // without the analytics platform, done runs at once
  }

  // Activates remote values and lists the given keys as the fetch's keys.
  void Remote(std::map<std::string, std::string> values, std::vector<std::string> listed) {
    auto& rc = services::LocalRemoteConfig::Current();
    rc.SetValues(std::move(values));
    // Set before the fetch starts. With no delay, the single step below is enough for the fetch to
    // end, which the assertion confirms.
    rc.SetDelay(0);
    auto fetch = rc.FetchAndActivate();
    h.Step();
    ASSERT_TRUE(fetch->ended());
    // Sets by hand the state that opens the remote layer: the flag allows it at all, and only keys
    // listed in firebaseKeys are asked there.
    settings->haveFirebaseSettings = true;
    for (const auto& k : listed) settings->firebaseKeys[k] = true;
  }

  void Group(const std::string& group) {
    // Both preferences must be stored before ABHelper::Init, which takes the group from them. The
    // assertion below stops a test whose group was not adopted.
    engine::PlayerPrefs::SetInt("[zentor].boots", 2);
    engine::PlayerPrefs::SetString("[zentor].ab", group);
    Zentor::ABHelper::Init();
    ASSERT_EQ(Zentor::ABHelper::GetABId(), group);
  }

  // Must be declared before h: members are built in declaration order, and h's initialiser already
  // uses the overlay's directory. In reverse order, h is also destroyed first.
  ResourceOverlay overlay;
  EngineHarness h;
  Settings* settings = nullptr;
};

TEST_F(SettingsLookupTest, RemoteOverOnlineOverProfileOverShared) {
  Load();
  Settings::onlineSettings() = {{"all", "online"}, {"online", "online"}, {"unlisted", "online"}};
  // "remote_empty" is listed with an empty value, and that empty text is the answer. An empty
  // remote value does not let the search go on to lower layers.
  Remote({{"all", "remote"}, {"unlisted", "remote"}, {"remote_empty", ""}}, {"all", "remote_empty"});
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"all", "remote"},    {"online", "online"},      {"profile", "profile"},
      {"shared", "shared"}, {"unlisted", "online"},  // not listed by the fetch: not asked
      {"remote_empty", ""}, {"nowhere", std::nullopt},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(settings->GetVariable(name), expected) << name;
}

TEST_F(SettingsLookupTest, RemoteLayerIsOffUntilTheFetchEnded) {
  Load();
  Remote({{"all", "remote"}}, {"all"});
  // The value is active and its key is listed, so only this flag keeps the remote layer out. The
  // lookup falls through to the profile.
  settings->haveFirebaseSettings = false;
  EXPECT_EQ(settings->GetVariable("all"), "profile");
}

TEST_F(SettingsLookupTest, NamesCompareExactly) {
  Load();
  EXPECT_EQ(settings->GetVariable("ALL"), std::nullopt);
  EXPECT_EQ(settings->GetVariable("all "), std::nullopt);
}

TEST_F(SettingsLookupTest, AbsentAndEmptyAreKeptApart) {
  Load();
  Settings::onlineSettings()["blank"] = "";
  EXPECT_EQ(settings->GetVariable("blank"), "");
  EXPECT_EQ(settings->GetVariable("missing"), std::nullopt);
  // The form with a default treats an empty value like an absent one, while the form without keeps
  // them apart as "" and nullopt.
  EXPECT_EQ(settings->GetVariable("blank", "fallback"), "fallback");
  EXPECT_EQ(settings->GetVariable("missing", "fallback"), "fallback");
  EXPECT_EQ(settings->GetVariable("online", "fallback"), "profile");
}

TEST_F(SettingsLookupTest, GroupPrefixedNameIsLookedUpFirstInEveryLayer) {
  Load();
  Group("g1");
  Settings::onlineSettings() = {{"g1_online", "group online"}, {"g1_hidden", ""}, {"hidden", "plain"}};
  Remote({{"g1_shared", "group remote"}}, {"g1_shared"});
  // The prefixed name goes through all layers before the plain one: "g1_online" is found online
  // and beats the plain "online" of the profile.
  EXPECT_EQ(settings->GetVariable("online"), "group online");
  EXPECT_EQ(settings->GetVariable("shared"), "group remote");
  EXPECT_EQ(settings->GetVariable("profile"), "profile");  // no prefixed value anywhere
  // An empty prefixed value hides the plain one.
  EXPECT_EQ(settings->GetVariable("hidden"), "");
  // The search ends at the empty "g1_hidden", and the default then replaces the empty text. The
  // plain value "plain" is never reached.
  EXPECT_EQ(settings->GetVariable("hidden", "default"), "default");
}

TEST_F(SettingsLookupTest, WithoutAGroupPrefixedNamesAreJustNames) {
  Load();
  Settings::onlineSettings() = {{"g1_online", "group online"}};
  // No plain "online" key is in the online layer here, so the profile answers. The prefixed entry
  // can be read only by its full name.
  EXPECT_EQ(settings->GetVariable("online"), "profile");
  EXPECT_EQ(settings->GetVariable("g1_online"), "group online");
}

TEST_F(SettingsLookupTest, NumbersFollowOneInvariantRule) {
  Load();
  struct Case {
    const char* text;
    int asInt;
    float asFloat;
  };
  // The whole text must be a decimal number, apart from blanks around it and one leading sign. The
  // int read takes no fraction or exponent, so "1e3" gives the default -1 there but 1000 as a
  // float. "2147483648" is one above the int maximum, and "1e39" is beyond the float range of
  // about 3.4e38, so each yields the default in that type.
  const Case cases[] = {
      {"12", 12, 12.0f},
      {" -3 ", -3, -3.0f},
      {"+7", 7, 7.0f},
      {"1.5", -1, 1.5f},
      {"1e3", -1, 1000.0f},
      {".25", -1, 0.25f},
      {"abc", -1, -1.0f},
      {"", -1, -1.0f},
      {"12abc", -1, -1.0f},
      {"1,5", -1, -1.0f},
      {"2147483647", 2147483647, 2147483647.0f},
      {"2147483648", -1, 2147483648.0f},
      {"nan", -1, -1.0f},
      {"inf", -1, -1.0f},
      {"1e39", -1, -1.0f},
      {"+-1", -1, -1.0f},
      {"0x10", -1, -1.0f},
  };
  for (const Case& c : cases) {
    Settings::onlineSettings()["n"] = c.text;
    EXPECT_EQ(settings->GetVariableInt("n", -1), c.asInt) << "'" << c.text << "'";
    // Exact comparison works because the expected literal rounds the same way: 2147483647 has no
    // exact float and becomes 2147483648 on both sides.
    EXPECT_EQ(settings->GetVariableFloat("n", -1.0f), c.asFloat) << "'" << c.text << "'";
  }
  EXPECT_EQ(settings->GetVariableInt("missing", 5), 5);
  EXPECT_EQ(settings->GetVariableFloat("missing", 0.5f), 0.5f);
}

TEST_F(SettingsLookupTest, BuildFlagsMatchExactly) {
  EXPECT_FALSE(settings->HasBuildFlag("TRX2"));  // no profile yet
  Load();
  EXPECT_TRUE(settings->HasBuildFlag("TRX2"));
  EXPECT_TRUE(settings->HasBuildFlag("noads"));
  // A different case or a mere prefix of a flag in the profile does not count as that flag.
  EXPECT_FALSE(settings->HasBuildFlag("trx2"));
  EXPECT_FALSE(settings->HasBuildFlag("TRX"));
  EXPECT_FALSE(settings->HasBuildFlag("noiap"));
}

TEST_F(SettingsLookupTest, BuildDataAndItsDefaultsWithoutAssets) {
  // Before loading there are no assets to read, and each getter must answer with a neutral value
  // instead of failing.
  EXPECT_EQ(settings->GetAppVersion(), "");
  EXPECT_EQ(settings->GetAppID(), "");
  EXPECT_EQ(settings->GetReferrer(), "");
  EXPECT_EQ(settings->GetTargetStore(), Zentor::TargetStore::Other);
  EXPECT_FALSE(settings->IsFirebaseEnabled());
  Load();
  EXPECT_EQ(settings->GetAppVersion(), "1.0.0");
  EXPECT_EQ(settings->GetAppID(), "com.zentor.kivra");
  EXPECT_EQ(settings->GetTargetStore(), Zentor::TargetStore::GooglePlay);
  EXPECT_EQ(settings->BuildProfile()->name(), "Kivra_GooglePlay");
}

TEST_F(SettingsLookupTest, DefaultsAreFilledOncePerProcess) {
  // An entry already in the static map makes loading skip the fill. That is why "preset" survives
  // and "shared", which the asset does contain, is not found.
  Settings::defaultSettings()["preset"] = "kept";
  Load();
  EXPECT_EQ(settings->GetVariable("preset"), "kept");
  EXPECT_EQ(settings->GetVariable("shared"), std::nullopt);
}

TEST_F(SettingsLookupTest, MissingCoreSettingsAreReportedAndDoneNeverRuns) {
  // Replacing the file after SetUp still works because the asset is read in LoadSettings. A file
  // that cannot be parsed is reported like a missing one.
  overlay.Write("resources/Settings/CoreSettings.json", "{ not json");
  bool done = false;
  settings->LoadSettings([&] { done = true; });
  EXPECT_FALSE(done);
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "CoreSettings NOT found!"));
  EXPECT_EQ(settings->CoreSettings(), nullptr);
  EXPECT_EQ(settings->GetVariable("shared"), std::nullopt);
}

TEST_F(SettingsLookupTest, MissingBuildProfileIsReportedAndDoneNeverRuns) {
  // The core settings load, but their profile reference is null. done must not run, and profile
  // getters give the same answers as before loading.
  overlay.WriteCoreSettings({{"currentBuildProfile", nullptr}});
  bool done = false;
  settings->LoadSettings([&] { done = true; });
  EXPECT_FALSE(done);
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "No BuildProfile is set!"));
  EXPECT_FALSE(settings->HasBuildFlag("TRX2"));
  EXPECT_EQ(settings->GetTargetStore(), Zentor::TargetStore::Other);
}

TEST_F(SettingsLookupTest, SigningSecretsAreNotPartOfTheRuntimeProfile) {
  // A signing field in the profile fails the whole load. The error must name the field so it can
  // be found, but its value must not reach the log.
  overlay.WriteProfile("Kivra_GooglePlay", {{"androidKeystorePW", "hunter2"}});
  bool done = false;
  settings->LoadSettings([&] { done = true; });
  EXPECT_FALSE(done);
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "androidKeystorePW"));
  EXPECT_FALSE(h.log().Contains("hunter2"));
}

}  // namespace
}  // namespace kivra::test
