// The ad service's provider lists under "[ads]", the order from "zt_ads_priority", and the
// counting of the providers' initialisation answers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/core/ZtApi.h"
#include "monetization/ads/Ads.h"
#include "monetization/ads/MaxAdsProvider.h"
#include "monetization/ads/MaxRwdAdsProvider.h"
#include "monetization/ads/PokiAdsProvider.h"
#include "monetization/ads/PokiRewardedAdsProvider.h"
#include "monetization/ads/support/AdsWorld.h"

namespace kivra::test {
namespace {

using Zentor::Ads;

// Tests fill profile, remoteValues or configure before Launch, because Launch writes the settings
// files and scripts the network from them. Expectations then rest on two readings: the concrete
// types in a provider list, and the answer of AreAdsInitialized together with the line that call
// logs.
class AdsInitialisationTest : public AdsWorld {
 protected:
  // Tells providers apart by concrete type, because the interstitial and rewarded objects of a
  // network share one object name. A type not handled here becomes "?", so the result keeps the
  // length and positions of the list.
  static std::vector<std::string> Kinds(const Ads::ProviderList& list) {
    std::vector<std::string> out;
    for (const auto& p : list) {
      if (dynamic_cast<Zentor::MaxAdsProvider*>(p.get()))
        out.push_back("MaxAdsProvider");
      else if (dynamic_cast<Zentor::PokiAdsProvider*>(p.get()))
        out.push_back("PokiAdsProvider");
      else if (dynamic_cast<Zentor::MaxRwdAdsProvider*>(p.get()))
        out.push_back("MaxRwdAdsProvider");
      else if (dynamic_cast<Zentor::PokiRewardedAdsProvider*>(p.get()))
        out.push_back("PokiRewardedAdsProvider");
      else
        out.push_back("?");
    }
    return out;
  }
  // The answer and the line the call logs.
  std::pair<bool, std::string> Initialised() {
    // The query has to run before the log is read: the last message is taken to be the line this
    // call wrote, such as "0;2;2".
    const bool answer = ads().AreAdsInitialized();
    auto lines = h.log().Messages();
    return {answer, lines.empty() ? "" : lines.back()};
  }
};

TEST_F(AdsInitialisationTest, AdsHasFourProviderChildrenInTwoLists) {
  Launch();
  engine::GameObject* adsObject = h.Find("[zentor]/[ads]");
  ASSERT_NE(adsObject, nullptr);
  std::vector<std::string> names;
  for (const auto& child : adsObject->children()) names.push_back(child->name());
  // The names repeat, so they cannot show which child serves interstitials and which serves
  // rewarded videos. The type checks below settle that.
  EXPECT_EQ(names, (std::vector<std::string>{"[max]", "[poki]", "[max]", "[poki]"}));
  EXPECT_EQ(Kinds(ads().adProviders), (std::vector<std::string>{"MaxAdsProvider", "PokiAdsProvider"}));
  EXPECT_EQ(Kinds(ads().adProvidersRwdVideo),
            (std::vector<std::string>{"MaxRwdAdsProvider", "PokiRewardedAdsProvider"}));
  EXPECT_TRUE(ads().adProvidersVR.empty());
  // The API has to hand out this very object through its interface, not a second service.
  EXPECT_EQ(Zentor::ZtApi::Ads(), static_cast<Zentor::IAdsService*>(&ads()));
}

TEST_F(AdsInitialisationTest, ThePriorityReordersOnlyTheInterstitials) {
  // Names are separated by semicolons and the first one leads, so "poki;max" reverses the default
  // order, max before poki.
  profile["adsPriority"] = "poki;max";
  Launch();
  EXPECT_EQ(Kinds(ads().adProviders), (std::vector<std::string>{"PokiAdsProvider", "MaxAdsProvider"}));
  EXPECT_EQ(Kinds(ads().adProvidersRwdVideo),
            (std::vector<std::string>{"MaxRwdAdsProvider", "PokiRewardedAdsProvider"}));
  // The waterfall skips the unavailable portal provider and still finds the MAX ad.
  CacheInterstitial();
  EXPECT_EQ(ads().GetCachedAdProvider(), "max");
}

TEST_F(AdsInitialisationTest, ARemoteConfigurationPriorityReachesTheOrder) {
  // The expected order differs from the default, which shows that the remote value was applied. In
  // "x;max" no provider is called x, and poki, which is not named at all, comes out ahead of max.
  remoteValues = {{"zt_ads_priority", "x;max"}};
  Launch();
  EXPECT_EQ(Kinds(ads().adProviders), (std::vector<std::string>{"PokiAdsProvider", "MaxAdsProvider"}));
}

TEST_F(AdsInitialisationTest, WithoutAnSdkKeyEveryProviderAnswersAtOnce) {
  // A null here makes Merge erase the key that WriteOverlay put in, so the profile has no such
  // entry at all.
  profile["appLovingSdkKey"] = nullptr;
  Launch();
  EXPECT_EQ(Initialised(), std::make_pair(true, std::string("0;2;2")));
  EXPECT_EQ(network().CallCount("InitializeSdk"), 0);
  EXPECT_FALSE(h.log().Contains("INIT MAX"));
  // The interstitial provider stays unavailable; the rewarded one never has an ad.
  EXPECT_FALSE(ads().adProviders[0]->IsAvailable());
  // Availability of the rewarded provider follows its placement, which is still set here, and not
  // the SDK key.
  EXPECT_TRUE(ads().adProvidersRwdVideo[0]->IsAvailable());
  ads().CacheAd();
  ads().CacheRewardedVideo();
  StepSeconds(5);
  EXPECT_FALSE(ads().HasAd());
  EXPECT_FALSE(ads().IsLoadingAd());
  EXPECT_FALSE(ads().HasRewardedVideo());
  EXPECT_FALSE(ads().IsLoadingRewardedVideo());
  EXPECT_EQ(ads().GetCachedAdProvider(), "");
  EXPECT_EQ(network().CallCount("Load"), 0);
}

TEST_F(AdsInitialisationTest, ANetworkThatNeverReportsItsConfigurationKeepsAdsUninitialised) {
  // Launch runs configure after setting its own network defaults and before loading the scene, so
  // this holds from the first initialisation call on.
  configure = [this] { network().SetInitializes(false); };
  // With the default argument Launch would wait for every provider's answer, and here one of them
  // never comes.
  Launch(false);
  StepSeconds(10);
  // The middle number stays at 1: the portal provider has answered and the MAX interstitial
  // provider has not.
  EXPECT_EQ(Initialised(), std::make_pair(false, std::string("0;1;2")));
  EXPECT_TRUE(h.log().Contains("================================= INIT MAX"));
  EXPECT_FALSE(h.log().Contains("================================= INIT MAX DONE"));
  // The first calls are compared by position, so an extra network call ahead of them fails this
  // test just as a wrong order does.
  EXPECT_EQ(network().calls()[0], "SetHasUserConsent false");  // the user's consent comes first
  EXPECT_EQ(network().calls()[1], "SetSdkKey");
  EXPECT_EQ(network().calls()[2], "InitializeSdk");
  EXPECT_EQ(network().sdkKey(), "test-sdk-key");
  // The rewarded provider waits for the configuration too.
  ads().CacheRewardedVideo();
  StepSeconds(2);
  EXPECT_EQ(network().CallCount("Load"), 0);
}

TEST_F(AdsInitialisationTest, TheConfigurationArrivesAndIsKeptForTheProcess) {
  configure = [this] {
    // Replaces the 0.2 seconds set by Launch, so that start-up ends while the network is still
    // initialising and the "0;1;2" state can be seen.
    network().SetInitDelay(2.0);
    network().SetConfiguration({services::ConsentFlowUserGeography::Gdpr, "DE"});
  };
  Launch(false);
  EXPECT_FALSE(Zentor::MaxAdsProvider::IsMaxReady());
  EXPECT_EQ(Initialised().second, "0;1;2");
  ASSERT_TRUE(StepUntil([] { return Zentor::MaxAdsProvider::IsMaxReady(); }));
  EXPECT_TRUE(h.log().Contains("================================= INIT MAX DONE"));
  EXPECT_EQ(Initialised(), std::make_pair(true, std::string("0;2;2")));
  // The configuration belongs to the class and not to one provider object, so it is read without
  // going through the service's lists.
  EXPECT_EQ(Zentor::MaxAdsProvider::_configuration()->consentFlowUserGeography,
            services::ConsentFlowUserGeography::Gdpr);
}

TEST_F(AdsInitialisationTest, OnlyAProvidersFirstAnswerCounts) {
  Launch();
  EXPECT_EQ(Initialised(), std::make_pair(true, std::string("0;2;2")));
  // The network reports its configuration a second time: the interstitial provider answers
  // again, which must not push the count past the list.
  network().sdkInitialized().Raise(services::SdkConfiguration{});
  // Steps some frames so that the handler has run before the log is read.
  StepSeconds(0.1);
  // Two lines prove that the second answer really arrived. Without this check, an unchanged count
  // could also mean that the event was lost.
  EXPECT_EQ(h.log().Count("================================= INIT MAX DONE"), 2);
  EXPECT_EQ(ads().doneCountInt, 2);
  EXPECT_EQ(Initialised(), std::make_pair(true, std::string("0;2;2")));
}

TEST_F(AdsInitialisationTest, ARewardedProviderWithoutPlacementAnswersAndIsSkipped) {
  // Without a placement the provider has nothing to load, yet it must still answer, or the service
  // would wait for it and never count as initialised.
  profile["maxRwdPlacementId"] = nullptr;
  Launch();
  EXPECT_EQ(Initialised(), std::make_pair(true, std::string("0;2;2")));
  EXPECT_FALSE(ads().adProvidersRwdVideo[0]->IsAvailable());
  ads().CacheRewardedVideo();
  StepSeconds(3);
  EXPECT_EQ(network().CallCount("LoadRewardedAd"), 0);
  EXPECT_FALSE(ads().HasRewardedVideo());
}

// The rewarded provider depends on the same network, so the interstitial provider has to start it
// even when it has no placement of its own.
TEST_F(AdsInitialisationTest, AnSdkKeyWithoutInterstitialPlacementStillStartsTheNetwork) {
  profile["maxPlacementId"] = nullptr;
  Launch();
  EXPECT_EQ(network().CallCount("InitializeSdk"), 1);
  EXPECT_FALSE(ads().adProviders[0]->IsAvailable());
  ads().CacheAd();
  StepSeconds(3);
  EXPECT_EQ(network().CallCount("LoadInterstitial"), 0);
  // This load succeeds only because the unavailable interstitial provider initialised the network.
  CacheRewarded();
  EXPECT_TRUE(ads().CanShowRewardedVideo());
}

// Removes one setting for each MAX provider: the missing key disables the interstitial one and the
// missing placement the rewarded one. The portal providers are unavailable in any case, so no list
// has a usable entry left.
TEST_F(AdsInitialisationTest, EveryQueryIsFalseWhenNoProviderIsAvailable) {
  profile["appLovingSdkKey"] = nullptr;
  profile["maxRwdPlacementId"] = nullptr;
  Launch();
  EXPECT_FALSE(ads().HasAd());
  EXPECT_FALSE(ads().IsLoadingAd());
  EXPECT_EQ(ads().GetCachedAdProvider(), "");
  EXPECT_FALSE(ads().HasRewardedVideo());
  EXPECT_FALSE(ads().IsLoadingRewardedVideo());
  EXPECT_FALSE(ads().CanShowRewardedVideo());
  EXPECT_FALSE(ads().HasVRAd());
  EXPECT_FALSE(ads().IsLoadingVRAd());
  EXPECT_FALSE(ads().HasVRAdMonoscopicSupport());
  EXPECT_FALSE(ads().IsAdActive());
  // Both cooldowns are 0 in the test profile, so it is the missing ad that makes this false and
  // not a wait.
  EXPECT_FALSE(ads().CanShowAd());
  EXPECT_FALSE(ads().CanShowVRAd());
}

}  // namespace
}  // namespace kivra::test
