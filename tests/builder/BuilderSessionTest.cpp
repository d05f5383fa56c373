// The builder session over frames: how each kind of ride opens (new, own draft, own published
// ride, another user's ride), its bundles loaded with progress or failing, the VR Loading path,
// the version gate, the four view modes with what each switches on and off, play, stop and
// preview, and every way out leaving no cash reservation behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "builder/BuilderManager.h"
#include "builder/TrackTemplateInstance.h"
#include "builder/scenery/AssetDownloadManager.h"
#include "builder/scenery/ComplexScenery.h"
#include "builder/scenery/ISceneryManager.h"
#include "builder/scenery/SceneryAssetLoader.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Rigidbody.h"
#include "engine/quality/QualitySettings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/web/WebTransport.h"
#include "framework/core/ZtApiState.h"
#include "framework/performance/PerformanceLogger.h"
#include "framework/vr/VRSystem.h"
#include "framework/vr/VRSystemRuntimeBase.h"
#include "online/cloud/ztCloud.h"
#include "online/rides/TRXO.h"
#include "services/backend/LocalBackend.h"
#include "services/bundleserver/BundleServer.h"
#include "support/EngineHarness.h"
#include "support/TempDir.h"

namespace kivra::test {

// A scenery manager that records what the session asks of it.
class RecordingSceneryManager : public engine::Behaviour, public TRX::ISceneryManager {
 public:
  int activated = 0;
  int deactivated = 0;
  size_t propsGiven = 0;
  std::string lastScenery;
  void SceneryActivated(TRX::IScenery* scenery,
                        const std::vector<std::shared_ptr<TRX::Online::TRXO_CONTENT_PROP>>& props) override {
    ++activated;
    propsGiven = props.size();
    lastScenery = scenery->GetId();
  }
  void SceneryDeactived(TRX::IScenery* scenery) override {
    ++deactivated;
    lastScenery = scenery->GetId();
  }
  engine::GameObject* FindPropInstance(int index) const override { return index == 0 ? gameObject() : nullptr; }
};

KIVRA_REGISTER_COMPONENT(RecordingSceneryManager, engine::Behaviour) {}

namespace {

using TRX::BuilderManager;
using TRX::SceneryAssetLoader;
using TRX::TRXViewMode;
using TRX::Online::TRXO;
using TRX::Online::TRXO_RIDE_DATA;

// Two built pieces in the desert with a tree (nature pack, 500 reserved when unpaid).
constexpr const char* kDesertRide =
    R"({"instances":[{"templateId":"straight","ps":1,"instanceConfig":{"speed":1.0}},)"
    R"({"templateId":"turn","ps":0,"instanceConfig":{"speed":1.0}}],"scenery":"desert","rideName":"Dunes",)"
    R"("props":[{"propId":"tree01","title":"Tree","icon":"tree01","price":500,"ps":0,"packId":"nature"}]})";
constexpr const char* kStockRide =
    R"({"instances":[{"templateId":"lift","ps":1,"instanceConfig":{"speed":1.0}}],"scenery":"_stock",)"
    R"("rideName":"Lift","props":[]})";

class StereoRuntime : public Zentor::VRSystemRuntimeBase {
 public:
  bool IsVREnabled() const override { return true; }
};

class BuilderSessionTest : public ::testing::Test {
 protected:
  BuilderSessionTest() { services::BundleServer::Current().SetFolder(KIVRA_SAMPLE_BUNDLES); }

  static std::shared_ptr<TRXO_RIDE_DATA> Ride(const std::string& id, const std::string& owner,
                                              const std::string& published, const std::string& draft = "") {
    auto ride = std::make_shared<TRXO_RIDE_DATA>();
    ride->rideDataId = id;
    ride->owner = owner;
    ride->jsonData = published;
    ride->jsonDataDraft = draft;
    return ride;
  }

  bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
    return h.StepUntilNetworked(done, maxFrames);
  }

