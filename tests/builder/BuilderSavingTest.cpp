// Saving from the builder scene against the local backend: drafts online, on the device and in
// conflict with a newer server copy; publishing with the reserved cash charged once, refused
// for want of cash, failing without charging; the reservation of props; the ride's name; and
// replies that come after the scene has gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "builder/BuilderManager.h"
#include "builder/TrackTemplate.h"
#include "builder/TrackTemplateInstance.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "framework/core/ZtApiState.h"
#include "online/cloud/ztCloud.h"
#include "online/rides/RideDraftCache.h"
#include "online/rides/RidesFixture.h"
#include "online/rides/TRXOErrors.h"
#include "online/rides/records/TRXO_CONTENT_PROP.h"
#include "online/rides/records/TRXO_RIDE_DATA.h"
#include "screens/ui/UIToast.h"
#include "services/analytics/LocalAnalyticsPlatform.h"

namespace kivra::test {
namespace {

using TRX::BuilderManager;
using TRX::Online::RideDraftCache;
using TRX::Online::TRXO;
using TRX::Online::TRXO_CONTENT_PROP;
using TRX::Online::TRXO_RIDE_DATA;
using TRX::Online::TRXOErrors;
using ZT::Cloud::API::ztCloud;

// Saves and publishes rides from a live builder scene and compares three places: the session's
// statics and reservation, the backend's stored ride and balance, and the device's draft cache.
// SetUp opens the scene, and BuildCircuit lays a closed track. SaveDraft and Publish start the
// asynchronous call and step the engine until it answers, so a test can assert right after them.
// Checks that involve charging or late replies call Settle first, because that traffic may still
// be under way when the outcome arrives. Amounts are mostly compared with a reservation or balance
// taken before the call.
class BuilderSavingTest : public RidesFixture {
 protected:
  void SetUp() override {
    // Raised before the scene loads, so the session starts with the signal already set.
    engine::Static<Zentor::ZtApiState>().signals->firebaseReady = true;
    OpenBuilder();
  }

  // A new ride in the builder scene, as the menus open it.
  void OpenBuilder() {
    // Tests also call this halfway through, so the former session's ride, import text, play mode
    // and outcome flags are dropped before the load.
    BuilderManager::statics()._rideData = nullptr;
    BuilderManager::statics().c_importJson.reset();
    BuilderManager::statics().c_playMode = false;
    BuilderManager::ClearTRXOutput();
    ASSERT_TRUE(h_.LoadScene("trx"));
    h_.Step();
    bm_ = engine::Ref<BuilderManager>(engine::FindObjectOfType<BuilderManager>());
    ASSERT_TRUE(bm_);
  }

  BuilderManager* bm() { return bm_.get(); }

  // Base -> turn, turn, straight, straight, turn, turn: the circuit closes into the station.
  void BuildCircuit(bool paid = false) {
    // AddTemplateById leaves a preview, and BuildCurrentInstance turns it into a built piece
    // before the next is added. With paid false the pieces are marked ps 0 and their price is
    // reserved.
    for (const char* id : {"turn", "turn", "straight", "straight", "turn", "turn"}) {
      ASSERT_TRUE(bm()->AddTemplateById(id));
      bm()->BuildCurrentInstance(paid);
    }
    ASSERT_TRUE(bm()->IsRideLoopedToStart());
  }

  Completion SaveDraft(bool clearReservations) {
    Completion outcome;
    bm()->SaveDraft(clearReservations, outcome.ok(), outcome.failed());
    // The answer may come within the call itself, so either the save is still running or the
    // outcome is already there.
    EXPECT_TRUE(bm()->_isSaving || outcome.done());
    // The limit of 600 steps turns a lost answer into a failure instead of an endless wait.
    EXPECT_TRUE(h_.StepUntil([&] { return outcome.done(); }, 600)) << "no answer";
    EXPECT_FALSE(bm()->_isSaving);
    return outcome;
  }
  Completion Publish(bool allowToList) {
    Completion outcome;
    bm()->BuildRide(allowToList, outcome.ok(), outcome.failed());
    EXPECT_TRUE(h_.StepUntil([&] { return outcome.done(); }, 600)) << "no answer";
    EXPECT_FALSE(bm()->_isSaving);
    return outcome;
  }

