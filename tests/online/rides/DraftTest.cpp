// Saving drafts: the conflict rule, the device's draft cache and its merge into the own rides.

#include <gtest/gtest.h>

#include <regex>

#include "RidesFixture.h"
#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "online/cloud/ztCloud.h"
#include "online/rides/RideDraftCache.h"
#include "online/rides/TRXOErrors.h"

namespace kivra::test {
namespace {

using TRX::Online::RESOLVE_DATA_VERSION;
using TRX::Online::RideData;
using TRX::Online::RideDraftCache;
using TRX::Online::TRXO;
using TRX::Online::TRXO_RIDE_DATA;
using TRX::Online::TRXO_RIDE_LIST;
using TRX::Online::TRXO_RIDE_REF;
using TRX::Online::TRXOErrors;

// Rides are shared pointers that a save changes in place, so the tests read the new id, version
// and timestamps from the ride they passed in. h_ drives the engine's time, device clock and log.
class DraftTest : public RidesFixture {
 protected:
  // The ride has no id yet. It gets a temporary one when it is first kept on the device, or a
  // backend id when it is first saved online.
  static RideData NewRide(const std::string& name) {
    auto ride = std::make_shared<TRXO_RIDE_DATA>();
    ride->name = name;
    ride->contentTags = {"_stock"};
    return ride;
  }
  Outcome<RideData> SaveDraft(const RideData& ride, const std::string& json) {
    return Await([&](auto ok, auto failed) { TRXO::SaveRideDraft(ride, json, ok, failed); });
  }
  Outcome<RideData> Load(const std::string& id) {
    return Await([&](auto ok, auto failed) { TRXO::GetRideData(id, ok, failed); });
  }
  // A ride saved online with a first draft.
  RideData CreatedRide(const std::string& name) {
    // These checks use EXPECT because the ASSERT macros return without a value, which doesn't
    // compile in a function that returns a ride.
    auto ride = NewRide(name);
    auto saved = SaveDraft(ride, R"({"v":1})");
    EXPECT_TRUE(saved.value.has_value());
    EXPECT_FALSE(ride->rideDataId.empty());
    return ride;
  }
  // Direct access to the store beneath the draft cache, for checking that keys are really gone and
  // for planting broken text. Each draft lies under its ride's id, and the index under
  // "trxRideCacheList".
  engine::KeyValueStore& Sealed() { return engine::Engine::Current().sealedPrefs(); }
  std::vector<std::string> IndexIds() {
    std::vector<std::string> ids;
    const auto index = TRXO::GetCachedDraftList();
    for (const auto& entry : index->rides) ids.push_back(entry->rideDataId);
    return ids;
  }
  // Builds an entry the way the own rides list holds it, with the loaded ride attached. The merge
  // needs that ride to compare the server's copy with the draft.
  static std::shared_ptr<TRXO_RIDE_REF> Entry(const RideData& data) {
    auto entry = std::make_shared<TRXO_RIDE_REF>();
    entry->rideDataId = data->rideDataId;
    entry->name = data->name;
    entry->data = data;
    return entry;
  }
};

TEST_F(DraftTest, ANewDraftSavedOfflineIsKeptOnTheDeviceAndReportedAsSaved) {
  SetOffline(true);
  auto ride = NewRide("Offline Loop");
  auto saved = SaveDraft(ride, R"({"pieces":[1]})");
  ASSERT_TRUE(saved.value.has_value());
  EXPECT_FALSE(saved.error.has_value());
  EXPECT_EQ(saved.value->get(), ride.get());
  // The pattern is a version 4 GUID after "temp_": the third group starts with 4 and the fourth
  // with 8, 9, a or b.
  EXPECT_TRUE(std::regex_match(ride->rideDataId,
                               std::regex("temp_[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
      << ride->rideDataId;
  EXPECT_TRUE(TRXO::IsDraftRideCached(ride->rideDataId));
  const auto cached = TRXO::ReadLocalDraftRideData(ride->rideDataId);
  EXPECT_EQ(cached->jsonDataDraft, R"({"pieces":[1]})");
  EXPECT_EQ(cached->name, "Offline Loop");
  const auto index = TRXO::GetCachedDraftList();
  ASSERT_EQ(index->rides.size(), 1u);
  // The index entry carries only what a list shows; its data is null because the ride itself is
  // stored under its own key.
  EXPECT_EQ(index->rides[0]->ExportJson(),
            R"({"name":"Offline Loop","rideDataId":")" + ride->rideDataId +
                R"(","contentTags":["_stock"],"listingData":{"rank":0,"views":0,"favs":0,"score":0,"value":0},)"
                R"("data":null,"stats":null})");

  // Saved again once online: created on the backend, and the device's copy is gone.
  SetOffline(false);
  // The online save replaces the id on the ride, so the temporary one is copied first to check
  // that its key and index entry are removed.
  const std::string temp = ride->rideDataId;
  auto online = SaveDraft(ride, R"({"pieces":[1,2]})");
  ASSERT_TRUE(online.value.has_value());
  EXPECT_FALSE(TRXO::IsTemporaryId(ride->rideDataId));
  EXPECT_EQ(ride->savedVersion, 1);
  EXPECT_FALSE(TRXO::IsDraftRideCached(temp));
  EXPECT_FALSE(Sealed().HasKey(temp));
  EXPECT_TRUE(IndexIds().empty());
  EXPECT_EQ(StoredRide(ride->rideDataId).jsonDataDraft, R"({"pieces":[1,2]})");
}

TEST_F(DraftTest, BackendFailuresAndALostConnectionAlsoFallBackToTheDevice) {
  auto ride = CreatedRide("Loop");
  // Only one update fails. The caller still gets a value, not an error, since the draft is safe on
  // the device, so a success doesn't prove that the backend has it.
  Backend().FailOperation("updateEntity", 90601, "store down", 1);
  auto failed = SaveDraft(ride, R"({"v":2})");
  ASSERT_TRUE(failed.value.has_value());
  EXPECT_TRUE(TRXO::IsDraftRideCached(ride->rideDataId));

  SetOffline(true);  // the session is still live: the gate refuses at once
  auto offline = SaveDraft(ride, R"({"v":3})");
  ASSERT_TRUE(offline.value.has_value());
  // The second fallback replaces the first under the same id: the cache holds version 3, and the
  // index still has a single entry.
  EXPECT_EQ(TRXO::ReadLocalDraftRideData(ride->rideDataId)->jsonDataDraft, R"({"v":3})");
  EXPECT_EQ(IndexIds(), std::vector<std::string>{ride->rideDataId});
}

TEST_F(DraftTest, ACreatedRideWithoutACachedCopyIsSavedWithoutReadingTheServerCopy) {
  auto ride = CreatedRide("Loop");
  Requests().Clear();
  ASSERT_TRUE(SaveDraft(ride, R"({"v":2})").value.has_value());
  // Without a cached copy there is no earlier offline draft to reconcile, so the save costs a
  // single request. Reading the server's copy first would add one to every ordinary save.
  EXPECT_EQ(Requests().Operations(), std::vector<std::string>{"updateEntity"});
}

TEST_F(DraftTest, ANewerServerCopyIsNotOverwrittenAndTheDeviceCopyStays) {
  auto ride = CreatedRide("Loop");
  const int64_t firstDraft = ride->draftTimestamp;
  SetOffline(true);
  h_.StepSeconds(20);
  ASSERT_TRUE(SaveDraft(ride, R"({"v":"offline"})").value.has_value());
  SetOffline(false);

  // Another device saved a draft in between: later than this device's first save, earlier
  // than its offline one.
  TRXO_RIDE_DATA theirs = StoredRide(ride->rideDataId);
  theirs.jsonDataDraft = R"({"v":"other device"})";
  // With the first save at 0 s, the other device's draft is at 5 s and this device's offline draft
  // at about 20 s. Comparing only the latest timestamps would let the offline draft win and wipe
  // out the other one; the server's copy must count as newer because it changed after the copy
  // this draft was made from.
  theirs.draftTimestamp = firstDraft + 5000;
  OverwriteEntity(ride->rideDataId, theirs.ExportJson());
  const int64_t beforeSave = ride->draftTimestamp;

  Requests().Clear();
  // The refused save must leave everything as it was: no update is sent, the cached text is still
  // the offline one rather than "again", and the ride's timestamp goes back to its value before
  // the call.
  auto conflict = SaveDraft(ride, R"({"v":"again"})");
  ASSERT_TRUE(conflict.error.has_value());
  EXPECT_EQ(conflict.error->errorCode, TRXOErrors::kNewerCopyOnServer);
  EXPECT_EQ(conflict.error->error, "Can't overwrite newer copy on the server");
  EXPECT_EQ(Requests().Count("updateEntity"), 0);
  EXPECT_EQ(StoredRide(ride->rideDataId).jsonDataDraft, R"({"v":"other device"})");
  EXPECT_TRUE(TRXO::IsDraftRideCached(ride->rideDataId));
  EXPECT_EQ(TRXO::ReadLocalDraftRideData(ride->rideDataId)->jsonDataDraft, R"({"v":"offline"})");
  EXPECT_EQ(ride->draftTimestamp, beforeSave);
}

TEST_F(DraftTest, AnUnchangedServerCopyIsReplacedKeepingItsPaidOutCounters) {
  auto ride = CreatedRide("Loop");
  SetOffline(true);
  h_.StepSeconds(5);
  ASSERT_TRUE(SaveDraft(ride, R"({"v":"offline"})").value.has_value());
  SetOffline(false);
  // The earnings paid out meanwhile; the timestamps are unchanged.
  TRXO_RIDE_DATA server = StoredRide(ride->rideDataId);
  // The counters are changed only on the server, so the ride in memory still holds the old ones.
  // The save has to take over the server's values before writing; otherwise it would put the old
  // counters back.
  server.commitedViewsTotal = 40;
  server.commitedFavs = 4;
  server.commitedViewsFavs = 2;
  OverwriteEntity(ride->rideDataId, server.ExportJson());

  auto saved = SaveDraft(ride, R"({"v":"online"})");
  ASSERT_TRUE(saved.value.has_value());
  EXPECT_EQ(ride->commitedViewsTotal, 40);
  EXPECT_EQ(ride->commitedFavs, 4);
  EXPECT_EQ(ride->commitedViewsFavs, 2);
  const TRXO_RIDE_DATA stored = StoredRide(ride->rideDataId);
  EXPECT_EQ(stored.jsonDataDraft, R"({"v":"online"})");
  EXPECT_EQ(stored.commitedViewsTotal, 40);
  EXPECT_FALSE(TRXO::IsDraftRideCached(ride->rideDataId));
}

TEST_F(DraftTest, TheCachedCopyOpenedAgainIsJudgedByTheCopyItWasMadeFrom) {
  auto ride = CreatedRide("Loop");
  Relaunch();  // no session: the device's clock stamps the offline save
  // The clock is 30 days behind, so the offline draft gets a timestamp older than the server copy
  // it is based on. The check on the reopened draft confirms this before the save.
  h_.engine().SetDeviceClockOffset(-30LL * 24 * 3600 * 1000);
  SetOffline(true);
  ASSERT_TRUE(SaveDraft(ride, R"({"v":"offline"})").value.has_value());
  auto reopened = TRXO::ReadLocalDraftRideData(ride->rideDataId);
  EXPECT_LT(reopened->draftTimestamp, StoredRide(ride->rideDataId).draftTimestamp);

  SetOffline(false);
  // The reopened ride's own timestamp looks outdated, yet the save goes through, because the
  // server's copy is still the one the draft was made from.
  auto saved = SaveDraft(reopened, R"({"v":"online"})");
  ASSERT_TRUE(saved.value.has_value()) << saved.error->error;
  EXPECT_EQ(StoredRide(ride->rideDataId).jsonDataDraft, R"({"v":"online"})");
}

TEST_F(DraftTest, TheMergePutsDraftsFirstAndDropsDraftsOfRidesChangedOnTheServer) {
  auto a = CreatedRide("A");
  auto b = CreatedRide("B");
  auto c = CreatedRide("C");

  auto temp = NewRide("Device only");
  temp->jsonDataDraft = R"({"t":1})";
  // Caching gives a ride without an id a temporary one, which the checks on the merged list and
  // the index use below.
  TRXO::CacheLocalDraftRideData(temp);
  // Each draft starts from a freshly loaded ride, so it is tied to the server's state at that
  // moment. That is what lets the merge tell A, unchanged since, from C, changed afterwards.
  auto aDraft = *Load(a->rideDataId).value;
  aDraft->name = "A renamed";
  aDraft->jsonDataDraft = R"({"a":2})";
  TRXO::CacheLocalDraftRideData(aDraft);
  auto cDraft = *Load(c->rideDataId).value;
  cDraft->jsonDataDraft = R"({"c":2})";
  TRXO::CacheLocalDraftRideData(cDraft);
  // C is then saved from another device.
  TRXO_RIDE_DATA cServer = StoredRide(c->rideDataId);
  cServer.draftTimestamp += 60000;
  OverwriteEntity(c->rideDataId, cServer.ExportJson());

  TRXO_RIDE_LIST own;
  // The rides are loaded again so that the list holds C with its later timestamp, as a real
  // refresh would.
  for (const auto& ride : {a, b, c}) own.rides.push_back(Entry(*Load(ride->rideDataId).value));
  TRXO::ResolveAddLocalDraft(own);

  std::vector<std::string> names;
  for (const auto& entry : own.rides) names.push_back(entry->name);
  // The draft of A replaces its server entry instead of standing beside it, so there are four
  // entries and not five. The drafts come latest first, the reverse of the index order checked
  // below, followed by the rides without a draft. C appears as the server has it.
  EXPECT_EQ(names, (std::vector<std::string>{"A renamed", "Device only", "B", "C"}));
  EXPECT_EQ(own.rides[0]->data->jsonDataDraft, R"({"a":2})");
  EXPECT_EQ(own.rides[1]->rideDataId, temp->rideDataId);
  EXPECT_EQ(own.rides[1]->data->jsonDataDraft, R"({"t":1})");
  EXPECT_EQ(IndexIds(), (std::vector<std::string>{temp->rideDataId, a->rideDataId}));
  EXPECT_FALSE(TRXO::IsDraftRideCached(c->rideDataId));
}

TEST_F(DraftTest, TheMergeDoesNotTrustTheDevicesClock) {
  auto ride = CreatedRide("Loop");
  Relaunch();
  // The draft is stamped a year before the server's copy. A merge that compared the two timestamps
  // would throw it away, although the server's ride hasn't changed since the draft was made.
  h_.engine().SetDeviceClockOffset(-365LL * 24 * 3600 * 1000);
  SetOffline(true);
  ASSERT_TRUE(SaveDraft(ride, R"({"v":"offline"})").value.has_value());
  SetOffline(false);

  TRXO_RIDE_LIST own;
  own.rides.push_back(Entry(*Load(ride->rideDataId).value));
  TRXO::ResolveAddLocalDraft(own);
  ASSERT_EQ(own.rides.size(), 1u);
  EXPECT_EQ(own.rides[0]->data->jsonDataDraft, R"({"v":"offline"})");
  EXPECT_TRUE(TRXO::IsDraftRideCached(ride->rideDataId));
}

TEST_F(DraftTest, ACacheWriteRefreshesTheIndexEntrysNameAndTags) {
  auto ride = NewRide("Old Name");
  TRXO::CacheLocalDraftRideData(ride);
  ride->name = "New Name";
  ride->contentTags = {"forest"};
  // The ride kept the temporary id from the first call, so this write updates the same index entry
  // instead of adding a second. Neither write has draft text: that is logged, but the ride is
  // cached all the same.
  TRXO::CacheLocalDraftRideData(ride);
  const auto index = TRXO::GetCachedDraftList();
  ASSERT_EQ(index->rides.size(), 1u);
  EXPECT_EQ(index->rides[0]->name, "New Name");
  EXPECT_EQ(index->rides[0]->contentTags, std::vector<std::string>{"forest"});
  EXPECT_TRUE(h_.log().Contains("Saving draft with no json draft data"));
}

TEST_F(DraftTest, IdsThatCannotBeCacheKeysAreRefused) {
  auto first = NewRide("Kept");
  TRXO::CacheLocalDraftRideData(first);
  const std::string indexBefore = Sealed().GetString("trxRideCacheList");
  // The first id is the key of the index itself, so caching a ride under it would overwrite the
  // list of all drafts. The "temp_" id shows that the prefix alone isn't enough without a valid
  // GUID after it.
  for (const char* id :
       {"trxRideCacheList", "trxRideCacheBase", "temp_not-a-guid", "../escape", "with space", "a\"b"}) {
    auto odd = NewRide("Odd");
    odd->rideDataId = id;
    odd->jsonDataDraft = "{}";
    TRXO::CacheLocalDraftRideData(odd);
    EXPECT_FALSE(TRXO::IsDraftRideCached(id)) << id;
    // Reading a refused id gives a default ride with an empty name, not null.
    EXPECT_EQ(TRXO::ReadLocalDraftRideData(id)->name, "") << id;
  }
  EXPECT_EQ(Sealed().GetString("trxRideCacheList"), indexBefore);
  EXPECT_EQ(IndexIds(), std::vector<std::string>{first->rideDataId});

  // A draft that can be kept nowhere is not reported as saved.
  SetOffline(true);
  auto odd = NewRide("Odd");
  // Offline, the device would be the only place for this draft, and its id can't be a cache key.
  // The save must then report an error instead of the usual fallback success.
  odd->rideDataId = "trxRideCacheList";
  auto saved = SaveDraft(odd, "{}");
  ASSERT_TRUE(saved.error.has_value());
  EXPECT_EQ(Sealed().GetString("trxRideCacheList"), indexBefore);
}

TEST_F(DraftTest, UnreadableCacheTextReadsAsEmpty) {
  const std::string id = TRXO::NewTemporaryId();
  // The key is a valid one, so the read gets as far as parsing and fails there. The result is a
  // default ride, with allowListing true, the same as for an id that was never cached.
  Sealed().SetString(id, "{not json");
  auto ride = TRXO::ReadLocalDraftRideData(id);
  ASSERT_TRUE(ride);
  EXPECT_EQ(ride->name, "");
  EXPECT_TRUE(ride->allowListing);
  EXPECT_TRUE(TRXO::ReadLocalDraftRideData("unknown-id")->allowListing);

  // One bad index entry is skipped; the others stay listed.
  auto kept = NewRide("Kept");
  TRXO::CacheLocalDraftRideData(kept);
  // The first entry has a number where the name should be text. Reading entry by entry limits the
  // damage to that one, and the merge still finds the other ride under its own key.
  Sealed().SetString("trxRideCacheList",
                     R"({"rides":[{"name":7},{"rideDataId":")" + kept->rideDataId + R"(","name":"Kept"}]})");
  EXPECT_EQ(IndexIds(), std::vector<std::string>{kept->rideDataId});
  TRXO_RIDE_LIST own;
  TRXO::ResolveAddLocalDraft(own);
  ASSERT_EQ(own.rides.size(), 1u);
  EXPECT_EQ(own.rides[0]->data->name, "Kept");
  EXPECT_TRUE(h_.log().Contains("it is skipped"));

  // When the index text as a whole isn't JSON, there are no entries to save one by one, so the
  // list is empty and the failure is logged.
  Sealed().SetString("trxRideCacheList", "{broken");
  EXPECT_TRUE(TRXO::GetCachedDraftList()->rides.empty());
  EXPECT_TRUE(h_.log().Contains("does not read"));
}

TEST_F(DraftTest, AnIndexEntryWithoutItsRideIsDroppedByTheMerge) {
  auto ride = NewRide("Lost");
  TRXO::CacheLocalDraftRideData(ride);
  // Removing only the ride's key leaves the index pointing at nothing. The merge must not list an
  // empty ride for it, and it also removes the stale entry from the index.
  Sealed().DeleteKey(ride->rideDataId);
  TRXO_RIDE_LIST own;
  TRXO::ResolveAddLocalDraft(own);
  EXPECT_TRUE(own.rides.empty());
  EXPECT_TRUE(IndexIds().empty());
}

TEST_F(DraftTest, ClearingADraftRemovesItsKeyAndIndexEntry) {
  auto a = NewRide("A");
  auto b = NewRide("B");
  TRXO::CacheLocalDraftRideData(a);
  TRXO::CacheLocalDraftRideData(b);
  TRXO::ClearLocalDraftRideData(a->rideDataId);
  EXPECT_FALSE(Sealed().HasKey(a->rideDataId));
  EXPECT_EQ(IndexIds(), std::vector<std::string>{b->rideDataId});
  // An empty id is ignored and doesn't disturb the drafts that remain.
  TRXO::ClearLocalDraftRideData("");
  EXPECT_EQ(IndexIds(), std::vector<std::string>{b->rideDataId});
  // True reads each ride from its own key and attaches it; false returns the entries with a null
  // data pointer, so callers must not follow it.
  const auto withData = TRXO::GetCachedDraftRides(true);
  ASSERT_EQ(withData->rides.size(), 1u);
  ASSERT_TRUE(withData->rides[0]->data);
  EXPECT_EQ(withData->rides[0]->data->name, "B");
  EXPECT_FALSE(TRXO::GetCachedDraftRides(false)->rides[0]->data);
}

TEST_F(DraftTest, ResolvingChoosesTheServerCopyOnlyWhenItChangedSinceTheDraft) {
  auto ride = CreatedRide("Loop");
  auto resolve = [&](const std::string& id) {
    Outcome<RESOLVE_DATA_VERSION> outcome;
    // Only a success callback is passed, because being unable to reach the server is itself one of
    // the answers. The fallback value in the return is used only when no answer came, which the
    // check before it already reports.
    TRXO::ResolveDraftRideData(id, outcome.ok());
    EXPECT_TRUE(Wait(outcome));
    return outcome.value.value_or(RESOLVE_DATA_VERSION::UNAVAILABLE);
  };
  // A temporary id was never on the server, so the answer is LOCAL even though nothing is cached
  // under it.
  EXPECT_EQ(resolve(TRXO::NewTemporaryId()), RESOLVE_DATA_VERSION::LOCAL);
  EXPECT_EQ(resolve(ride->rideDataId), RESOLVE_DATA_VERSION::SERVER);  // nothing cached

  auto draft = *Load(ride->rideDataId).value;
  draft->jsonDataDraft = R"({"v":"device"})";
  TRXO::CacheLocalDraftRideData(draft);
  EXPECT_EQ(resolve(ride->rideDataId), RESOLVE_DATA_VERSION::LOCAL);
  auto opened = Await([&](auto ok, auto failed) { TRXO::GetRideDataResolved(ride->rideDataId, ok, failed); });
  ASSERT_TRUE(opened.value.has_value());
  EXPECT_EQ((*opened.value)->jsonDataDraft, R"({"v":"device"})");

  TRXO_RIDE_DATA server = StoredRide(ride->rideDataId);
  // One second is enough for the server's ride to count as changed since the draft, and the answer
  // turns from LOCAL to SERVER.
  server.draftTimestamp += 1000;
  OverwriteEntity(ride->rideDataId, server.ExportJson());
  EXPECT_EQ(resolve(ride->rideDataId), RESOLVE_DATA_VERSION::SERVER);

  SetOffline(true);
  EXPECT_EQ(resolve(ride->rideDataId), RESOLVE_DATA_VERSION::UNAVAILABLE);
  // The draft is still there although the server's copy was preferred a moment ago: resolving only
  // decides and deletes nothing. That leaves the device's copy to open when the server can't be
  // reached.
  auto offline = Await([&](auto ok, auto failed) { TRXO::GetRideDataResolved(ride->rideDataId, ok, failed); });
  ASSERT_TRUE(offline.value.has_value());
  EXPECT_EQ((*offline.value)->jsonDataDraft, R"({"v":"device"})");
}

TEST_F(DraftTest, ShareLinksAreNotSupported) {
  Outcome<std::string> link;
  // The error is expected right after the call, without stepping the engine, so the failure
  // callback runs before GetRideShareLink returns.
  TRXO::GetRideShareLink("any", link.ok(), link.failed());
  ASSERT_TRUE(link.error.has_value());
  EXPECT_FALSE(link.value.has_value());
  EXPECT_EQ(link.error->errorCode, -1);
  EXPECT_EQ(link.error->error, "not supported");
}

}  // namespace
}  // namespace kivra::test