  // Opens the builder and waits until its start routine has finished (or the scene changed).
  BuilderManager* Open(std::shared_ptr<TRXO_RIDE_DATA> ride, bool play, const std::string& from = "featured") {
    BuilderManager::OpenTRX(std::move(ride), play, from);
    h.Step();
    EXPECT_EQ(Scene(), "trx");
    engine::Ref<BuilderManager> bm(engine::FindObjectOfType<BuilderManager>());
    EXPECT_TRUE(bm);
    EXPECT_TRUE(bm && bm->IsLoadingOrSaving());  // loading from creation
    EXPECT_TRUE(StepUntil([&] { return !bm || !bm->IsLoadingOrSaving(); }));
    h.Step();
    return engine::FindObjectOfType<BuilderManager>();
  }

  // Signs in to the local backend and gives the signed-in user's id (the owner of own rides).
  std::string SignIn() {
    bool done = false;
    TRXO::SignIn([&] { done = true; }, [&](const TRX::Online::TRXO_ERROR&) { done = true; });
    EXPECT_TRUE(h.StepUntil([&] { return done; }, 600));
    std::string me = ZT::Cloud::API::ztCloud::CloudUserId();
    EXPECT_FALSE(me.empty());
    return me;
  }

  std::string Scene() {
    const engine::Scene* scene = h.engine().scenes().GetActiveScene();
    return scene ? scene->name() : "";
  }
  bool Active(const std::string& path) {
    engine::GameObject* go = h.Find(path);
    return go && go->activeInHierarchy();
  }
  int ViewsPosted() {
    int n = 0;
    for (const auto& e : services::backend::LocalBackend::Instance().requestLog().entries())
      if (e.request.dump().find("trxRegisterRTStats") != std::string::npos) ++n;
    return n;
  }
  void TurnVROn() {
    auto* vr = engine::GameObject::Create("[vr]")->AddComponent<Zentor::VRSystem>();
    engine::DontDestroyOnLoad(vr->gameObject());
    vr->UseRuntime(std::make_unique<StereoRuntime>());
    engine::Static<Zentor::ZtApiState>().vr = engine::Ref<Zentor::VRSystem>(vr);
  }

