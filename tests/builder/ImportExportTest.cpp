// Export and Import of the session's ride: a round trip through the chain, defaults and paid
// flags on import, the props' reservations and the bundle list.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BuilderSceneFixture.h"
#include "builder/IScenery.h"
#include "engine/core/Json.h"
#include "engine/core/Reflect.h"
#include "framework/performance/PerformanceCheck.h"

namespace kivra::test {

// A scenery of the test scene: an id and a bundle name.
class TestScenery : public engine::Behaviour, public TRX::IScenery {
 public:
  // Written from the scene JSON through the field registered below. The spelling matters: the
  // session reports this id as it is stored here, not as a caller typed it.
  std::string sceneryId;
  // Stays empty when the scene JSON gives none, as for _stock, and the scenery then adds nothing
  // to the bundle list.
  std::string bundle;
  bool active = false;
  std::string GetId() const override { return sceneryId; }
  void Active() override { active = true; }
  void Deactivate() override { active = false; }
  void Show(bool) override {}
  bool IsActive() const override { return active; }
  bool IsShowing() const override { return active; }
  std::string GetAssetBundleUrl() const override { return bundle; }
};

// Only the two registered fields can be filled from scene JSON; the active flag is plain runtime
// state and starts false.
KIVRA_REGISTER_COMPONENT(TestScenery, engine::Behaviour) {
  type.Field("sceneryId", &TestScenery::sceneryId).Field("bundle", &TestScenery::bundle);
}

namespace {

using TRX::BuilderManager;
using TRX::Online::TRXO_CONTENT_PROP;
using TRX::Online::TRXO_RIDE_DATA;

// Title and icon repeat the id, so an exported prop shows the same text three times. A ps of 0 is
// an unpaid prop, whose price is reserved on import, and 1 a paid one.
std::shared_ptr<TRXO_CONTENT_PROP> Prop(const std::string& id, const std::string& pack, int price, int ps) {
  auto p = std::make_shared<TRXO_CONTENT_PROP>();
  p->propId = id;
  p->title = id;
  p->icon = id;
  p->price = price;
  p->ps = ps;
  p->packId = pack;
  return p;
}

TEST_F(BuilderSceneTest, ExportSkipsPreviewsAndDeletedInstances) {
  AddAndBuild("straight")->SetPropertyById("speed", 1.0f);
  AddAndBuild("custom", true);
  // Added but never built, so it stays a preview and no hill entry may appear in the exported
  // text.
  Add("hill");  // preview
  bm->rideName = "Twister";
  bm->props.push_back(Prop("tree01", "nature", 500, 0));
  // The whole text is compared, so key order and number format count too. The straight's speed was
  // set and reads 1.0, while the custom's untouched properties are written as -1.0.
  EXPECT_EQ(bm->Export(false),
            R"({"instances":[{"templateId":"straight","ps":0,"instanceConfig":{"speed":1.0}},)"
            R"({"templateId":"custom","ps":1,"instanceConfig":{"custom_length":-1.0,"custom_corner":-1.0,)"
            R"("custom_tilt":-1.0,"custom_updown":-1.0,"speed":-1.0}}],"scenery":"_stock","rideName":"Twister",)"
            R"("props":[{"propId":"tree01","title":"tree01","icon":"tree01","price":500,"ps":0,"packId":"nature"}]})");
  // As paid: every entry and prop paid in the text, the session's own prop untouched.
  const std::string paid = bm->Export(true);
  EXPECT_NE(paid.find(R"("templateId":"straight","ps":1)"), std::string::npos);
  EXPECT_NE(paid.find(R"("price":500,"ps":1)"), std::string::npos);
  EXPECT_EQ(bm->props[0]->ps, 0);
  // A deleted instance is still a child until the frame ends, and is not exported.
  bm->DeleteCurrentInstance();  // the preview; the custom is selected again
  bm->DeleteCurrentInstance();  // the custom
  // No frame has been stepped since the two deletions, so straight, custom and hill all still
  // count.
  EXPECT_EQ(bm->GetTrackCount(), 3);
  EXPECT_EQ(bm->Export(false).find("custom"), std::string::npos);
}

TEST_F(BuilderSceneTest, ARideReadsBackIntoTheSameChain) {
  BuildCircuit();
  bm->SelectFirstInstance()->SetPropertyById("speed", 0.25f);
  bm->rideName = "Round";
  const std::string text = bm->Export(false);
  // Taken before the reload, because the new session starts by clearing the reservation.
  const int reserved = Reserved();

  LoadBuilder();             // a fresh session
  EXPECT_EQ(Reserved(), 0);  // cleared when the session starts
  // Must be set before Import: without the draft flag the pieces count as paid and reserve
  // nothing. It is set again here because the reload gave a new session object.
  bm->_workingOnDraft = true;
  ASSERT_TRUE(bm->Import(text, true));
  EXPECT_TRUE(bm->IsRideLoopedToStart());
  EXPECT_EQ(bm->rideName, "Round");
  EXPECT_FALSE(bm->_isDirty);
  EXPECT_EQ(Reserved(), reserved);  // a draft's unpaid pieces reserve again
  // Never-set values came back as the default 0.5, the one set value as it was.
  EXPECT_EQ(bm->Export(false), [&] {
    // Rewrites each -1.0 to 0.5 in the expected text. The loop ends because the replacement holds
    // no -1.0, and the first piece's 0.25 is left alone.
    std::string t = text;
    for (size_t at = t.find("-1.0"); at != std::string::npos; at = t.find("-1.0")) t.replace(at, 4, "0.5");
    return t;
  }());
}

TEST_F(BuilderSceneTest, ImportAppliesDefaultsAndSkipsWhatItCannotLay) {
  // Three entries give two pieces: STRAIGHT matches its template despite the capitals, nope has no
  // template and is skipped, and custom is laid after it.
  const std::string text =
      R"({"instances":[{"templateId":"STRAIGHT","ps":0,"instanceConfig":{"speed":-1.0}},{"templateId":"nope"},)"
      R"({"templateId":"custom","ps":0,"instanceConfig":{"custom_length":0.0}}],"scenery":"moon","rideName":"",)"
      R"("props":[{"propId":"a","price":300,"ps":0,"packId":"p"},{"propId":"b","price":200,"ps":1,"packId":"p"}]})";
  auto pd = bm->Import(text, true);
  ASSERT_TRUE(pd);
  EXPECT_EQ(bm->rideName, "My Roller Coaster");  // an empty stored name gets the default
  EXPECT_EQ(bm->GetScenery(), "_stock");         // unknown scenery
  ASSERT_EQ(bm->GetTrackCount(), 2);
  // The last instance is the piece from the custom entry; the STRAIGHT entry became the first one,
  // selected next.
  TRX::TrackTemplateInstance* straight = bm->GetLastInstance(false);
  bm->SelectFirstInstance();
  EXPECT_FLOAT_EQ(bm->GetSelectedInstance()->GetPropertyValue("speed"), 0.5f);
  EXPECT_DOUBLE_EQ(straight->GetFirstTrack()->GetLength(), 5.0);  // custom_length 0
  // Not a draft: the pieces count as paid; only the unpaid prop reserves.
  EXPECT_TRUE(straight->IsPaid());
  // Prop a is unpaid and reserves its 300; prop b has ps 1, so its 200 is not added.
  EXPECT_EQ(Reserved(), 300);
  // Without commit nothing is built.
  LoadBuilder();
  // The parsed data is still returned, so a caller can inspect a ride without changing the
  // session.
  ASSERT_TRUE(bm->Import(text, false));
  EXPECT_EQ(bm->GetTrackCount(), 0);
  // A JSON array is not a ride: the result is empty and the chain stays as it was.
  EXPECT_FALSE(bm->Import("[]", true));
  EXPECT_EQ(bm->GetTrackCount(), 0);
}

TEST_F(BuilderSceneTest, EntriesAfterTheCircuitClosesAreSkipped) {
  BuildCircuit(true);
  std::string text = bm->Export(false);
  // Replaces only the bracket that closes the instances list, putting a seventh entry before a new
  // bracket. The six pieces already close the circuit, so the count stays 6.
  text.replace(text.find("],\"scenery\""), 1, R"(,{"templateId":"straight"}])");
  LoadBuilder();
  ASSERT_TRUE(bm->Import(text, true));
  EXPECT_EQ(bm->GetTrackCount(), 6);
  EXPECT_TRUE(bm->IsRideLoopedToStart());
}

TEST_F(BuilderSceneTest, OtherUsersRidesAreCutToTheRecommendedPropCount) {
  std::string text = R"({"props":[)";
  for (int i = 0; i < 30; ++i) text += (i ? "," : "") + std::string(R"({"propId":"p)") + std::to_string(i) + R"("})";
  text += "]}";
  // The owner decides whether the props are cut, so it must be in place before Import.
  TRX::BuilderManager::statics()._rideData = std::make_shared<TRXO_RIDE_DATA>();
  TRX::BuilderManager::statics()._rideData->owner = "someone-else";
  ASSERT_TRUE(bm->Import(text, true));
  // Holds only while the recommended count is at most the 30 props written above.
  EXPECT_EQ(static_cast<int>(bm->props.size()), Zentor::PerformanceCheck::GetRecommendedPropCount());
  EXPECT_TRUE(h.log().Contains("@@@@@@@@PROPS LOADEDING... "));
}

class BundleListTest : public BuilderSceneTest {
 protected:
  // Replaces the base SetUp instead of calling it, since the scenery templates must be swapped in
  // the JSON before the scene is loaded.
  void SetUp() override {
    std::ifstream in(std::filesystem::path(KIVRA_SOURCE_DIR) / "assets/scenes/trx.json");
    engine::Json scene = engine::Json::parse(in);
    for (auto& root : scene["objects"])
      if (root["name"] == "SceneryTemplates")
        root["children"] = engine::Json::parse(
            R"([{"name":"_stock","components":[{"type":"TestScenery","sceneryId":"_stock"}]},
                {"name":"desert","components":[{"type":"TestScenery","sceneryId":"Desert","bundle":"scenery_desert"}]}])");
    ASSERT_TRUE(h.LoadSceneJson(scene.dump(), "trx"));
    h.Step();
    bm = engine::FindObjectOfType<TRX::BuilderManager>();
    auto db = std::make_shared<TRX::Online::TRXO_CONTENT_DATABASE>();
    // The free pack has an empty bundle name, to show that a known pack can still add nothing to
    // the list.
    for (auto [id, bundle] : {std::pair{"nature", "props_nature"}, {"city", "props_city"}, {"free", ""}}) {
      auto pack = std::make_shared<TRX::Online::TRXO_CONTENT_PACK>();
      pack->packId = id;
      pack->assetBundle = bundle;
      db->propPacks.push_back(pack);
    }
    TRX::BuilderManager::statics().contentDB = db;
  }
};

TEST_F(BundleListTest, SceneryFirstThenEachPackOnce) {
  TRX::PersistentData pd;
  pd.scenery = "desert";
  // Packs are listed in order of first use: city, then nature. The second city prop adds no
  // repeat, gone is not in the database and free has no bundle.
  pd.props = {Prop("a", "city", 0, 1), Prop("b", "nature", 0, 1), Prop("c", "city", 0, 1), Prop("d", "gone", 0, 1),
              Prop("e", "free", 0, 1)};
  EXPECT_EQ(bm->GetAllRequiredAssetBundleUrls(pd),
            (std::vector<std::string>{"scenery_desert", "props_city", "props_nature"}));
  pd.scenery = "_stock";
  EXPECT_EQ(bm->GetAllRequiredAssetBundleUrls(pd), (std::vector<std::string>{"props_city", "props_nature"}));
  bm->SetScenery("DESERT");
  // The lookup ignores case, but the result is the template's own spelling.
  EXPECT_EQ(bm->GetScenery(), "Desert");
  // Without an argument the list comes from the session itself, which has no props here, so only
  // the scenery's bundle is left.
  EXPECT_EQ(bm->GetAllRequiredAssetBundleUrls(), (std::vector<std::string>{"scenery_desert"}));
  bm->SetScenery("unknown");
  // An unknown id falls back to the stock scenery rather than keeping Desert.
  EXPECT_EQ(bm->GetScenery(), "_stock");
}

}  // namespace
}  // namespace kivra::test
