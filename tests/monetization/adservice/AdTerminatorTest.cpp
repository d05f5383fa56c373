// Ad widgets leave a scene when ads are off and stay when they are on.

#include <gtest/gtest.h>

#include "engine/core/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "monetization/ads/support/AdsWorld.h"

namespace kivra::test {
namespace {

// The widget kinds belong to other areas of the app; where they are not built yet, stand-ins
// take their registered names.
class StandInLinkTile : public engine::Behaviour {};
class StandInBillboard : public engine::Behaviour {};

void RegisterWidgetNames() {
  auto& registry = engine::TypeRegistry::Instance();
  if (!registry.Find("UILinkTile")) engine::RegisterType<StandInLinkTile, engine::Behaviour>("UILinkTile");
  if (!registry.Find("BillboardAd")) engine::RegisterType<StandInBillboard, engine::Behaviour>("BillboardAd");
}

constexpr const char* kScene = R"({"objects": [
  {"name": "Tile", "components": [{"type": "UILinkTile"}]},
  {"name": "Panel", "children": [{"name": "TileAd", "components": [{"type": "UITileAd"}, {"type": "CrossPromoTile"}]}]},
  {"name": "Billboard", "components": [{"type": "BillboardAd"}]},
  {"name": "Extra"},
  {"name": "Keep"},
  {"name": "Terminator", "components": [{"type": "AdTerminator", "customDisables": ["Extra"]}]}
]})";

class AdTerminatorTest : public AdsWorld {
 protected:
  AdTerminatorTest() { RegisterWidgetNames(); }
};

TEST_F(AdTerminatorTest, WithAdsOffTheWidgetsGo) {
  profile["flags"] = {"noads"};
  Launch();
  ASSERT_TRUE(h.LoadSceneJson(kScene, "ads-widgets"));
  h.Step();
  EXPECT_EQ(h.Find("Tile"), nullptr);
  EXPECT_EQ(h.Find("Panel/TileAd"), nullptr);
  ASSERT_NE(h.Find("Panel"), nullptr);
  ASSERT_NE(h.Find("Billboard"), nullptr);
  EXPECT_FALSE(h.Find("Billboard")->activeSelf());
  EXPECT_FALSE(h.Find("Extra")->activeSelf());
  EXPECT_TRUE(h.Find("Keep")->activeSelf());
}

TEST_F(AdTerminatorTest, WithAdsOnEverythingStays) {
  Launch();
  ASSERT_TRUE(h.LoadSceneJson(kScene, "ads-widgets"));
  h.Step();
  EXPECT_NE(h.Find("Tile"), nullptr);
  EXPECT_NE(h.Find("Panel/TileAd"), nullptr);
  EXPECT_TRUE(h.Find("Billboard")->activeSelf());
  EXPECT_TRUE(h.Find("Extra")->activeSelf());
}

}  // namespace
}  // namespace kivra::test
