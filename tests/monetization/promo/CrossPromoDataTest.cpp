// The cross-promotion feed: settings lines and the server's document, the rules that refuse an
// entry, store links, placeholders, serving order, and the impression and click beacons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/web/CurlTransport.h"
#include "engine/web/WebTransport.h"
#include "framework/core/ZtApi.h"
#include "framework/privacy/ztPrivacy.h"
#include "framework/settings/Settings.h"
#include "framework/vr/VRSystem.h"
#include "monetization/promo/CrossPromoData.h"
#include "monetization/promo/PromoWorld.h"
#include "support/LoopbackHttpServer.h"

namespace kivra::test {
namespace {

using Zentor::CrossPromoData;
using Zentor::CrossPromoEntry;

// Turns settings lines and a server document into promo entries, and checks that each becomes a
// tile address and a tracked link or is refused. Both sources fill the static CrossPromoData,
// whose entries, serving position and notification queue are shared by the calls of a test.
// Whatever the feed should read at start-up has to be set before LaunchPromo(); further lines and
// documents are then added by hand. Serving is followed through callbacks, and beacons through
// recorded web requests and analytics events.
constexpr const char* kPlay = "https://play.google.com/store/apps/details?id=";
// Image names without an address are resolved against this: "ride.png" becomes this prefix plus
// "ride.png", while a full https address is kept as it is.
constexpr const char* kTiles = "https://promo.kivra.example/tiles/";

class CrossPromoDataTest : public PromoWorld {
 protected:
  // Keeps the feed's order, so that one comparison checks which entries are there, how many, and
  // in what sequence.
  std::vector<std::string> Titles() {
    std::vector<std::string> out;
    for (const auto& e : CrossPromoData::entries()) out.push_back(e.title);
    return out;
  }
  // Asks for one promo per turn and notes either its title or "failed: " with the reason. No frame
  // is stepped in between, so this relies on LoadCrossPromo() calling back before it returns; the
  // callbacks hold a reference to the local `out` and must not run later.
  std::vector<std::string> Served(int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
      CrossPromoData::LoadCrossPromo([&](const CrossPromoEntry& e) { out.push_back(e.title); },
                                     [&](const std::string& why) { out.push_back("failed: " + why); });
    }
    return out;
  }
};

TEST_F(CrossPromoDataTest, SettingsLinesAreReadUpToTheFirstEmptyOne) {
  Lines({"Ride,ride.png,com.maker.ride,new!", "Build,https://cdn.example/b.png,https://example.com/build", ""});
  // A valid line after the gap: the third is empty, so reading stops there and "After" must not
  // appear.
  Setting("zt_promo_4", "After,after.png,com.maker.after");
  // With two entries the start would otherwise be random, and the position is expected to be 0
  // below.
  Setting("zt_promo_mode", "ordered");
  LaunchPromo();
  ASSERT_EQ(Titles(), (std::vector<std::string>{"Ride", "Build"}));
  const CrossPromoEntry& ride = CrossPromoData::entries()[0];
  EXPECT_EQ(ride.tileURL, std::string(kTiles) + "ride.png");
  // The referrer is a single parameter of the store link, so its own = and & are written as %3D
  // and %26; left plain, they would split it into separate parameters.
  EXPECT_EQ(ride.linkURL, std::string(kPlay) +
                              "com.maker.ride&referrer=utm_source%3Dkivra%26utm_medium%3Dtile%26utm_term%3Dtitle"
                              "%26utm_content%3Dtile%26utm_campaign%3Dadstest");
  EXPECT_EQ(ride.hint, "new!");
  EXPECT_EQ(ride.appid, "com.maker.ride");
  EXPECT_TRUE(ride.allowVR);
  EXPECT_FALSE(ride.isRealtime);
  const CrossPromoEntry& build = CrossPromoData::entries()[1];
  EXPECT_EQ(build.tileURL, "https://cdn.example/b.png");
  EXPECT_EQ(build.linkURL, "https://example.com/build");
  // A web address names no package, so the id stays empty, whereas the bare package name in the
  // first line serves as both link and id.
  EXPECT_EQ(build.appid, "");
  EXPECT_EQ(CrossPromoData::currentEntry(), 0);
  EXPECT_EQ(CrossPromoData::initCount(), 1);
}

struct LineCase {
  const char* line;
  const char* vr;
  // What AddData() returns, kept apart from `added` because the two can differ: "Two,fields"
  // returns 1 but adds no entry.
  int counts;
  bool added;
};

TEST_F(CrossPromoDataTest, AddDataRefusesWhatItMustRefuse) {
  LaunchPromo();
  // Fixes the runtime for the whole table: the line for "Cardboard" must fail on it and the one
  // for "none" must pass.
  Zentor::ZtApi::VR()->SetRuntimeName("none");
  // The table names this package once as the link and once as the app id; either way the entry
  // must be refused.
  device().SetPackageInstalled("com.maker.installed", true);
  // The fields are title, image, link, hint, customer and app id, and a seventh is ignored. The
  // app's own package is refused in the link as well as in the id field. A package name is checked
  // before it goes into a store link, because a tail such as "&evil=1" would otherwise become a
  // parameter of that link.
  const LineCase cases[] = {
      {"Two,fields", "", 1, false},
      {"Own,own.png,com.zentor.kivra", "", 0, false},
      {"Own id,own.png,https://example.com/x,,,com.zentor.kivra", "", 0, false},
      {"Installed,i.png,com.maker.installed", "", 0, false},
      {"Installed appid,i.png,https://example.com/i,,,com.maker.installed", "", 0, false},
      {"Not a package,p.png,com.maker.ride&evil=1", "", 0, false},
      {"No dots,p.png,ride", "", 0, false},
      {"Digit first,p.png,1com.maker", "", 0, false},
      {"Bad scheme,p.png,httpx://example.com/", "", 0, false},
      {"Script,p.png,javascript:alert(1)", "", 0, false},
      {"Cardboard only,c.png,com.maker.vr", "Cardboard", 0, false},
      {"Everywhere,e.png,com.maker.every", "none", 1, true},
      {"Seven,s.png,com.maker.seven,hint,acme,com.maker.seven,extra", "", 1, true},
      {"Under_score,u.png,com.maker_1.ride_2", "", 1, true},
  };
  for (const auto& c : cases) {
    // Accepted entries stay in the feed from case to case, so each case is measured against the
    // size just before it.
    const std::size_t before = CrossPromoData::entries().size();
    EXPECT_EQ(CrossPromoData::AddData(c.line, c.vr), c.counts) << c.line;
    EXPECT_EQ(CrossPromoData::entries().size(), before + (c.added ? 1 : 0)) << c.line;
  }
  // The log gives both the reason and the title, so a refused line can be found in the settings.
  EXPECT_TRUE(h.log().Contains("[zen-tor] promo entry refused (not a package name): Not a package"));
  EXPECT_TRUE(h.log().Contains("[zen-tor] promo entry refused (not an http or https link): Bad scheme"));
}

TEST_F(CrossPromoDataTest, VrTargetMatchesTheActiveRuntime) {
  LaunchPromo();
  Zentor::VRSystem* vr = Zentor::ZtApi::VR();
  ASSERT_NE(vr, nullptr);
  vr->SetRuntimeName("cardboard");
  // "Cardboard" matches the runtime "cardboard", so case does not matter here. The same line is
  // refused below only because the runtime has changed.
  EXPECT_EQ(CrossPromoData::AddData("Card,c.png,com.maker.card", "Cardboard"), 1);
  vr->SetRuntimeName("split");
  EXPECT_EQ(CrossPromoData::AddData("Card,c.png,com.maker.card", "Cardboard"), 0);
}

TEST_F(CrossPromoDataTest, CustomerEntriesCarryTheMakersSourceAsCampaign) {
  // The hint is left empty so that "acme" lands in the fifth field, the customer.
  Lines({"Sponsor,s.png,com.acme.game,,acme"});
  LaunchPromo();
  ASSERT_EQ(CrossPromoData::entries().size(), 1u);
  // For a customer's entry the app's name moves from source to campaign: the entries without a
  // customer carry it as utm_source, this one as utm_campaign.
  EXPECT_EQ(CrossPromoData::entries()[0].linkURL,
            std::string(kPlay) +
                "com.acme.game&referrer=utm_source%3Dtolvane%26utm_medium%3Dtile%26utm_term%3Dtitle"
                "%26utm_content%3Dtile%26utm_campaign%3Dkivra");
  // Asking for the notification link changes nothing for a customer's entry, while one without a
  // customer gets an "n_" before its campaign.
  EXPECT_EQ(CrossPromoData::entries()[0].GetLink(true), CrossPromoData::entries()[0].linkURL);
  EXPECT_EQ(CrossPromoData::GetCampaign(false), "adstest");
  EXPECT_EQ(CrossPromoData::GetSource(false), "kivra");
}

TEST_F(CrossPromoDataTest, AppStoreBuildsTakeOnlyDigitIds) {
  profile["target"] = "AppStore";
  // A package name is no App Store id, and "123?x=1" only begins with digits; its tail would alter
  // the query of the finished link.
  Lines({"Apple,a.png,1234567", "Package,p.png,com.maker.ride", "Evil,e.png,123?x=1"});
  LaunchPromo();
  ASSERT_EQ(Titles(), std::vector<std::string>{"Apple"});
  EXPECT_EQ(CrossPromoData::entries()[0].linkURL,
            "https://apps.apple.com/app/apple-store/id1234567?pt=118600000&mt=8&ct=kivra");
}

TEST_F(CrossPromoDataTest, PlaceholdersAreEscapedAndIdsNeedConsent) {
  // @@var@@ stands here twice to show that each occurrence is replaced, not just the first.
  const std::string link =
      "https://example.com/o?aid=@@aid@@&did=@@did@@&ua=@@ua@@&lang=@@lang@@&d=@@device@@&app=@@appid@@"
      "&v=@@version@@&t=@@devicetype@@&os=@@os@@&var=@@var@@&again=@@var@@";
  Lines({"Placed,p.png," + link});
  Setting("zt_promo_var", "a&b c");
  configure = [this] {
    device().SetModel("Pixel 7 Pro");
    device().SetAdvertisingId("ad:1");
    device().SetAdvertisingIdDelay(0);
    device().SetUniqueId("dev/1");
    device().SetSystemLanguage("English");
    device().SetOperatingSystem("Android OS 13");
  };
  LaunchPromo();
  // Values are escaped before they are put in: "a&b c" becomes a%26b%20c. A plain & would end the
  // parameter and begin another.
  const std::string rest =
      "&ua=Pixel%207%20Pro&lang=english&d=android&app=com.zentor.kivra&v=1.0.0&t=handheld"
      "&os=Android%20OS%2013&var=a%26b%20c&again=a%26b%20c";
  ASSERT_EQ(CrossPromoData::entries().size(), 1u);
  EXPECT_EQ(CrossPromoData::entries()[0].linkURL, "https://example.com/o?aid=&did=" + rest);
  ASSERT_TRUE(StepUntil([] { return !Zentor::ZtApi::GetAdvertisingId().empty(); }));
  // Asked again once the advertising id is known, and the ids are still left out; it is the
  // consent that is lacking, not the value.
  EXPECT_EQ(CrossPromoData::GetUrlWithParameters(link), "https://example.com/o?aid=&did=" + rest);

  using ZT::Privacy::API::ztPrivacy;
  ztPrivacy::SetConsent(ztPrivacy::TOPIC_BASIC, true);
  ztPrivacy::SetConsent(ztPrivacy::TOPIC_PERSONALADS, true);
  // Consents are read at the time of the call: with both given, the same link now carries "ad:1"
  // as ad%3A1 and "dev/1" as dev%2F1.
  EXPECT_EQ(CrossPromoData::GetUrlWithParameters(link), "https://example.com/o?aid=ad%3A1&did=dev%2F1" + rest);
}

TEST_F(CrossPromoDataTest, OrderedFeedServesCyclicallyAfterTheRealtimeProviderDeclines) {
  Lines({"First,f.png,com.maker.first", "Second,s.png,com.maker.second"});
  Setting("zt_promo_mode", "ordered");
  LaunchPromo();
  // Three requests to two entries, so the third goes round to the first again.
  EXPECT_EQ(Served(3), (std::vector<std::string>{"First", "Second", "First"}));
}

TEST_F(CrossPromoDataTest, AnEmptyFeedHasNoPromo) {
  LaunchPromo();
  // An empty feed answers through the failure callback, and the position stays 0 instead of moving
  // past the end.
  EXPECT_EQ(Served(1), std::vector<std::string>{"failed: No promo"});
  EXPECT_EQ(CrossPromoData::currentEntry(), 0);
}

TEST_F(CrossPromoDataTest, TheStartIsRandomOnlyForSeveralEntries) {
  Lines({"Only,o.png,com.maker.only"});
  LaunchPromo();
  // No ordered mode is set, so the start may be random, but with a single entry 0 is the only
  // valid position.
  EXPECT_EQ(CrossPromoData::currentEntry(), 0);
  EXPECT_EQ(Served(2), (std::vector<std::string>{"Only", "Only"}));
}

TEST_F(CrossPromoDataTest, UnorderedFeedStartsSomewhereInIt) {
  Lines({"A,a.png,com.maker.a", "B,b.png,com.maker.b", "C,c.png,com.maker.c"});
  LaunchPromo();
  // The start is random, so only its range, 0 to 2, can be checked.
  EXPECT_GE(CrossPromoData::currentEntry(), 0);
  EXPECT_LT(CrossPromoData::currentEntry(), 3);
  const auto served = Served(4);
  // Holds for whichever start was drawn: from position 1 the order is B, C, A, B, so the fourth is
  // the first again.
  EXPECT_EQ(served[0], served[3]);
}

// The first title holds a comma, which is also the field separator of settings lines. The second
// ad names no runtime and fits them all; the third is for "none" alone, written in capitals. The
// note element is no ad and is passed over.
constexpr const char* kFeed = R"(<?xml version="1.0" encoding="utf-8"?>
<ads>
  <ad title="Ride, Build" image="ride.png" url="com.maker.ride" hint="new!" customer="acme" appid="" vr="cardboard"/>
  <ad title="Other" image="https://cdn.example/o.png" url="https://example.com/o?l=@@lang@@"/>
  <ad title="Everywhere" image="e.png" url="com.maker.every" vr="NONE"/>
  <note/>
</ads>)";