  EngineHarness h;
};

TEST_F(BuilderSessionTest, ANewRideOpensInTheEditorOnTheStockSceneryNotDirty) {
  engine::QualitySettings::SetQualityLevel(0);
  BuilderManager* bm = Open(nullptr, false);
  ASSERT_NE(bm, nullptr);
  EXPECT_EQ(bm->GetViewMode(), TRXViewMode::Editor);
  EXPECT_EQ(bm->GetScenery(), "_stock");
  EXPECT_EQ(bm->GetSelectedInstance(), nullptr);
  EXPECT_FALSE(bm->IsDirty());
  EXPECT_FALSE(bm->IsLoadedScene());
  EXPECT_FALSE(bm->IsShowingScenery());  // the editor shows the ground, not the scenery
  EXPECT_TRUE(Active("Ground"));
  EXPECT_FALSE(Active("Cart/Model"));
  EXPECT_TRUE(Active("LoopBackConnector"));  // open circuit in the editor
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
  EXPECT_TRUE(BuilderManager::GetRideData());
  // The preview needs a piece; with none it does nothing.
  bm->StartRidePreview();
  EXPECT_EQ(bm->GetViewMode(), TRXViewMode::Editor);
}

TEST_F(BuilderSessionTest, AnotherUsersRideOpensInPlayAfterItsBundlesLoadedWithProgress) {
  BuilderManager* bm = Open(Ride("ride-of-someone", "someone-else", kDesertRide), true, "favs");
  ASSERT_NE(bm, nullptr);
  EXPECT_EQ(bm->GetViewMode(), TRXViewMode::Play);
  EXPECT_TRUE(bm->IsLoadedScene());
  for (const char* line : {"START BUNDLE DOWNLOAD: scenery_desert", "DONE BUNDLE DOWNLOAD: scenery_desert",
                           "START BUNDLE DOWNLOAD: props_nature", "DONE BUNDLE DOWNLOAD: props_nature", "PROGRESS: "})
    EXPECT_TRUE(h.log().Contains(line)) << line;
  EXPECT_EQ(bm->GetTrackCount(), 2);
  ASSERT_NE(bm->GetSelectedInstance(), nullptr);
  EXPECT_EQ(bm->GetSelectedInstance()->gameObject()->GetSiblingIndex(), 0);  // the first instance
  EXPECT_FALSE(bm->CanEdit());
  EXPECT_EQ(bm->rideName, "Dunes");
  // Play shows the scenery and the cart, hides the ground and the connector.
  EXPECT_EQ(bm->GetScenery(), "desert");
  EXPECT_TRUE(bm->IsShowingScenery());
  EXPECT_FALSE(Active("Ground"));
  EXPECT_TRUE(Active("Cart/Model"));
  EXPECT_FALSE(Active("LoopBackConnector"));
  EXPECT_NE(h.Find("desert"), nullptr);  // the scenery's object from its bundle
  // Someone else's ride is not re-reserved: its pieces count as paid.
  EXPECT_EQ(TRXO::cashReservation(), 500);  // only the unpaid prop
  // Riding it counts a view for its owner and releases the cart at the station.
  bm->StartRidePlay();
  EXPECT_EQ(bm->GetCart()->GetCurrentTrack(), bm->endTrack.get());
  EXPECT_EQ(bm->GetCart()->GetComponent<engine::Rigidbody>()->constraints, engine::RigidbodyConstraints::None);
  EXPECT_TRUE(bm->GetComponent<Zentor::PerformanceLogger>()->enabled());
  // The billboards show; the ad inside the cart only in the viewer.
  EXPECT_TRUE(Active("Billboards/Billboard"));
  EXPECT_FALSE(Active("Cart/InCartAd"));
  ASSERT_TRUE(StepUntil([&] { return ViewsPosted() > 0; }));
  EXPECT_EQ(ViewsPosted(), 1);
}

TEST_F(BuilderSessionTest, RecordsWithoutAnOnlineIdPostNoView) {
  SignIn();
  for (const char* id : {"", "temp_12345"}) {
    BuilderManager* bm = Open(Ride(id, "", kStockRide), true);
    ASSERT_NE(bm, nullptr);
    EXPECT_FALSE(bm->CanEdit()) << id;  // an example ride is nobody's own
    EXPECT_FALSE(bm->HasOnlineRideId()) << id;
    bm->StartRidePlay();
    h.Step(30);
    EXPECT_EQ(ViewsPosted(), 0) << id;
  }
  BuilderManager* bm = Open(Ride("ride-1", "owner-1", kStockRide), true);
  EXPECT_TRUE(bm->HasOnlineRideId());
}

TEST_F(BuilderSessionTest, AnOwnDraftOpensInTheEditorOnTheDraftAndIsDirty) {
  auto ride = Ride("ride-own", SignIn(), kStockRide, kDesertRide);
  BuilderManager* bm = Open(ride, false, "myrides");
  ASSERT_NE(bm, nullptr);
  EXPECT_TRUE(bm->CanEdit());
  EXPECT_EQ(bm->GetViewMode(), TRXViewMode::Editor);
  EXPECT_TRUE(bm->_workingOnDraft);
  EXPECT_TRUE(bm->IsDirty());
  EXPECT_EQ(bm->rideName, "Dunes");
  EXPECT_EQ(bm->GetScenery(), "desert");
  EXPECT_FALSE(bm->IsShowingScenery());
  EXPECT_TRUE(Active("Ground"));
  // A draft keeps its unpaid piece and prop reserved: 500 for the tree plus the turn's price.
  const int reserved = TRXO::cashReservation();
  EXPECT_GT(reserved, 500);
  // Preview shows the scenery and runs the cart from the base track; back in the editor it hides.
  bm->StartRidePreview();
  EXPECT_EQ(bm->GetViewMode(), TRXViewMode::Preview);
  EXPECT_TRUE(bm->IsShowingScenery());
  EXPECT_TRUE(Active("Cart/Model"));
  EXPECT_EQ(bm->GetCart()->GetCurrentTrack(), bm->baseTrack.get());
  h.Step();
  EXPECT_FALSE(Active("LoopBackConnector"));
  bm->ExitRidePreview();
  h.Step();
  EXPECT_EQ(bm->GetViewMode(), TRXViewMode::Editor);
  EXPECT_FALSE(bm->IsShowingScenery());
  EXPECT_FALSE(Active("Cart/Model"));
  EXPECT_TRUE(Active("LoopBackConnector"));
  EXPECT_EQ(bm->GetCart()->GetComponent<engine::Rigidbody>()->constraints, engine::RigidbodyConstraints::FreezeAll);
  // Reopening the same draft (the VR switch's reload) counts its reservation once, not twice.
  BuilderManager::ReloadTRX();
  h.Step();
  engine::Ref<BuilderManager> again(engine::FindObjectOfType<BuilderManager>());
  ASSERT_TRUE(StepUntil([&] { return again && !again->IsLoadingOrSaving(); }));
  EXPECT_TRUE(again->IsLoadedScene());
  EXPECT_EQ(TRXO::cashReservation(), reserved);
}

TEST_F(BuilderSessionTest, StoppingAPublishedRideWithADraftReopensTheDraftInTheEditor) {
  BuilderManager* bm = Open(Ride("ride-mine", SignIn(), kStockRide, kDesertRide), true, "myrides");
  ASSERT_NE(bm, nullptr);
  EXPECT_EQ(bm->GetViewMode(), TRXViewMode::Play);
  EXPECT_EQ(bm->rideName, "Lift");  // Play opens the published ride
  bm->StartRidePlay();
  EXPECT_EQ(ViewsPosted(), 0);  // own ride: no view
  bm->SwicthToEditMode(false);
  h.Step();
  engine::Ref<BuilderManager> edit(engine::FindObjectOfType<BuilderManager>());
  ASSERT_TRUE(StepUntil([&] { return edit && !edit->IsLoadingOrSaving(); }));
  EXPECT_EQ(edit->GetViewMode(), TRXViewMode::Editor);
  EXPECT_TRUE(edit->_workingOnDraft);
  EXPECT_EQ(edit->rideName, "Dunes");
  EXPECT_EQ(BuilderManager::statics().c_openFrom, "featured");
}

TEST_F(BuilderSessionTest, StoppingAPublishedRideWithoutDraftSwitchesToTheEditorInPlace) {
  BuilderManager* bm = Open(Ride("ride-mine", SignIn(), kDesertRide), true, "myrides");
  ASSERT_NE(bm, nullptr);
  bm->StartRidePlay();
  h.Step(10);
  bm->SwicthToEditMode(true);
  EXPECT_EQ(bm->GetViewMode(), TRXViewMode::Editor);
  EXPECT_EQ(bm->GetCart()->GetComponent<engine::Rigidbody>()->constraints, engine::RigidbodyConstraints::FreezeAll);
  ASSERT_NE(bm->GetSelectedInstance(), nullptr);
  EXPECT_EQ(bm->GetSelectedInstance()->gameObject()->GetSiblingIndex(), 1);  // the last one
  EXPECT_EQ(bm->GetCart()->GetCurrentTrack(), bm->GetSelectedInstance()->GetLastTrack());
}

TEST_F(BuilderSessionTest, ABundleThatFailsLeavesTheBuilderWithNoReservation) {
  TempDir empty;
  services::BundleServer::Current().SetFolder(empty.path());
  TRXO::ReserveCash(700);  // left over from an earlier session
  BuilderManager::OpenTRX(Ride("ride-x", "someone", kDesertRide), true, "featured");
  ASSERT_TRUE(StepUntil([&] { return Scene() == "menu"; }));
  EXPECT_TRUE(h.log().Contains("START BUNDLE DOWNLOAD: scenery_desert"));
  EXPECT_FALSE(h.log().Contains("START BUNDLE DOWNLOAD: props_nature"));
  EXPECT_EQ(TRXO::cashReservation(), 0);
  EXPECT_EQ(SceneryAssetLoader::LoadedBundleCount(), 0);
}

TEST_F(BuilderSessionTest, InVRARideThatMustDownloadWaitsInLoadingAndAlwaysPlays) {
  TurnVROn();
  BuilderManager::OpenTRX(Ride("ride-own", SignIn(), "", kDesertRide), false, "myrides");  // asked for the editor
  h.Step();
  engine::Ref<BuilderManager> bm(engine::FindObjectOfType<BuilderManager>());
  ASSERT_TRUE(bm);
  bool sawLoading = false;
  bm->OnSwitchMode.Subscribe([&](TRXViewMode m) { sawLoading = sawLoading || m == TRXViewMode::Loading; });
  ASSERT_TRUE(StepUntil([&] { return bm->GetViewMode() == TRXViewMode::Loading; }));
  EXPECT_TRUE(bm->IsLoadingOrSaving());
  EXPECT_FALSE(bm->IsShowingScenery());
  EXPECT_TRUE(Active("Cart/Model"));
  EXPECT_TRUE(Active("Ground"));
  ASSERT_TRUE(StepUntil([&] { return !bm->IsLoadingOrSaving(); }));
  EXPECT_TRUE(sawLoading);
  EXPECT_EQ(bm->GetViewMode(), TRXViewMode::Play);
  EXPECT_TRUE(bm->IsShowingScenery());
  bm->StartRidePlay();
  EXPECT_TRUE(Active("Cart/InCartAd"));
  EXPECT_TRUE(Active("Billboards/Billboard"));
  // Leaving in VR goes through the ad service to the VR channels.
  bm->ExitTRX();
  ASSERT_TRUE(StepUntil([&] { return Scene() == "channels-vr"; }, 100));
}

TEST_F(BuilderSessionTest, ARideThatNeedsANewerAppGoesToTheUpgradeScene) {
  auto ride = Ride("ride-new", "someone", kStockRide);
  ride->minCompatibility = 1;
  BuilderManager::OpenTRX(ride, true, "featured");
  ASSERT_TRUE(h.StepUntil([&] { return Scene() == "trx_upgrade"; }, 20));
}

TEST_F(BuilderSessionTest, EveryWayOutLeavesNoReservation) {
  struct Way {
    const char* name;
    std::function<void(BuilderManager*)> leave;
  };
  const std::vector<Way> ways = {
      {"ExitTRX", [](BuilderManager* bm) { bm->ExitTRX(); }},
      {"scene change", [](BuilderManager*) { engine::Engine::Current().scenes().LoadScene("menu"); }},
      {"ReloadTRX", [](BuilderManager*) { BuilderManager::ReloadTRX(); }},
      {"edit reload", [](BuilderManager* bm) { bm->SwicthToEditMode(false); }},
  };
  const std::string me = SignIn();
  for (const Way& way : ways) {
    BuilderManager* bm = Open(Ride("ride-own", me, "", kDesertRide), false, "myrides");
    ASSERT_NE(bm, nullptr);
    ASSERT_GT(TRXO::cashReservation(), 0) << way.name;
    way.leave(bm);
    h.Step();
    if (Scene() == "trx") {
      // A reload starts a new session, which clears before it rebuilds the draft.
      engine::Ref<BuilderManager> next(engine::FindObjectOfType<BuilderManager>());
      ASSERT_TRUE(StepUntil([&] { return next && !next->IsLoadingOrSaving(); })) << way.name;
      engine::Engine::Current().scenes().LoadScene("menu");
      h.Step();
    }
    EXPECT_EQ(TRXO::cashReservation(), 0) << way.name;
    EXPECT_EQ(SceneryAssetLoader::LoadedBundleCount(), 0) << way.name;
  }
}

TEST_F(BuilderSessionTest, LeavingWhileTheBundlesLoadDropsTheLateAnswers) {
  BuilderManager::OpenTRX(Ride("ride-x", "someone", kDesertRide), true, "featured");
  h.Step();
  ASSERT_TRUE(StepUntil([&] { return h.log().Contains("START BUNDLE DOWNLOAD: scenery_desert"); }));
  engine::Engine::Current().scenes().LoadScene("menu");
  h.Step();
  StepUntil([] { return engine::WebTransport::Current().activeRequests() == 0; });
  h.Step(20);
  EXPECT_EQ(Scene(), "menu");
  EXPECT_EQ(SceneryAssetLoader::LoadedBundleCount(), 0);
  EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
  EXPECT_EQ(TRXO::cashReservation(), 0);
}

TEST_F(BuilderSessionTest, TheEditorLoadsTheContentLicencesAndALateAnswerIsDropped) {
  TRXO::ClearCache();
  BuilderManager* bm = Open(nullptr, false);
  ASSERT_NE(bm, nullptr);
  engine::Ref<BuilderManager> session(bm);
  // Leaving before the licences arrive: the answer finds no session and changes nothing.
  ASSERT_TRUE(bm->IsLoadingLicenses());
  engine::Engine::Current().scenes().LoadScene("menu");
  h.Step();
  EXPECT_FALSE(session);
  ASSERT_TRUE(h.StepUntil([] { return TRXO::contentLicenses() != nullptr; }, 600));
  h.Step(5);
  EXPECT_EQ(Scene(), "menu");
  // With the licences loaded a new editor session asks for none.
  bm = Open(nullptr, false);
  ASSERT_NE(bm, nullptr);
  EXPECT_FALSE(bm->IsLoadingLicenses());
  EXPECT_FALSE(bm->HasContentLicense("city"));
  EXPECT_FALSE(bm->HasContentLicense("no-such-pack"));
}

TEST_F(BuilderSessionTest, TheSceneryFacadeComparesIdsIgnoringCase) {
  BuilderManager* bm = Open(nullptr, false);
  ASSERT_NE(bm, nullptr);
  EXPECT_EQ(bm->GetSceneryAssetBundleUrl("DESERT"), "scenery_desert");
  EXPECT_EQ(bm->GetSceneryAssetBundleUrl("_stock"), "Resources/SceneryLocations/_stock/");
  EXPECT_EQ(bm->GetSceneryAssetBundleUrl("moon"), "");
  EXPECT_EQ(bm->GetSceneryRequiredXp("Desert"), 2);
  EXPECT_EQ(bm->GetSceneryUnlockPrice("desert"), 30);
  EXPECT_EQ(bm->GetSceneryUnlockPrice("moon"), 0);
  bm->SetScenery("moon");
  EXPECT_EQ(bm->GetScenery(), "_stock");
  EXPECT_TRUE(bm->IsDirty() == false);  // dirty only counts with pieces
  EXPECT_TRUE(bm->_isDirty);
  bm->ShowScenery(true);
  EXPECT_TRUE(bm->IsSceneryVisible());
  EXPECT_FALSE(Active("Ground"));
  EXPECT_NE(h.Find("_stock/Terrain"), nullptr);
  bm->EnableScenery(false);
  EXPECT_FALSE(bm->IsShowingScenery());
  EXPECT_TRUE(Active("Ground"));
}

}  // namespace
}  // namespace kivra::test

