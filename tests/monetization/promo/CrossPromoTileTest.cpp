// Tile ads: the entry, the shared picture download and its marks, the crop, impressions,
// clicks, hiding in VR, the real-time native ad, and the failed or cancelled shared download.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/ZtApi.h"
#include "monetization/promo/CrossPromoData.h"
#include "monetization/promo/CrossPromoTile.h"
#include "monetization/promo/PromoWorld.h"
#include "monetization/promo/UITileAd.h"
#include "services/nativeads/LocalNativeAdService.h"
#include "services/nativeads/NativeAdClient.h"
#include "support/TestImages.h"

namespace kivra::test {
namespace {

using Zentor::CrossPromoTile;
using Zentor::UITileAd;

// Drives promo tiles from a JSON scene to what the player sees and what the analytics record. Feed
// lines, web routes and profile values must be set before LaunchPromo; LoadTiles then builds the
// scene and adds listeners that write "loaded 1" or "failed 1" style entries to outcomes, and the
// test steps frames until the entries it waits for are there. CrossPromoTile holds finished
// pictures and the marks of running downloads in static maps keyed by picture address, so tiles
// share them and tests can read or plant entries. A feed picture's address is kTiles plus the file
// name in its line.
constexpr const char* kTiles = "https://promo.kivra.example/tiles/";

// The name is spliced into the paths of the click target, the picture and the title, so the object
// works only as a direct child of a root called Canvas. For Tile1 the title path becomes
// Canvas/Tile1/Title.
std::string TileObject(const std::string& name) {
  return R"({"name": ")" + name + R"(", "components": [
      {"type": "Image"}, {"type": "Button", "onClick": [{"target": "Canvas/)" +
         name +
         R"(", "type": "UITileAd", "method": "OnClick"}]},
      {"type": "UITileAd", "imgTile": "Canvas/)" +
         name + R"(", "txtTitle": "Canvas/)" + name + R"(/Title"},
      {"type": "CrossPromoTile"}],
    "children": [{"name": "Title", "components": [{"type": "Text"}]}, {"name": "Hint"}]})";
}

// Numbering starts at 1 to match the lookup in Tile. The comma goes in front of every tile but the
// first, so a count of 2 gives Tile1,Tile2 and a count of 0 leaves an empty array.
std::string TileScene(int count) {
  std::string children;
  for (int i = 1; i <= count; ++i) children += (i > 1 ? "," : "") + TileObject("Tile" + std::to_string(i));
  return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" + children + "]}]}";
}

class CrossPromoTileTest : public PromoWorld {
 protected:
  // Ordered mode ties tile 1 to the first feed line and tile 2 to the second; the hint check on
  // tile 2 relies on that.
  CrossPromoTileTest() { Setting("zt_promo_mode", "ordered"); }

  // A failed ASSERT returns from LoadTiles alone, and the calling test runs on. The scene number 3
  // passed here comes back in the click event.
  void LoadTiles(int count) {
    ASSERT_TRUE(h.LoadSceneJson(TileScene(count), "tiles-menu", 3));
    for (int i = 1; i <= count; ++i) {
      UITileAd* tile = Tile(i);
      ASSERT_NE(tile, nullptr);
      tile->OnLoaded.AddListener([this, i] { outcomes.push_back("loaded " + std::to_string(i)); });
      tile->OnFailed.AddListener([this, i] { outcomes.push_back("failed " + std::to_string(i)); });
    }
  }
  // The path is looked up on each call, so after a scene change this gives the new scene's tile.
  // Null means that the object or its component is missing.
  UITileAd* Tile(int i) {
    engine::GameObject* go = h.Find("Canvas/Tile" + std::to_string(i));
    return go ? go->GetComponent<UITileAd>() : nullptr;
  }
  // The tile and its image must exist. The sprite still belongs to the image, and the result is
  // null while none is set.
  engine::Sprite* Picture(int i) { return Tile(i)->imgTile->sprite.get(); }
  std::size_t Downloads(const std::string& pattern) { return web().RequestsTo(pattern).size(); }
  bool Has(const std::string& outcome) {
    return std::find(outcomes.begin(), outcomes.end(), outcome) != outcomes.end();
  }

