// The interstitial waterfall's order from the priority text: names compared case-sensitively
// position by position, swaps by lower-cased name, unknown names using up their position.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "monetization/ads/Ads.h"
#include "monetization/ads/MaxAdsProvider.h"
#include "monetization/ads/PokiAdsProvider.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

// Feeds priority texts to the ordering of the interstitial providers and compares the resulting
// order by kind. The parameterised test starts from a fresh two-provider list for each text, and a
// separate test exercises the swap that changes two places.
struct OrderCase {
  const char* name;
  const char* priority;
  std::vector<std::string> expected;  // "MAX" or "Poki", in list order
};

class AdProviderOrderTest : public ::testing::TestWithParam<OrderCase> {
 protected:
  // The order here, MAX before Poki, is the starting point for every expected result: an unchanged
  // list reads as MAX, Poki.
  Zentor::Ads::ProviderList Providers() {
    engine::GameObject* root = engine::GameObject::Create("[ads]");
    return {engine::Ref<Zentor::AdProviderBase>(
                engine::GameObject::Create("[max]", root)->AddComponent<Zentor::MaxAdsProvider>()),
            engine::Ref<Zentor::AdProviderBase>(
                engine::GameObject::Create("[poki]", root)->AddComponent<Zentor::PokiAdsProvider>())};
  }
  static std::vector<std::string> Kinds(const Zentor::Ads::ProviderList& list) {
    std::vector<std::string> out;
    // Whatever is not MAX is reported as Poki, which is enough because Providers creates only
    // these two kinds.
    for (const auto& p : list) out.push_back(dynamic_cast<Zentor::MaxAdsProvider*>(p.get()) ? "MAX" : "Poki");
    return out;
  }
  EngineHarness h;
};

TEST_P(AdProviderOrderTest, OrdersTheInterstitialProviders) {
  Zentor::Ads::ProviderList list = Providers();
  Zentor::Ads::OrderProviders(GetParam().priority, list);
  EXPECT_EQ(Kinds(list), GetParam().expected);
}

// For "x;max", x matches nothing but uses up the first position; max is then wanted second, where
// Poki stands, so the two swap and Poki leads. "MAX" differs in case from the first name, but the
// swap ignores case and exchanges the provider with itself, so nothing moves. In "max;poki;vungle"
// the third name has no position left to fill.
INSTANTIATE_TEST_SUITE_P(Priorities, AdProviderOrderTest,
                         ::testing::Values(OrderCase{"Empty", "", {"MAX", "Poki"}},
                                           OrderCase{"PokiThenMax", "poki;max", {"Poki", "MAX"}},
                                           OrderCase{"PokiAlone", "poki", {"Poki", "MAX"}},
                                           OrderCase{"PokiUpperCase", "POKI", {"Poki", "MAX"}},
                                           OrderCase{"MaxUpperCase", "MAX", {"MAX", "Poki"}},
                                           OrderCase{"Max", "max", {"MAX", "Poki"}},
                                           OrderCase{"UnknownThenMax", "x;max", {"Poki", "MAX"}},
                                           OrderCase{"TrailingSeparator", "poki;", {"Poki", "MAX"}},
                                           OrderCase{"MoreNamesThanProviders", "max;poki;vungle", {"MAX", "Poki"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdProviderSwapTest, SwapsOnlyWhenBothNamesAreInTheList) {
  EngineHarness h;
  engine::GameObject* root = engine::GameObject::Create("[ads]");
  Zentor::Ads::ProviderList list = {
      engine::Ref<Zentor::AdProviderBase>(
          engine::GameObject::Create("a", root)->AddComponent<Zentor::MaxAdsProvider>()),
      engine::Ref<Zentor::AdProviderBase>(
          engine::GameObject::Create("b", root)->AddComponent<Zentor::PokiAdsProvider>())};
  // The copy refers to the same providers, so the comparisons below check which object stands
  // where and not just its kind.
  const auto before = list;
  Zentor::Ads::SwapProvider(list, "max", "vungle");
  EXPECT_EQ(list, before);
  // Both names are in the list but mean the same provider, so the swap leaves the order alone.
  Zentor::Ads::SwapProvider(list, "poki", "poki");
  EXPECT_EQ(list, before);
  // Mixed case still finds both providers, and this is the one call of the three that changes the
  // list.
  Zentor::Ads::SwapProvider(list, "Poki", "MAX");
  EXPECT_EQ(list[0], before[1]);
  EXPECT_EQ(list[1], before[0]);
}

}  // namespace
}  // namespace kivra::test