TEST_F(CrossPromoDataTest, ServerDocumentFeedsTheTiles) {
  Setting("zt_promo_server", "https://promo.example/feed?app=@@appid@@");
  Setting("zt_promo_mode", "ordered");
  routes = [](engine::WebFake& web) { web.Route("https://promo.example/feed*").Body(kFeed); };
  LaunchPromo();
  // The profile's runtime is "cardboard": the entry for it counts, the one for "none" does not.
  ASSERT_EQ(Zentor::ZtApi::VR()->vrSystem(), "cardboard");
  // The document arrives some frames after the launch, so the feed has to be waited for.
  ASSERT_TRUE(StepUntil([] { return CrossPromoData::entries().size() == 2; }));
  // The comma is replaced by a space, which together with the one after it makes two. Left in, it
  // would have cut the title short and pushed "Build" into the image field.
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Ride  Build", "Other"}));
  EXPECT_EQ(CrossPromoData::entries()[1].linkURL, "https://example.com/o?l=english");
  // One launch asks the server once; its address has gone through the same placeholder replacement
  // as the links.
  ASSERT_EQ(web().RequestsTo("https://promo.example/*").size(), 1u);
  EXPECT_EQ(web().RequestsTo("https://promo.example/*")[0].url, "https://promo.example/feed?app=com.zentor.kivra");
}