  std::vector<std::string> outcomes;
};

TEST(CrossPromoTileCropTest, TheCentredThreeByTwoRectangle) {
  struct Case {
    int w, h;
    float x, y, width, height;
  };
  // A picture wider than 3:2 keeps its height: 300x100 gives width 150 and x = (300 - 150) / 2 =
  // 75. A taller one keeps its width: 100x100 gives height 66.67. Offsets are whole numbers, but
  // not by plain rounding: 16.67 is expected as 17 and 75.5 as 75. Halving both sizes to whole
  // numbers before subtracting fits both, as 50 - 33 and 150 - 75.
  const Case cases[] = {
      {300, 100, 75, 0, 150, 100}, {100, 100, 0, 17, 100, 66.666672f},  {150, 100, 0, 0, 150, 100},
      {301, 100, 75, 0, 150, 100}, {100, 300, 0, 117, 100, 66.666672f},
  };
  for (const auto& c : cases) {
    const engine::Rect r = CrossPromoTile::CropRect(c.w, c.h);
    EXPECT_FLOAT_EQ(r.x, c.x) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(r.y, c.y) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(r.width, c.width) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(r.height, c.height) << c.w << "x" << c.h;
  }
}

TEST_F(CrossPromoTileTest, ATileShowsItsEntryCroppedAndCountsTheImpression) {
  Lines({"Ride,ride.png,com.maker.ride"});
  // At 300x100 the picture is wider than 3:2, so the sprite must cover the middle 150 columns,
  // starting at 75.
  routes = [](engine::WebFake& web) { web.Route(std::string(kTiles) + "ride.png").Body(MakePng(300, 100)); };
  LaunchPromo();
  LoadTiles(1);
  EXPECT_TRUE(h.log().Contains("ON GOT CP"));
  EXPECT_TRUE(Tile(1)->imgTile->enabled());
  ASSERT_TRUE(StepUntil([&] { return !outcomes.empty(); }));
  EXPECT_EQ(outcomes, std::vector<std::string>{"loaded 1"});
  EXPECT_EQ(h.Find("Canvas/Tile1/Title")->GetComponent<engine::Text>()->text, "Ride");
  EXPECT_TRUE(h.Find("Canvas/Tile1/Title")->activeSelf());
  EXPECT_FALSE(h.Find("Canvas/Tile1/Hint")->activeSelf());
  engine::Sprite* sprite = Picture(1);
  ASSERT_NE(sprite, nullptr);
  EXPECT_FLOAT_EQ(sprite->rect.x, 75);
  EXPECT_FLOAT_EQ(sprite->rect.width, 150);
  EXPECT_FLOAT_EQ(sprite->rect.height, 100);
  EXPECT_FLOAT_EQ(sprite->pivot.x, 0.5f);
  EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 100);
  ASSERT_EQ(Events("zt_show_tile").size(), 1u);
  EXPECT_EQ(Param(Events("zt_show_tile")[0], "provider"), "crosspromo");
  EXPECT_EQ(Param(Events("zt_show_tile")[0], "scene"), "tiles-menu");
  ASSERT_EQ(Events("zt_ad_impression").size(), 1u);
  EXPECT_EQ(Param(Events("zt_ad_impression")[0], "type"), "nativeTile");
  EXPECT_EQ(Param(Events("zt_ad_impression")[0], "paid"), "False");
  ASSERT_EQ(Events("yuvo_impression").size(), 1u);
  EXPECT_EQ(Param(Events("yuvo_impression")[0], "title"), "Ride");
  // The finished download has moved from the marks to the cache. A mark left behind would make the
  // next tile with this picture wait for nothing.
  EXPECT_EQ(CrossPromoTile::spriteCache().size(), 1u);
  EXPECT_TRUE(CrossPromoTile::spriteDownloading().empty());
}

