// The providers of other networks in this build, the sound helpers of the provider base and
// the other platform's bridge.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/core/ZtApi.h"
#include "monetization/ads/Ads.h"
#include "monetization/ads/AppLovinProvider.h"
#include "monetization/ads/MasterVolume.h"
#include "monetization/ads/MicrosoftAdsBridge.h"
#include "monetization/ads/PokiAdsProvider.h"
#include "monetization/ads/PokiRewardedAdsProvider.h"
#include "monetization/ads/VungleProvider.h"
#include "monetization/ads/support/AdsWorld.h"

namespace kivra::test {
namespace {

using Zentor::Ads;

// The tests call the providers' notice handlers directly and set fields such as hasAd by hand,
// instead of waiting for a network to raise them. Rewards and the on-screen flag are then read
// back from the ad service, which shows that the handlers reach it.
class InertProvidersTest : public AdsWorld {
 protected:
  // Needs a finished Launch, because the new object is hung under the service's "[ads]" object.
  // The component belongs to that object, so callers must not delete the pointer.
  template <class T>
  T* Provider(const std::string& name) {
    return engine::GameObject::Create(name, h.Find("[zentor]/[ads]"))->AddComponent<T>();
  }
};

TEST_F(InertProvidersTest, ThePortalsRewardedBreakPaysFiveHundredAndRestoresTheSound) {
  Launch();
  std::vector<int> rewards;
  ads().OnReward.Subscribe([&](int amount) { rewards.push_back(amount); });
  // Index 1 holds with the empty priority of the test profile, where poki comes second. The cast
  // gives null for another type, hence the assertion.
  auto* poki = dynamic_cast<Zentor::PokiRewardedAdsProvider*>(ads().adProvidersRwdVideo[1].get());
  ASSERT_NE(poki, nullptr);
  EXPECT_FALSE(poki->IsAvailable());
  EXPECT_EQ(poki->GetName(), "poki");

  // An uncommon level, so that getting 0.8 back at the end shows the earlier volume was
  // remembered.
  Zentor::MasterVolume::Set(0.8f);
  poki->PauseSound();
  EXPECT_FLOAT_EQ(Zentor::MasterVolume::Get(), 0.0f);
  Ads::SetAdInterstitialActive(true);
  // A completed break pays a fixed 500 and clears the flag in the same call, while the sound waits
  // for an update.
  poki->OnBreakComplete(true);
  EXPECT_EQ(rewards, std::vector<int>{500});
  EXPECT_FALSE(Ads::isAdInterstitialActive());
  EXPECT_FLOAT_EQ(Zentor::MasterVolume::Get(), 0.0f);  // restored at the next update
  h.Step();
  EXPECT_FLOAT_EQ(Zentor::MasterVolume::Get(), 0.8f);

  // A break that was not completed pays nothing, so the list still holds the single 500.
  poki->OnBreakComplete(false);
  EXPECT_EQ(rewards, std::vector<int>{500});
}

TEST_F(InertProvidersTest, ThePortalsInterstitialBreakClearsTheOnScreenFlag) {
  Launch();
  auto* poki = dynamic_cast<Zentor::PokiAdsProvider*>(ads().adProviders[1].get());
  ASSERT_NE(poki, nullptr);
  EXPECT_FALSE(poki->UseForStartAd());
  Ads::SetAdInterstitialActive(true);
  poki->OnBreakComplete();
  EXPECT_FALSE(Ads::isAdInterstitialActive());
  // The handler only requests the sound's return; the volume itself changes at a later update.
  EXPECT_TRUE(poki->restoreSound);
}

TEST_F(InertProvidersTest, TheVideoNetworkProviderMarksLoadsAndUsesUpItsAd) {
  Launch();
  auto* vungle = Provider<Zentor::VungleProvider>("[vungle]");
  bool answer = false;
  // The answer comes inside Init, so it can be read on the next line. It means only that
  // initialisation is over: the provider stays unavailable.
  vungle->Init(nullptr, false, [&](bool a) { answer = a; });
  EXPECT_TRUE(answer);
  EXPECT_FALSE(vungle->IsAvailable());
  EXPECT_TRUE(vungle->UseForStartAd());
  vungle->CacheAd();
  EXPECT_TRUE(vungle->IsLoadingAd());
  vungle->ShowAd();  // nothing to show yet
  EXPECT_TRUE(vungle->IsLoadingAd());
  // Set by hand, since this provider's CacheAd only marks a load and does not deliver an ad.
  vungle->hasAd = true;
  vungle->ShowAd();
  EXPECT_FALSE(vungle->HasAd());
  EXPECT_FALSE(vungle->IsLoadingAd());
}

TEST_F(InertProvidersTest, TheOlderNetworkProviderFollowsItsNotices) {
  profile["appLovinKey"] = "older-key";
  Launch();
  std::vector<int> rewards;
  ads().OnReward.Subscribe([&](int amount) { rewards.push_back(amount); });
  auto* applovin = Provider<Zentor::AppLovinProvider>("[applovin]");
  bool answer = false;
  applovin->Init(Zentor::ZtApi::Settings(), true, [&](bool a) { answer = a; });
  EXPECT_TRUE(answer);
  EXPECT_TRUE(applovin->isRewardedZone);
  EXPECT_EQ(applovin->key, "older-key");
  EXPECT_FALSE(applovin->IsAvailable());

  applovin->OnRewardedLoaded();
  EXPECT_TRUE(applovin->hasAd);
  // A failed show uses up the ad, so the provider has to load again.
  applovin->OnShowFailed();
  EXPECT_FALSE(applovin->hasAd);
  // The fraction is cut off and not rounded: 12.7 pays 12, not 13.
  applovin->OnRewardSucceeded(12.7f);
  EXPECT_EQ(rewards, std::vector<int>{12});
  applovin->OnAdDisplayed();
  EXPECT_TRUE(Ads::isAdInterstitialActive());
  applovin->OnAdHidden();
  EXPECT_FALSE(Ads::isAdInterstitialActive());
  EXPECT_TRUE(applovin->restoreSound);
}

TEST_F(InertProvidersTest, TheOtherPlatformsBridgeKeepsItsFactory) {
  Launch();
  EXPECT_EQ(Zentor::MicrosoftAdsBridge::InterstitialAdFactory(), nullptr);
  auto factory = std::make_shared<Zentor::IInterstitialAdFactory>();
  Zentor::MicrosoftAdsBridge::SetInterstitialAdFactory(factory);
  // Compares the pointers, so the bridge has to return the same factory object that was set.
  EXPECT_EQ(Zentor::MicrosoftAdsBridge::InterstitialAdFactory(), factory);
}

}  // namespace
}  // namespace kivra::test