  static TRX::TRXOutput Output() {
    auto out = BuilderManager::GetTRXOutput();
    EXPECT_TRUE(out.has_value());
    // A missing record is reported as a failure, and the default value lets the test carry on
    // without reading an empty optional.
    return out.value_or(TRX::TRXOutput{});
  }
  static std::string RideId() { return BuilderManager::GetRideData()->rideDataId; }
  // The catalogue's own record of a prop.
  static std::shared_ptr<TRXO_CONTENT_PROP> CatalogueProp(const std::string& propId) {
    for (const auto& pack : TRXO::contentDB().propPacks)
      for (const auto& prop : pack->props)
        if (prop->propId == propId) return prop;
    ADD_FAILURE() << "no catalogue prop " << propId;
    // Callers use the result without a null check, so an unknown id yields an empty record after
    // the failure is noted.
    return std::make_shared<TRXO_CONTENT_PROP>();
  }
  // The user id is read at each call, so the tests take a balance only after SignIn or an online
  // save.
  int64_t Cash() { return BalanceOf(ztCloud::CloudUserId(), "cash"); }

  std::vector<services::AnalyticsRecord> Records(const std::string& name) {
    std::vector<services::AnalyticsRecord> out;
    for (const auto& r : services::LocalAnalyticsPlatform::Current().records())
      if (r.name == name) out.push_back(r);
    return out;
  }