// Lines is not called, so the feed has no entry to give. The tile must then switch off its
// picture, its title and its button.
TEST_F(CrossPromoTileTest, WithoutAnEntryTheTileHidesAndFails) {
  LaunchPromo();
  LoadTiles(1);
  EXPECT_TRUE(h.log().Contains("ON *NO* CP"));
  h.Step();
  EXPECT_FALSE(Tile(1)->imgTile->enabled());
  EXPECT_FALSE(h.Find("Canvas/Tile1/Title")->activeSelf());
  EXPECT_FALSE(Tile(1)->imgTile->gameObject()->GetComponent<engine::Button>()->interactable());
  // The failure came while the scene was loading, before the listeners; a click does nothing.
  Tile(1)->OnClick();
  // OnClick was called straight on the tile, past the disabled button, so it is the tile itself
  // that ignores the click.
  EXPECT_TRUE(Events("zt_click_tile").empty());
}

TEST_F(CrossPromoTileTest, TwoTilesWithOnePictureDownloadItOnce) {
  Lines({"Ride,ride.png,com.maker.ride", "Ride again,ride.png,com.maker.again,hint"});
  routes = [](engine::WebFake& web) {
    // Ten frames of delay keep the first download running when the second tile asks, so tile 2 has
    // to wait on the mark instead of finding the picture in the cache.
    web.Route(std::string(kTiles) + "ride.png").Body(MakeJpegHeader(100, 100)).DelayFrames(10);
  };
  LaunchPromo();
  LoadTiles(2);
  ASSERT_TRUE(StepUntil([&] { return outcomes.size() == 2; }));
  EXPECT_TRUE(Has("loaded 1"));
  EXPECT_TRUE(Has("loaded 2"));
  EXPECT_EQ(Downloads("*ride.png"), 1u);
  // This compares pointers: both images hold the very same sprite. Its y offset of 17 is the
  // 100x100 row of the crop table.
  EXPECT_EQ(Picture(1), Picture(2));
  EXPECT_FLOAT_EQ(Picture(2)->rect.y, 17);
  // Only the second line has a fourth field, and that field switches the hint on.
  EXPECT_TRUE(h.Find("Canvas/Tile2/Hint")->activeSelf());
  // Impressions are counted per tile, not per download.
  EXPECT_EQ(Events("yuvo_impression").size(), 2u);
}

TEST_F(CrossPromoTileTest, AFailedSharedDownloadStopsEveryWaitingTile) {
  Lines({"Ride,ride.png,com.maker.ride", "Ride again,ride.png,com.maker.again"});
  routes = [](engine::WebFake& web) { web.Route(std::string(kTiles) + "ride.png").Status(404).DelayFrames(10); };
  LaunchPromo();
  LoadTiles(2);
  ASSERT_TRUE(StepUntil([&] { return outcomes.size() == 2; }, 2));
  EXPECT_TRUE(Has("failed 1"));
  EXPECT_TRUE(Has("failed 2"));
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "zentor failed to load cross promo image"));
  // Neither map may keep an entry after the failure. A mark would hold up later tiles, and a cache
  // entry would stand for a picture that never came.
  EXPECT_TRUE(CrossPromoTile::spriteDownloading().empty());
  EXPECT_TRUE(CrossPromoTile::spriteCache().empty());
  // The mark is gone: showing the tile again downloads again.
  Tile(1)->gameObject()->SetActive(false);
  Tile(1)->gameObject()->SetActive(true);
  ASSERT_TRUE(StepUntil([&] { return Downloads("*ride.png") == 2; }, 2));
}

TEST_F(CrossPromoTileTest, ACancelledSharedDownloadStopsTheTileWaitingForIt) {
  Lines({"Ride,ride.png,com.maker.ride", "Ride again,ride.png,com.maker.again"});
  // The route never answers, so the download can end only when tile 1, which started it, is
  // switched off.
  routes = [](engine::WebFake& web) { web.Route(std::string(kTiles) + "ride.png").Never(); };
  LaunchPromo();
  LoadTiles(2);
  StepSeconds(1);
  EXPECT_TRUE(outcomes.empty());
  EXPECT_EQ(CrossPromoTile::spriteDownloading().size(), 1u);
  Tile(1)->gameObject()->SetActive(false);
  EXPECT_TRUE(CrossPromoTile::spriteDownloading().empty());
  StepSeconds(0.2);
  // Tile 2 sees the mark go and fails within 0.2 s. The list holds nothing else, so the tile that
  // was switched off reports no outcome of its own.
  EXPECT_EQ(outcomes, std::vector<std::string>{"failed 2"});
}