TEST_F(CrossPromoDataTest, ServerTitlesKeepTheirWordsAcrossCommas) {
  LaunchPromo();
  Zentor::ZtApi::VR()->SetRuntimeName("cardboard");
  EXPECT_EQ(CrossPromoData::AddYuvoEntries(kFeed), 2);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Ride  Build", "Other"}));
  // The customer is still in its own field, so the comma in the title has not shifted those behind
  // it.
  EXPECT_EQ(CrossPromoData::entries()[0].customer, "acme");
}

TEST_F(CrossPromoDataTest, DocumentsThatDoNotReadLeaveTheFeedEmpty) {
  LaunchPromo();
  // 300 KB of blanks inside a correct root element is well-formed XML, so the warning expected for
  // it can only come from its size.
  const std::string big = "<ads>" + std::string(std::size_t{300} * 1024, ' ') + "</ads>";
  // In order: a wrong root element, a document cut short, one that declares an entity of its own,
  // one that uses an undeclared entity, and the oversized one.
  const std::string cases[] = {
      "<feed><ad title='x' image='x.png' url='com.maker.x'/></feed>",
      "<ads><ad title='x'",
      "<!DOCTYPE ads [<!ENTITY e 'boom'>]><ads><ad title='&e;' image='x.png' url='com.maker.x'/></ads>",
      "<ads><ad title='&e;' image='x.png' url='com.maker.x'/></ads>",
      big,
  };
  for (const auto& xml : cases) {
    // Without this the warning from the first document would satisfy the check for all the later
    // ones.
    h.log().Clear();
    EXPECT_EQ(CrossPromoData::AddYuvoEntries(xml), 0) << xml.substr(0, 60);
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, "[zen-tor] yuvo data invalid!"));
  }
  EXPECT_TRUE(CrossPromoData::entries().empty());
}

