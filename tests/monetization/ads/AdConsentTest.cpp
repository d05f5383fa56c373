// What the ad network is told about the user's consent: the stored consent before it
// initialises, and every change after.

#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "framework/privacy/ztPrivacy.h"
#include "monetization/ads/support/AdsWorld.h"

namespace kivra::test {
namespace {

using ZT::Privacy::API::ztPrivacy;

class AdConsentTest : public AdsWorld {
 protected:
  // The calls up to and including the SDK's initialisation.
  std::vector<std::string> CallsUntilInit() {
    std::vector<std::string> out;
    for (const std::string& c : network().calls()) {
      if (c.rfind("SetHasUserConsent", 0) == 0 || c == "InitializeSdk") out.push_back(c);
      if (c == "InitializeSdk") break;
    }
    return out;
  }
};

TEST_F(AdConsentTest, StoredConsentReachesTheNetworkBeforeItInitialises) {
  struct Case {
    std::optional<int> basic, personalads;
    bool personalised;
  };
  // Personalised ads need both values stored as 1: a 0 or a missing value on either side hands
  // over false. In the trace, -1 marks a missing value.
  for (const Case& c : {Case{std::nullopt, std::nullopt, false}, Case{1, 1, true}, Case{1, 0, false}, Case{0, 1, false},
                        Case{1, std::nullopt, false}}) {
    SCOPED_TRACE(testing::Message() << c.basic.value_or(-1) << "/" << c.personalads.value_or(-1));
    configure = [c] {
      engine::PlayerPrefs::DeleteAll();
      if (c.basic) engine::PlayerPrefs::SetInt("zt.consent.basic", *c.basic);
      if (c.personalads) engine::PlayerPrefs::SetInt("zt.consent.personalads", *c.personalads);
    };
    Launch();
    const std::string handed = std::string("SetHasUserConsent ") + (c.personalised ? "true" : "false");
    EXPECT_EQ(CallsUntilInit(), (std::vector<std::string>{handed, "InitializeSdk"}));
    EXPECT_EQ(network().hasUserConsent(), c.personalised);
    // Gives the next case a fresh start, so its call list does not begin with this case's calls.
    h.Relaunch();
  }
}

TEST_F(AdConsentTest, EveryConsentChangeIsHandedOn) {
  Launch();
  // Nothing was granted, so the starting answer is false and the true below must come from the two
  // grants.
  EXPECT_EQ(network().hasUserConsent(), false);
  ztPrivacy::SetConsent("basic", true);
  ztPrivacy::SetConsent("personalads", true);
  EXPECT_EQ(network().hasUserConsent(), true);
  ztPrivacy::SetConsent("personalads", false);  // withdrawn
  EXPECT_EQ(network().hasUserConsent(), false);
}

}  // namespace
}  // namespace kivra::test