namespace kivra::test {
namespace {

TEST_F(BuilderSessionTest, TheModesHandTheChosenSceneryAndThePropsToTheSceneryManager) {
  std::ifstream in(std::filesystem::path(KIVRA_SOURCE_DIR) / "assets/scenes/trx.json");
  engine::Json scene = engine::Json::parse(in);
  scene["objects"].push_back(
      engine::Json::parse(R"({"name":"SceneryManager","components":[{"type":"RecordingSceneryManager"}]})"));
  ASSERT_TRUE(h.LoadSceneJson(scene.dump(), "trx"));
  h.Step(2);
  auto* bm = engine::FindObjectOfType<BuilderManager>();
  auto* sm = engine::FindObjectOfType<RecordingSceneryManager>();
  ASSERT_TRUE(bm && sm);
  EXPECT_EQ(sm->deactivated, 1);  // the editor hides the stock scenery
  EXPECT_EQ(sm->activated, 0);
  bm->props.push_back(std::make_shared<TRX::Online::TRXO_CONTENT_PROP>());
  bm->RefreshScenery();  // not showing: nothing placed
  EXPECT_EQ(sm->activated, 0);
  bm->SwitchMode(TRXViewMode::Play);
  EXPECT_EQ(sm->activated, 1);
  EXPECT_EQ(sm->propsGiven, 1u);
  EXPECT_EQ(sm->lastScenery, "_stock");
  bm->RefreshScenery();  // showing: the props are placed afresh
  EXPECT_EQ(sm->activated, 2);
  bm->SwitchMode(TRXViewMode::Loading);
  EXPECT_EQ(sm->deactivated, 2);
  EXPECT_EQ(bm->GetPropInstance(0), sm->gameObject());
  EXPECT_EQ(bm->GetPropInstance(3), nullptr);
}

}  // namespace
}  // namespace kivra::test