TEST_F(CrossPromoDataTest, ServerErrorsAndRefusedAddressesGiveNoEntries) {
  routes = [](engine::WebFake& web) {
    // The error answer carries a valid feed, so a count of 0 shows that the status alone rules it
    // out.
    web.Route("https://promo.example/down").Status(500).Body(kFeed);
    // Any other address would get a good feed, so the zero counts for the last two come from
    // refusing the address and not from a lack of data.
    web.Route("*").Body(kFeed);
  };
  LaunchPromo();
  for (const char* server : {"https://promo.example/down", "http://promo.example/plain", "file:///etc/passwd"}) {
    Zentor::Settings::onlineSettings()["zt_promo_server"] = server;
    // -1 means that no callback has come yet. A refused address must report 0 as well, or the wait
    // below would fail.
    int count = -1;
    CrossPromoData::LoadYuvoServerEntries([&](int n) { count = n; });
    ASSERT_TRUE(StepUntil([&] { return count >= 0; })) << server;
    EXPECT_EQ(count, 0) << server;
  }
  EXPECT_EQ(web().RequestsTo("https://promo.example/down").size(), 1u);
  EXPECT_TRUE(web().RequestsTo("http://promo.example/plain").empty());
  EXPECT_TRUE(web().RequestsTo("file:*").empty());
  EXPECT_TRUE(CrossPromoData::entries().empty());
}