  // This reference turns empty once the manager goes with its scene, which the last test relies
  // on.
  engine::Ref<BuilderManager> bm_;
};

TEST_F(BuilderSavingTest, ADraftSavedOnlineKeepsUnpaidPartsUnpaidAndWritesTheCommonFields) {
  BuildCircuit();
  ASSERT_TRUE(bm()->AddPropById("tree01"));
  bm()->SetRideName("Morning Loop");
  const int reserved = TRXO::cashReservation();
  // The tree costs 500, so a larger sum shows that the unpaid pieces reserve cash too.
  ASSERT_GT(reserved, 500);
  // Exported with false, which keeps unpaid parts at ps 0; the stored draft must match this text
  // exactly.
  const std::string expectedJson = bm()->Export(false);

  Completion saved = SaveDraft(false);
  ASSERT_TRUE(saved.succeeded);
  const TRXO_RIDE_DATA stored = StoredRide(RideId());
  EXPECT_FALSE(TRXO::IsTemporaryId(RideId()));
  EXPECT_EQ(stored.jsonDataDraft, expectedJson);
  EXPECT_NE(stored.jsonDataDraft.find(R"("templateId":"turn","ps":0)"), std::string::npos);
  EXPECT_NE(stored.jsonDataDraft.find(R"("price":500,"ps":0,"packId":"nature")"), std::string::npos);
  // A draft has a field of its own, so the published text stays empty until a publish.
  EXPECT_EQ(stored.jsonData, "");
  EXPECT_EQ(stored.name, "Morning Loop");
  EXPECT_EQ(stored.contentTags, std::vector<std::string>{"_stock"});
  EXPECT_EQ(stored.minCompatibility, 0);
  EXPECT_TRUE(Output().wasChanged);
  EXPECT_FALSE(Output().wasCached);
  EXPECT_EQ(TRXO::cashReservation(), reserved);  // not asked to clear
  EXPECT_EQ(Records("trx_savedraft").size(), 1u);

  // Leaving with "save" clears the reservation.
  ASSERT_TRUE(SaveDraft(true).succeeded);
  EXPECT_EQ(TRXO::cashReservation(), 0);
}

TEST_F(BuilderSavingTest, ADraftSavedOfflineSitsInTheDeviceCacheUntilTheNextSaveOnline) {
  BuildCircuit();
  SetOffline(true);
  Completion offline = SaveDraft(true);
  ASSERT_TRUE(offline.succeeded);
  // The ride has never reached the backend, so it carries a temporary id. The id is kept here
  // because the later online save replaces it, and the old cache entry must still be looked up.
  const std::string temp = RideId();
  EXPECT_TRUE(TRXO::IsTemporaryId(temp));
  EXPECT_TRUE(TRXO::IsDraftRideCached(temp));
  EXPECT_EQ(TRXO::ReadLocalDraftRideData(temp)->jsonDataDraft, bm()->Export(false));
  EXPECT_TRUE(Output().wasChanged);
  EXPECT_TRUE(Output().wasCached);
  // A draft kept only on the device counts as saved, so the request to clear the reservation is
  // honoured.
  EXPECT_EQ(TRXO::cashReservation(), 0);

  // Online again: the own rides list shows the device's draft first.
  SetOffline(false);
  auto own =
      AwaitValue<TRX::Online::TRXO_RIDE_LIST>([](auto ok, auto failed) { TRXO::GetRidesUserOwned(true, ok, failed); });
  ASSERT_TRUE(own.value.has_value());
  ASSERT_FALSE(own.value->rides.empty());
  EXPECT_EQ(own.value->rides[0]->rideDataId, temp);
  EXPECT_EQ(own.value->rides[0]->data->jsonDataDraft, bm()->Export(false));
  // The next save creates it on the backend, and it leaves the device's cache.
  ASSERT_TRUE(SaveDraft(false).succeeded);
  EXPECT_FALSE(TRXO::IsTemporaryId(RideId()));
  EXPECT_FALSE(TRXO::IsDraftRideCached(temp));
  EXPECT_FALSE(Output().wasCached);
  EXPECT_EQ(StoredRide(RideId()).jsonDataDraft, bm()->Export(false));
}

TEST_F(BuilderSavingTest, ADraftInConflictWithANewerServerCopyStaysOnTheDeviceAndNeverOverwritesIt) {
  BuildCircuit();
  ASSERT_TRUE(SaveDraft(false).succeeded);
  const std::string id = RideId();
  const TRXO_RIDE_DATA first = StoredRide(id);
  // Saved once more while offline: the device keeps it, based on the first server copy.
  SetOffline(true);
  h_.StepSeconds(20);
  ASSERT_TRUE(SaveDraft(false).succeeded);
  ASSERT_TRUE(TRXO::IsDraftRideCached(id));
  // The base holds the build and draft timestamps of the server copy that the device's draft
  // started from; a conflict is judged against it.
  const auto base = RideDraftCache::ReadBase(id);
  ASSERT_TRUE(base.has_value());
  SetOffline(false);
  // Meanwhile another device saved a newer draft.
  TRXO_RIDE_DATA theirs = first;
  theirs.jsonDataDraft = R"({"instances":[],"scenery":"_stock","rideName":"Theirs","props":[]})";
  // Their copy starts from the first one and is dated 5000 later, which makes it newer than the
  // base.
  theirs.draftTimestamp = first.draftTimestamp + 5000;
  OverwriteEntity(id, theirs.ExportJson());

  // Two attempts are needed. If the first conflict moved the base up to their copy, the second
  // save would look up to date and overwrite it.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    bm()->SetRideName("Attempt " + std::to_string(attempt));
    engine::LogCapture log;
    // Cleared in each round, so the count of updateEntity below covers this attempt alone.
    Requests().Clear();
    Completion conflict = SaveDraft(false);
    // The work is kept on the device and a message says so; the server copy stays theirs.
    EXPECT_TRUE(conflict.succeeded);
    EXPECT_TRUE(log.Contains(BuilderManager::kDraftConflictText));
    const auto toasts = engine::FindObjectsOfType<UIToast>();
    EXPECT_TRUE(std::any_of(toasts.begin(), toasts.end(), [](const UIToast* t) {
      return t->_txt == BuilderManager::kDraftConflictText && t->_tp == UIToast::TYPE_WARNING;
    }));
    EXPECT_EQ(Requests().Count("updateEntity"), 0);
    EXPECT_EQ(StoredRide(id).jsonDataDraft, theirs.jsonDataDraft);
    EXPECT_TRUE(TRXO::IsDraftRideCached(id));
    EXPECT_EQ(TRXO::ReadLocalDraftRideData(id)->jsonDataDraft, bm()->Export(false));
    const auto kept = RideDraftCache::ReadBase(id);
    ASSERT_TRUE(kept.has_value());
    // Both timestamps must equal those taken before the conflict, even though the draft text
    // itself has been replaced by the newer work.
    EXPECT_EQ(kept->buildTimestamp, base->buildTimestamp);
    EXPECT_EQ(kept->draftTimestamp, base->draftTimestamp);
    EXPECT_TRUE(Output().wasChanged);
    EXPECT_TRUE(Output().wasCached);
  }
}

TEST_F(BuilderSavingTest, ADraftThatCanBeKeptNowhereIsReportedAsNotSaved) {
  BuildCircuit();
  // A record whose id the backend does not know and the device cannot use as a key.
  BuilderManager::GetRideData()->rideDataId = "a/b";
  engine::LogCapture log;
  // Clearing is asked for here, yet the reservation must survive because it depends on a
  // successful save.
  Completion lost = SaveDraft(true);
  EXPECT_FALSE(lost.succeeded);
  ASSERT_TRUE(lost.error.has_value());
  EXPECT_TRUE(log.Contains("cannot be kept on the device"));
  EXPECT_FALSE(Output().wasChanged);
  EXPECT_FALSE(Output().wasCached);
  EXPECT_GT(TRXO::cashReservation(), 0);  // still building: nothing was saved
}

TEST_F(BuilderSavingTest, APublishChargesTheReservedCashOnceAndOnlyThenMarksTheSessionPaid) {
  BuildCircuit();
  ASSERT_TRUE(bm()->AddPropById("tree01"));
  ASSERT_TRUE(bm()->AddPropById("bush01"));  // free
  bm()->SetRideName("Big One");
  const int reserved = TRXO::cashReservation();
  SignIn();
  const int64_t cashBefore = Cash();
  ASSERT_GE(cashBefore, reserved);
  // Taken before the publish: the value counts paid and unpaid parts alike, so marking them paid
  // must not change it.
  const int value = bm()->CalcRideValue();

  Completion published = Publish(true);
  ASSERT_TRUE(published.succeeded) << (published.error ? published.error->error : "");
  Settle();
  const TRXO_RIDE_DATA stored = StoredRide(RideId());
  EXPECT_TRUE(stored.listed);
  EXPECT_TRUE(stored.allowListing);
  EXPECT_EQ(stored.rideValue, value);
  EXPECT_EQ(stored.jsonDataDraft, "");
  // Every part in the published text is written as paid, although the session's parts were unpaid
  // when it was made.
  EXPECT_EQ(stored.jsonData.find(R"("ps":0)"), std::string::npos) << stored.jsonData;
  const auto charged = ScriptCalls("trxConsumeVC");
  ASSERT_EQ(charged.size(), 1u);
  // The whole reservation goes out as one amount in a single call, not as one call per part.
  EXPECT_EQ(charged[0], engine::Json::object({{"cash", reserved}}));
  EXPECT_EQ(Cash(), cashBefore - reserved);
  EXPECT_EQ(TRXO::cashReservation(), 0);
  EXPECT_TRUE(Output().wasChanged);
  EXPECT_FALSE(Output().wasCached);
  // The session's copies are paid now; the catalogue's records are as they were.
  for (const auto& p : bm()->GetPropConfigs()) EXPECT_EQ(p->ps, 1) << p->propId;
  EXPECT_EQ(CatalogueProp("tree01")->ps, 0);
  // An export with false writes each part's own mark, so equality with the stored text shows that
  // the track pieces were marked paid as well as the props.
  EXPECT_EQ(bm()->Export(false), stored.jsonData);
  EXPECT_EQ(Records("trx_buildride").size(), 1u);
  EXPECT_EQ(Records("trx_publishnewride").size(), 1u);

  // Published again: nothing more to charge, and no longer new.
  bm()->RemoveProp(0);
  EXPECT_EQ(TRXO::cashReservation(), 0);  // a paid prop gives nothing back
  ASSERT_TRUE(Publish(true).succeeded);
  Settle();
  // The calls are counted from the start of the test, so 1 means that the second publish added
  // none.
  EXPECT_EQ(ScriptCalls("trxConsumeVC").size(), 1u);
  EXPECT_EQ(Cash(), cashBefore - reserved);
  EXPECT_EQ(Records("trx_publishnewride").size(), 1u);
  const auto saves = Records("trx_saveride");
  ASSERT_EQ(saves.size(), 2u);
  // The count is 1 for this save alone, and "new" is False because the ride was published before.
  EXPECT_EQ(saves[1].ToJson()["parameters"].dump(),
            R"([{"name":"count","type":"integer","value":1},{"name":"new","type":"text","value":"False"}])");

  // The catalogue's prop costs again in the next session.
  OpenBuilder();
  // The new session copies the catalogue's record, which is still at ps 0, so the tree reserves
  // its 500 again.
  ASSERT_TRUE(bm()->AddPropById("tree01"));
  EXPECT_EQ(TRXO::cashReservation(), 500);
}

TEST_F(BuilderSavingTest, APublishBeyondTheCashIsRefusedAndChargesNothing) {
  BuildCircuit();
  SignIn();
  ASSERT_TRUE(bm()->AddPropById("wheel01"));
  ASSERT_TRUE(bm()->AddPropById("tree01"));
  // Confirms that the big wheel and the tree, on top of the circuit, exceed the balance; without
  // this the refusal below would prove nothing.
  ASSERT_LT(TRXO::cashAmountAvailable(), 0);
  const int64_t cashBefore = Cash();
  const int reserved = TRXO::cashReservation();

  Completion refused = Publish(true);
  ASSERT_TRUE(refused.error.has_value());
  EXPECT_EQ(refused.error->errorCode, TRXOErrors::kInsufficientCurrency);
  EXPECT_EQ(refused.error->error, "Insuffucient Currency");
  Settle();
  EXPECT_TRUE(ScriptCalls("trxConsumeVC").empty());
  EXPECT_EQ(Cash(), cashBefore);
  // A refusal leaves the reservation whole, so the player can remove parts and try again.
  EXPECT_EQ(TRXO::cashReservation(), reserved);
  EXPECT_FALSE(Output().wasChanged);
  for (const auto& p : bm()->GetPropConfigs()) EXPECT_EQ(p->ps, 0) << p->propId;

  // Removing the big wheel gives its price back, and the ride can be paid for.
  bm()->RemoveProp(0);
  // The wheel was added first, so it has index 0, and its price of 5000 comes off the reservation.
  EXPECT_EQ(TRXO::cashReservation(), reserved - 5000);
  EXPECT_TRUE(Publish(true).succeeded);
}

TEST_F(BuilderSavingTest, AFailedPublishChargesNothingAndLeavesThePartsUnpaid) {
  BuildCircuit();
  ASSERT_TRUE(bm()->AddPropById("tree01"));
  // The saved draft gives the ride a backend record, so the publish has to go through
  // updateEntity, the operation made to fail below.
  ASSERT_TRUE(SaveDraft(false).succeeded);
  const int64_t cashBefore = Cash();
  const int reserved = TRXO::cashReservation();
  Backend().FailOperation("updateEntity", 90601, "store down", 1);

  Completion failed = Publish(true);
  ASSERT_TRUE(failed.error.has_value());
  EXPECT_EQ(failed.error->errorCode, 90601);
  Settle();
  EXPECT_TRUE(ScriptCalls("trxConsumeVC").empty());
  EXPECT_EQ(Cash(), cashBefore);
  EXPECT_EQ(TRXO::cashReservation(), reserved);
  EXPECT_FALSE(Output().wasChanged);
  EXPECT_FALSE(Output().wasCached);
  // The record in memory must not hold the text of a publish that the backend refused.
  EXPECT_EQ(BuilderManager::GetRideData()->jsonData, "");
  // A draft saved after it still writes the unpaid parts unpaid, and removing a prop refunds it.
  ASSERT_TRUE(SaveDraft(false).succeeded);
  const std::string draft = StoredRide(RideId()).jsonDataDraft;
  EXPECT_NE(draft.find(R"("price":500,"ps":0)"), std::string::npos) << draft;
  EXPECT_NE(draft.find(R"("templateId":"turn","ps":0)"), std::string::npos) << draft;
  bm()->RemoveProp(0);
  EXPECT_EQ(TRXO::cashReservation(), reserved - 500);
}

TEST_F(BuilderSavingTest, PropsAreCopiesAndReserveWhileUnpaid) {
  auto catalogue = CatalogueProp("rock01");
  bm()->AddProp(catalogue);
  // A null prop is ignored, so the count stays at 1.
  bm()->AddProp(nullptr);
  ASSERT_EQ(bm()->GetPropConfigs().size(), 1u);
  // The session owns its own copy; sharing the record would let a paid mark here make the prop
  // free in later sessions.
  EXPECT_NE(bm()->GetPropConfigs()[0].get(), catalogue.get());
  EXPECT_EQ(TRXO::cashReservation(), 200);
  bm()->GetPropConfigs()[0]->ps = 1;
  EXPECT_EQ(catalogue->ps, 0);
  bm()->GetPropConfigs()[0]->ps = 0;
  // The text of a publish says paid; the session's record stays unpaid.
  EXPECT_NE(bm()->Export(true).find(R"("propId":"rock01","title":"Rock","icon":"rock01","price":200,"ps":1)"),
            std::string::npos);
  EXPECT_EQ(bm()->GetPropConfigs()[0]->ps, 0);

  ASSERT_TRUE(bm()->AddPropById("bush01"));  // free: reserves nothing
  EXPECT_EQ(TRXO::cashReservation(), 200);
  EXPECT_FALSE(bm()->AddPropById("no-such-prop"));

  // With two props the valid indexes are 0 and 1, so both calls are ignored and neither the list
  // nor the reservation changes.
  bm()->RemoveProp(2);   // = the count
  bm()->RemoveProp(-1);  // below
  EXPECT_EQ(bm()->GetPropConfigs().size(), 2u);
  EXPECT_EQ(TRXO::cashReservation(), 200);
  bm()->RemoveProp(0);
  EXPECT_EQ(TRXO::cashReservation(), 0);
  EXPECT_EQ(bm()->GetPropsText(),
            R"([{"propId":"bush01","title":"Bush","icon":"bush01","price":0,"ps":1,"packId":"nature"}])");
  EXPECT_TRUE(bm()->_isDirty);
}

TEST_F(BuilderSavingTest, TheRideValueCountsBuiltPiecesAndEveryPropAndTheVersionTheNewestTemplate) {
  EXPECT_EQ(bm()->CalcRideValue(), 0);
  EXPECT_EQ(bm()->CalcMinContentVersion(), 0);
  // A preview is not built: it adds nothing, and once deleted it is empty until the frame ends.
  ASSERT_TRUE(bm()->AddTemplateById("straight"));
  EXPECT_EQ(bm()->CalcRideValue(), 0);
  bm()->BuildCurrentInstance(true);
  bm()->DeleteCurrentInstance();
  EXPECT_EQ(bm()->CalcRideValue(), 0);
  // The frame has to end so that the deleted piece is gone before the loop below adds up the
  // children of the track root.
  h_.Step();
  BuildCircuit(true);
  int pieces = 0;
  for (int i = 0; i < bm()->GetTrackCount(); ++i)
    pieces += bm()->GetTrackInstancesRoot()->GetChild(i)->GetComponent<TRX::TrackTemplateInstance>()->GetPrice();
  ASSERT_GT(pieces, 0);
  ASSERT_TRUE(bm()->AddPropById("bush01"));  // paid, price 0
  ASSERT_TRUE(bm()->AddPropById("tree01"));
  bm()->GetPropConfigs()[1]->ps = 1;  // paid props count as well
  // The pieces, the bush at 0 and the tree at 500 make up the sum, whether paid or not.
  EXPECT_EQ(bm()->CalcRideValue(), pieces + 500);

  // The circuit contains straight pieces, so raising that template from 0 to 3 raises the version
  // needed by the whole ride.
  bm()->GetTrackTemplate("straight")->contentVersion = 3;
  EXPECT_EQ(bm()->CalcMinContentVersion(), 3);
  // Put back so that the change does not outlive the test if the template object does.
  bm()->GetTrackTemplate("straight")->contentVersion = 0;
}

TEST_F(BuilderSavingTest, TheRideNameDefaultsAndTheTestersNameTagsTheUser) {
  struct Case {
    const char* given;
    const char* stored;
    bool tester;
  };
  // An empty name falls back to the default, and among these names only the exact "FbTestUser"
  // tags the user.
  const Case cases[] = {
      {"", "My Roller Coaster", false},
      {"Loop de Loop", "Loop de Loop", false},
      {"FbTestUser", "FbTestUser", true},
      {"fbtestuser2", "fbtestuser2", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    // Records and the dirty flag are reset in each round, so an earlier case cannot satisfy the
    // checks of a later one.
    services::LocalAnalyticsPlatform::Current().ClearRecords();
    bm()->_isDirty = false;
    bm()->SetRideName(c.given);
    EXPECT_EQ(bm()->GetRideName(), c.stored);
    EXPECT_TRUE(bm()->_isDirty);
    // The tester's name yields one record under each of the two spellings.
    EXPECT_EQ(Records("SpecialGroup").size(), c.tester ? 1u : 0u);
    EXPECT_EQ(Records("specialgroup").size(), c.tester ? 1u : 0u);
  }
}

TEST_F(BuilderSavingTest, RepliesAfterTheBuilderSceneHasGoneAreDropped) {
  BuildCircuit();
  // Each round leaves the scene during one kind of save, first a draft and then a publish.
  for (bool publish : {false, true}) {
    SCOPED_TRACE(publish);
    Completion outcome;
    if (publish)
      bm()->BuildRide(true, outcome.ok(), outcome.failed());
    else
      bm()->SaveDraft(true, outcome.ok(), outcome.failed());
    // The request must still be running here, or the scene change would come too late to test a
    // dropped reply.
    ASSERT_FALSE(outcome.done());
    ASSERT_TRUE(h_.LoadSceneJson(R"({"objects": []})", "menu", 2));
    h_.Step();
    // The empty reference proves that the manager has gone before the reply is allowed to arrive.
    ASSERT_FALSE(bm_);
    // Gives the late reply time to come in; neither callback may run and no outcome flag may be
    // set.
    Settle();
    EXPECT_FALSE(outcome.done());
    EXPECT_FALSE(Output().wasChanged);
    OpenBuilder();
    BuildCircuit();
  }
}

}  // namespace
}  // namespace kivra::test