TEST_F(CrossPromoTileTest, WaitingOnAMarkThatNeverClearsEndsAfterTenSeconds) {
  Lines({"Ride,ride.png,com.maker.ride"});
  LaunchPromo();
  // The mark is planted before the tile loads and has no download behind it, so nothing will clear
  // it and only the time limit can end the wait.
  CrossPromoTile::spriteDownloading()[std::string(kTiles) + "ride.png"] = true;
  LoadTiles(1);
  // This stops 0.3 s short of the limit; the next 0.5 s ends 0.2 s past it.
  StepSeconds(CrossPromoTile::kMaxWaitSeconds - 0.3);
  EXPECT_TRUE(outcomes.empty());
  StepSeconds(0.5);
  EXPECT_EQ(outcomes, std::vector<std::string>{"failed 1"});
  EXPECT_EQ(Downloads("*ride.png"), 0u);
}

TEST_F(CrossPromoTileTest, AClickReportsItAndOpensTheLink) {
  Lines({"Ride,ride.png,com.maker.ride"});
  routes = [](engine::WebFake& web) { web.Route(std::string(kTiles) + "ride.png").Body(MakePng(150, 100)); };
  LaunchPromo();
  LoadTiles(1);
  ASSERT_TRUE(StepUntil([&] { return !outcomes.empty(); }));
  // Press goes through the onClick entry in the scene JSON, so the link from button to tile is
  // covered as well as OnClick.
  Tile(1)->imgTile->gameObject()->GetComponent<engine::Button>()->Press();
  ASSERT_EQ(Events("zt_click_tile").size(), 1u);
  EXPECT_EQ(Param(Events("zt_click_tile")[0], "provider"), "crosspromo");
  EXPECT_EQ(Param(Events("zt_click_tile")[0], "scene_number"), "3");
  ASSERT_EQ(Events("yuvo_click").size(), 1u);
  EXPECT_TRUE(h.log().Contains("Opening link: https://play.google.com/store/apps/details?id=com.maker.ride&referrer="));
}

// The same tiles, but with a native ad service that has an ad to give. The constructor only sets
// members that the launch uses later, so a test can still change them before LaunchPromo, as the
// one with weight 0 does.
class RealtimeTileTest : public CrossPromoTileTest {
 protected:
  RealtimeTileTest() {
    realtime = true;
    profile["pubnativeID"] = "pn-token";
    profile["pubnativeWeight"] = 100;
    // LaunchPromo runs this hook last, after the web fake, the consent and the routes. Tests that
    // need a different ad wrap it and so keep the fill and the delay.
    configure = [] {
      auto& service = services::LocalNativeAdService::Current();
      service.SetFills(true);
      service.SetDelay(0.1);
      services::NativeAdModel ad;
      ad.title = "Sponsored Ride";
      ad.bannerUrl = "https://cdn.native.example/banner.png";
      ad.clickUrl = "https://native.example/click";
      ad.appId = "com.native.ride";
      ad.impressionBeacons = {"https://beacon.native.example/i", "intent://x"};
      ad.clickBeacons = {"https://beacon.native.example/c"};
      service.SetAd(ad);
    };
    // The feed entry is the fallback, and its title "Feed" tells a test which source filled the
    // tile.
    Lines({"Feed,feed.png,com.maker.feed"});
    routes = [](engine::WebFake& web) {
      web.Route("https://cdn.native.example/banner.png").Body(MakePng(300, 200));
      web.Route(std::string(kTiles) + "feed.png").Body(MakePng(300, 200));
      web.Route("https://beacon.native.example/*").Body("");
    };
  }
};