TEST_F(CrossPromoDataTest, BeaconsAreWebLinksOnlyAtMostTenOneAfterAnother) {
  routes = [](engine::WebFake& web) {
    web.Route("https://beacon.example/slow").Never();
    web.Route("https://beacon.example/*").Body("ok");
  };
  LaunchPromo();
  CrossPromoEntry entry("T", "t.png", "https://example.com/t", "", "acme", "", true);
  entry.impressionBeacons = {"https://beacon.example/slow", "javascript:alert(1)", "ftp://beacon.example/f"};
  // The list now holds 14 addresses, 12 of them web links. Skipped ones do not use up the limit of
  // ten: the slow beacon and numbers 1 to 9 are sent, while 10 and 11 are dropped.
  for (int i = 1; i <= 11; ++i) entry.impressionBeacons.push_back("https://beacon.example/" + std::to_string(i));
  CrossPromoData::TrackImpression(entry);
  h.Step(3);
  // The first beacon never answers: the next waits for its time-out.
  EXPECT_EQ(web().RequestsTo("https://beacon.example/*").size(), 1u);
  StepSeconds(CrossPromoData::kRequestTimeout + 0.5);
  ASSERT_TRUE(StepUntil([&] { return web().RequestsTo("https://beacon.example/*").size() >= 10; }));
  // Gives an eleventh request time to show up before the final count.
  StepSeconds(1);
  const auto sent = web().RequestsTo("https://beacon.example/*");
  ASSERT_EQ(sent.size(), 10u);
  EXPECT_EQ(sent[1].url, "https://beacon.example/1");
  EXPECT_EQ(sent[9].url, "https://beacon.example/9");
  EXPECT_TRUE(web().RequestsTo("ftp:*").empty());
  // One event for the impression, however many beacons go with it.
  ASSERT_EQ(Events("yuvo_impression").size(), 1u);
  EXPECT_EQ(Param(Events("yuvo_impression")[0], "customer"), "acme");
  EXPECT_EQ(Param(Events("yuvo_impression")[0], "title"), "T");
  EXPECT_EQ(Param(Events("yuvo_impression")[0], "vrenabled"), "False");
}

// The names are tried in order: the title, the image's file name if it lies under the app's own
// tile address, the app id, and last the customer. In the second case "ride.png" therefore wins
// over "app", while in the third the image is on another host and "app" is taken.
TEST_F(CrossPromoDataTest, TrackingNames) {
  LaunchPromo();
  EXPECT_EQ(CrossPromoData::GetTrackingName({"Title", "x", "l", "", "", "", true}), "Title");
  EXPECT_EQ(CrossPromoData::GetTrackingName({"", std::string(kTiles) + "ride.png", "l", "", "", "app", true}),
            "ride.png");
  EXPECT_EQ(CrossPromoData::GetTrackingName({"", "https://x/y.png", "l", "", "acme", "app", true}), "app");
  EXPECT_EQ(CrossPromoData::GetTrackingName({"", "https://x/y.png", "l", "", "acme", "", true}), "acme");
}

TEST_F(CrossPromoDataTest, NotificationQueueHoldsOne) {
  LaunchPromo();
  CrossPromoEntry a("A", "a", "https://x/?utm_campaign%3Dkivra", "", "", "", true);
  EXPECT_EQ(a.GetLink(true), "https://x/?utm_campaign%3Dn_kivra");
  EXPECT_TRUE(CrossPromoData::HasNotificationSlots());
  CrossPromoData::AddForNotification(a);
  // The one slot is taken, so a second call must leave the queue at one entry.
  CrossPromoData::AddForNotification(a);
  EXPECT_EQ(CrossPromoData::GetPendingNotifications().size(), 1u);
  EXPECT_FALSE(CrossPromoData::HasNotificationSlots());
  CrossPromoData::ClearPendingNotifications();
  EXPECT_TRUE(CrossPromoData::HasNotificationSlots());
}

// The feed and its beacons through the real transport, from an HTTP server on this machine.
class CrossPromoLoopbackTest : public CrossPromoDataTest {
 protected:
  // Answers come over a real connection here, not from scripted routes, so the harness's networked
  // stepping is used; maxFrames bounds the wait if one never arrives.
  bool StepWithServer(const std::function<bool()>& done, int maxFrames = 6000) {
    return h.StepUntilNetworked(done, maxFrames);
  }
  LoopbackHttpServer server;
};

TEST_F(CrossPromoLoopbackTest, FeedAndBeaconsFromALocalServer) {
  ASSERT_TRUE(server.ok()) << server.error();
  server.Serve("/promo/feed.xml", LoopbackHttpServer::Response::Text(kFeed));
  // The three beacons get different answers on purpose, an empty 204, a 404 and a plain success,
  // to show that the next is sent whatever the last one returned.
  server.Serve("/beacon/1", LoopbackHttpServer::Response::Text("", 204));
  server.Serve("/beacon/2", LoopbackHttpServer::Response::Text("gone", 404));
  server.Serve("/beacon/3", LoopbackHttpServer::Response::Text("ok"));
  Setting("zt_promo_server", server.Url("/promo/feed.xml?v=@@version@@"));
  Setting("zt_promo_mode", "ordered");
  // Replaces the fake with the real transport while the launch is being set up, before the feed is
  // requested.
  routes = [](engine::WebFake&) { engine::WebTransport::Install(std::make_shared<engine::CurlTransport>()); };
  LaunchPromo();
  ASSERT_TRUE(StepWithServer([] { return CrossPromoData::entries().size() == 2; }));
  EXPECT_EQ(server.Requests()[0].query, "v=1.0.0");
  // A copy, so that the beacons added below do not change the entry in the feed.
  CrossPromoEntry entry = CrossPromoData::entries()[0];
  entry.clickBeacons = {server.Url("/beacon/1"), server.Url("/beacon/2"), server.Url("/beacon/3")};
  CrossPromoData::TrackClick(entry);
  // Four requests: one for the feed and three for the beacons. The feed's is the first, so the
  // beacons begin at index 1.
  ASSERT_TRUE(StepWithServer([&] { return server.Requests().size() == 4; }));
  const auto requests = server.Requests();
  EXPECT_EQ(requests[1].path, "/beacon/1");
  EXPECT_EQ(requests[2].path, "/beacon/2");
  EXPECT_EQ(requests[3].path, "/beacon/3");
  ASSERT_EQ(Events("yuvo_click").size(), 1u);
  EXPECT_EQ(Param(Events("yuvo_click")[0], "customer"), "acme");
  EXPECT_EQ(Param(Events("yuvo_click")[0], "title"), "Ride  Build");
}

}  // namespace
}  // namespace kivra::test