TEST_F(RealtimeTileTest, ANativeAdComesFirstOncePerScene) {
  LaunchPromo();
  LoadTiles(2);
  ASSERT_TRUE(StepUntil([&] { return outcomes.size() == 2; }));
  // Tile 1 asked the service; tile 2 found its client in the scene and took the feed.
  EXPECT_EQ(Tile(1)->GetComponent<CrossPromoTile>()->url, "https://native.example/click");
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // that the link begins with the store address.
  EXPECT_EQ(Tile(2)->GetComponent<CrossPromoTile>()->url.rfind("https://play.google.com/", 0), 0u);
  engine::GameObject* client = h.Find("[PNNative]");
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(client->GetComponent<services::NativeAdClient>()->parameters().at("apptoken"), "pn-token");
  EXPECT_EQ(client->GetComponent<services::NativeAdClient>()->parameters().at("bundleid"), "com.zentor.kivra");
  EXPECT_EQ(h.Find("Canvas/Tile1/Title")->GetComponent<engine::Text>()->text, "Sponsored Ride");
  // Real-time pictures are not cached.
  EXPECT_EQ(CrossPromoTile::spriteCache().count("https://cdn.native.example/banner.png"), 0u);
  // Nothing has been clicked yet, so the single request to the beacon host is the impression's.
  ASSERT_TRUE(StepUntil([&] { return Downloads("https://beacon.native.example/*") == 1; }));
  // Tile 2 reports the feed's impression under the same event names, so the native one is picked
  // out by its customer value. "none" means that no such event was sent.
  const auto sponsored = [this](const std::string& event, const std::string& param) {
    for (const auto& e : Events(event))
      if (Param(e, "customer") == "pubnative") return Param(e, param);
    return std::string("none");
  };
  EXPECT_EQ(sponsored("zt_ad_impression", "paid"), "True");
  EXPECT_EQ(sponsored("yuvo_impression", "title"), "Sponsored Ride");

  Tile(1)->OnClick();
  ASSERT_TRUE(StepUntil([&] { return Downloads("https://beacon.native.example/c") == 1; }));
  EXPECT_TRUE(h.log().Contains("Opening link: https://native.example/click"));

  // A new scene has no client: the native ad is asked for, and its picture downloaded, again.
  outcomes.clear();
  LoadTiles(1);
  ASSERT_TRUE(StepUntil([&] { return outcomes.size() == 1; }));
  EXPECT_EQ(Downloads("https://cdn.native.example/banner.png"), 2u);
  // Two requests for two scenes: the second tile of the first scene did not ask.
  EXPECT_EQ(services::LocalNativeAdService::Current().requests().size(), 2u);
}

TEST_F(RealtimeTileTest, ATileThatMayNotStayInVrHidesWhenVrComesOn) {
  LaunchPromo();
  LoadTiles(1);
  ASSERT_TRUE(StepUntil([&] { return outcomes.size() == 1; }));
  EXPECT_TRUE(Tile(1)->imgTile->enabled());
  // VR comes on after the tile has loaded, and one frame later both picture and title must be
  // gone, so the tile has to watch for VR while it is showing.
  TurnVROn();
  h.Step();
  EXPECT_FALSE(Tile(1)->imgTile->enabled());
  EXPECT_FALSE(h.Find("Canvas/Tile1/Title")->activeSelf());
}

TEST_F(RealtimeTileTest, InstalledAppsAndBadLinksFallBackToTheFeed) {
  // The hook is copied before it is replaced. If the new hook called configure instead of the
  // copy, it would call itself without end.
  const auto base = configure;
  configure = [this, base] {
    base();
    device().SetPackageInstalled("com.native.ride", true);
  };
  LaunchPromo();
  LoadTiles(1);
  ASSERT_TRUE(StepUntil([&] { return outcomes.size() == 1; }));
  EXPECT_EQ(Tile(1)->GetComponent<CrossPromoTile>()->customer, "");
  // The service was asked once and its ad was turned down because that app is installed. The empty
  // customer marks the feed's entry.
  EXPECT_EQ(services::LocalNativeAdService::Current().requests().size(), 1u);
}

TEST_F(RealtimeTileTest, ANativeAdWhoseClickIsNoWebLinkIsRefused) {
  const auto base = configure;
  configure = [base] {
    base();
    // This replaces the ad that base() set. The banner address has a working route, so a failed
    // download cannot be what sends the tile back to the feed.
    services::NativeAdModel ad;
    ad.title = "Evil";
    ad.bannerUrl = "https://cdn.native.example/banner.png";
    ad.clickUrl = "intent://evil#Intent;end";
    services::LocalNativeAdService::Current().SetAd(ad);
  };
  LaunchPromo();
  LoadTiles(1);
  ASSERT_TRUE(StepUntil([&] { return outcomes.size() == 1; }));
  EXPECT_EQ(h.Find("Canvas/Tile1/Title")->GetComponent<engine::Text>()->text, "Feed");
  Tile(1)->OnClick();
  EXPECT_FALSE(h.log().Contains("intent://"));
}

TEST_F(RealtimeTileTest, NoWeightNoNativeAd) {
  // The real-time provider is still in place; a weight of 0 alone keeps the service from being
  // asked and the client object from being made.
  profile["pubnativeWeight"] = 0;
  LaunchPromo();
  LoadTiles(1);
  ASSERT_TRUE(StepUntil([&] { return outcomes.size() == 1; }));
  EXPECT_TRUE(services::LocalNativeAdService::Current().requests().empty());
  EXPECT_EQ(h.Find("[PNNative]"), nullptr);
}

TEST_F(CrossPromoTileTest, TvDevicesIndicateNoCpm) {
  LaunchPromo();
  LoadTiles(1);
  auto* provider = Tile(1)->GetComponent<CrossPromoTile>();
  EXPECT_FLOAT_EQ(provider->OnGetCpmIndication(Tile(1)), 1.0f);
  // The same provider goes from 1 to -1 once the device turns into a television, so the device
  // type is read at each call and not remembered.
  device().SetUiModeType(services::Device::kUiModeTelevision);
  EXPECT_FLOAT_EQ(provider->OnGetCpmIndication(Tile(1)), -1.0f);
}

TEST_F(CrossPromoTileTest, WithAdsOffTheTilesGo) {
  profile["flags"] = {"noads"};
  Lines({"Ride,ride.png,com.maker.ride"});
  LaunchPromo();
  // LoadTiles can build only tiles, so this scene is written out to put the terminator object
  // beside Canvas.
  const std::string scene = R"({"objects": [{"name": "Canvas", "children": [)" + TileObject("Tile1") +
                            R"(]}, {"name": "Terminator", "components": [{"type": "AdTerminator"}]}]})";
  ASSERT_TRUE(h.LoadSceneJson(scene, "tiles-menu"));
  h.Step();
  // The tile's whole object is removed, not just hidden, while its parent stays.
  EXPECT_EQ(h.Find("Canvas/Tile1"), nullptr);
  EXPECT_NE(h.Find("Canvas"), nullptr);
}

TEST_F(CrossPromoTileTest, EnablingAgainStartsOverFromTheScenesPicture) {
  Lines({"Ride,ride.png,com.maker.ride"});
  routes = [](engine::WebFake& web) { web.Route(std::string(kTiles) + "ride.png").Body(MakePng(300, 200)); };
  LaunchPromo();
  LoadTiles(1);
  ASSERT_TRUE(StepUntil([&] { return outcomes.size() == 1; }));
  EXPECT_NE(Picture(1), nullptr);
  UITileAd* tile = Tile(1);
  // Disabling drops the entry, as the empty url shows, but the sprite cache is static and outlives
  // it. That is why the second "loaded" comes with the download count still at 1.
  tile->SetEnabled(false);
  EXPECT_EQ(tile->GetComponent<CrossPromoTile>()->url, "");
  tile->SetEnabled(true);
  // The feed answers at once and the picture is cached: shown again without a download.
  ASSERT_TRUE(StepUntil([&] { return outcomes.size() == 2; }));
  EXPECT_NE(Picture(1), nullptr);
  EXPECT_EQ(Downloads("*ride.png"), 1u);
}

}  // namespace
}  // namespace kivra::test
