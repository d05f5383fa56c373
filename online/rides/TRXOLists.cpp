// The rides service's ride lists and leaderboards, the ride icon and the bad-word filter.

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ResourceCache.h"
#include "engine/resources/Sprite.h"
#include "engine/util/AsciiText.h"
#include "online/cloud/CloudJson.h"
#include "online/cloud/ztCloud.h"
#include "online/rides/CloudFailure.h"
#include "online/rides/FeaturedChannels.h"
#include "online/rides/TRXO.h"
#include "online/rides/TRXOErrors.h"
#include "online/rides/TRXOReplies.h"
#include "online/rides/TRXOState.h"
#include "online/wordfilter/BadWordManager.h"

namespace TRX::Online {

using engine::AsciiText;
using ZT::Cloud::API::CloudJson;
using ZT::Cloud::API::CloudLeaderboardItem;
using ZT::Cloud::API::CloudResultLeaderboard;
using ZT::Cloud::API::CloudResultList;
using ZT::Cloud::API::ztCloud;

namespace {

// Says which listing field receives a board entry's score; None fills in the rank alone.
enum class ScoreField { None, Score, Value, Views };

// Keeps the low 32 bits of the score instead of clamping it: 4294967301, which is 2^32 + 5,
// becomes 5. Going through unsigned types makes the cut well defined.
int32_t Narrow(int64_t score) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(score))); }

// One family: a ride board, read from its top, each entry's score going to one listing field.
void RideBoard(const char* board, ScoreField field, Answer<TRXO_RIDE_LIST> succeeded, Failed failed) {
  // `board` is captured as a bare pointer and used when the sign-in answers, so it must outlive
  // the call. The callers pass string literals, which do.
  TRXO::SignIn(
      [board, field, succeeded, failed] {
        ztCloud::GetLeaderboardList(
            board, 0, 100,
            [field, succeeded](const CloudResultLeaderboard& result) {
              TRXO_RIDE_LIST list;
              for (const CloudLeaderboardItem& entry : result.leaderboard) {
                auto ref = std::make_shared<TRXO_RIDE_REF>();
                // One unreadable entry is left out and the rest of the board is still shown.
                if (!TRXOReplies::ReadShared(*ref, entry.data, "A ride board entry")) continue;
                // An entry names a ride; its record and counters are read from the ride itself.
                ref->data.reset();
                ref->stats.reset();
                // A new listing record replaces any that came with the entry's data, so the rank
                // and the score can only be those of the board.
                ref->listingData = std::make_shared<TRXO_LISTING_DATA>();
                ref->listingData->rank = entry.rank;
                const int32_t score = Narrow(entry.score);
                if (field == ScoreField::Score) ref->listingData->score = score;
                if (field == ScoreField::Value) ref->listingData->value = score;
                if (field == ScoreField::Views) ref->listingData->views = score;
                list.rides.push_back(std::move(ref));
              }
              // Filtering comes last, when the list is complete, and before the caller sees any
              // name.
              TRXO::BadWordFilter(list);
              if (succeeded) succeeded(list);
            },
            AsCloudFailure(failed));
      },
      failed);
}

// The reference of a ride record, sharing the record.
std::shared_ptr<TRXO_RIDE_REF> RefOf(const RideData& ride) {
  // `ride` must not be null; RidesOf keeps null records out. Because the record is shared, a
  // change made through the reference's `data` is seen by everyone else who holds the same ride.
  auto ref = std::make_shared<TRXO_RIDE_REF>();
  ref->name = ride->name;
  ref->rideDataId = ride->rideDataId;
  ref->contentTags = ride->contentTags;
  ref->data = ride;
  return ref;
}

// The entity type of the i-th entity of a list reply, lower-cased.
std::string TypeAt(const engine::Json* reply, size_t i) {
  // Lower-casing lets the callers compare with one spelling, such as "trxride", whatever case the
  // reply uses.
  return AsciiText::ToLower(CloudJson::Text(CloudJson::Member(TRXOReplies::EntityAt(reply, i), "entityType")));
}

// The ride records of a list reply, each paired with its entity (of the given type, or any).
std::vector<RideData> RidesOf(const CloudResultList& result, const std::optional<engine::Json>& reply, bool onlyRides) {
  // The typed results and the raw JSON describe the same entities in the same order, so index i is
  // used for both. Items that give no ride are skipped, which means a position in the returned
  // vector no longer matches one in the reply.
  std::vector<RideData> rides;
  if (!result.resultList) return rides;
  const engine::Json* doc = reply ? &*reply : nullptr;
  for (size_t i = 0; i < result.resultList->size(); ++i) {
    // Needed where a reply mixes entity types, as in GetRidesUserOwnedWithStats. OwnedRides asks
    // for a single type and passes false.
    if (onlyRides && TypeAt(doc, i) != "trxride") continue;
    RideData ride = TRXOReplies::RideFromEntity((*result.resultList)[i], TRXOReplies::EntityAt(doc, i));
    if (ride) rides.push_back(std::move(ride));
  }
  return rides;
}

// Shared by GetRidesUserOwned, which passes an empty owner, and GetRidesByPark, which passes the
// park's id. It hands over bare records so that each can apply its own selection before making
// references. `succeeded` is called unchecked.
void OwnedRides(const std::string& owner, std::function<void(std::vector<RideData>)> succeeded, Failed failed) {
  TRXO::SignIn(
      [owner, succeeded, failed] {
        ztCloud::GetGlobalDataListByOwnerType(
            owner, TRXO::kRideEntityType, 100,
            [succeeded](const CloudResultList& result) {
              succeeded(RidesOf(result, CloudJson::Parse(result.jsonData.value_or("")), false));
            },
            AsCloudFailure(failed));
      },
      failed);
}

}  // namespace

// ---- Leaderboard lists ----

void TRXO::GetRidesTop(Answer<TRXO_RIDE_LIST> succeeded, Failed failed) {
  // The four boards differ only in their name and in the field that takes the score.
  RideBoard("trxTopRides", ScoreField::Score, std::move(succeeded), std::move(failed));
}
void TRXO::GetRidesNew(Answer<TRXO_RIDE_LIST> succeeded, Failed failed) {
  // This board's score is not copied to any listing field, so its entries carry a rank only.
  RideBoard("trxRidesNew", ScoreField::None, std::move(succeeded), std::move(failed));
}
void TRXO::GetRidesMostValuable(Answer<TRXO_RIDE_LIST> succeeded, Failed failed) {
  RideBoard("trxRidesValue", ScoreField::Value, std::move(succeeded), std::move(failed));
}
void TRXO::GetRidesMostViewed(Answer<TRXO_RIDE_LIST> succeeded, Failed failed) {
  RideBoard("trxMostViewed", ScoreField::Views, std::move(succeeded), std::move(failed));
}

// ---- Entity lists ----

void TRXO::GetRidesUserOwned(bool resolveCached, Answer<TRXO_RIDE_LIST> succeeded, Failed failed) {
  OwnedRides(
      "",
      [resolveCached, succeeded](std::vector<RideData> rides) {
        TRXO_RIDE_LIST list;
        for (const RideData& ride : rides) list.rides.push_back(RefOf(ride));
        // Runs before the answer, because it works on the list in place and the caller must
        // receive the finished result.
        if (resolveCached) ResolveAddLocalDraft(list);
        if (succeeded) succeeded(list);
      },
      failed);
}

void TRXO::GetRidesByPark(const std::string& parkId, Answer<TRXO_RIDE_LIST> succeeded, Failed failed) {
  OwnedRides(
      parkId,
      [succeeded](std::vector<RideData> rides) {
        // A ride must pass every test below. Empty `jsonData` marks a ride without published
        // content, and the name "tutorial" is shut out in any mix of case.
        TRXO_RIDE_LIST list;
        // A park shows its published rides that may be listed: never another user's draft.
        for (const RideData& ride : rides)
          if (!ride->jsonData.empty() && ride->allowListing && ride->listed &&
              AsciiText::ToLower(ride->name) != "tutorial")
            list.rides.push_back(RefOf(ride));
        if (succeeded) succeeded(list);
      },
      failed);
}

// Gets rides and counters with a single request and joins them by ride id. The rides are collected
// in a first pass, so a counters entity that stands before its ride in the reply still finds it.
void TRXO::GetRidesUserOwnedWithStats(Answer<TRXO_RIDE_LIST> succeeded, Failed failed) {
  SignIn(
      [succeeded, failed] {
        ztCloud::GetGlobalDataListByOwner(
            "", 200,
            [succeeded](const CloudResultList& result) {
              const auto reply = CloudJson::Parse(result.jsonData.value_or(""));
              TRXO_RIDE_LIST list;
              for (const RideData& ride : RidesOf(result, reply, true)) list.rides.push_back(RefOf(ride));
              // Points into `reply`, which has to stay alive for the whole loop.
              const engine::Json* doc = reply ? &*reply : nullptr;
              const size_t count = result.resultList ? result.resultList->size() : 0;
              for (size_t i = 0; i < count; ++i) {
                if (TypeAt(doc, i) != "trxrtstats") continue;
                const std::string rideId =
                    CloudJson::Text(CloudJson::Member(TRXOReplies::EntityAt(doc, i), "entityIndexedId"));
                // `r` needs no null check here, as RefOf always returns an object.
                auto ref = std::find_if(list.rides.begin(), list.rides.end(),
                                        [&](const auto& r) { return r->rideDataId == rideId; });
                // Counters whose ride is not in the list are ignored.
                if (ref == list.rides.end()) continue;
                auto stats = std::make_shared<TRXO_REALTIME_STATS>();
                // Unreadable counters leave the ride in the list with its `stats` untouched, so
                // readers must be ready for a ride without counters.
                if (!TRXOReplies::ReadShared(*stats, (*result.resultList)[i], "A ride's live counters")) continue;
                (*ref)->stats = std::move(stats);
              }
              if (succeeded) succeeded(list);
            },
            AsCloudFailure(failed));
      },
      failed);
}

// ---- Local lists and lookups ----

void TRXO::GetRidesFeatured(Answer<TRXO_RIDE_LIST> succeeded, Failed) {
  // Built from the local channel table with no sign-in or request, so the answer comes before this
  // call returns and the failure callback is never used.
  TRXO_RIDE_LIST list;
  for (const FeaturedChannel& channel : FeaturedChannels::Get()) {
    if (!channel.isTRX) continue;
    auto ref = std::make_shared<TRXO_RIDE_REF>();
    ref->name = channel.title;
    ref->rideDataId = channel.trx;
    // The icon goes in as the first tag because RideIcon takes the first tag as the sprite's name.
    ref->contentTags.push_back(channel.icon);
    list.rides.push_back(std::move(ref));
  }
  if (succeeded) succeeded(list);
}

namespace {

void RideIcon(const std::vector<std::string>& tags, const Answer<engine::Sprite*>& succeeded, const Failed& failed) {
  // The first tag names the sprite: tags "wood" and "fast" load "channels/wood", and a ride
  // without tags loads "channels/rollercoaster1".
  const std::string name = "channels/" + (tags.empty() ? std::string("rollercoaster1") : tags.front());
  engine::Sprite* sprite = engine::Resources::Load<engine::Sprite>(name);
  // A sprite handed to `succeeded` is never null; one that cannot be loaded is reported as code
  // 1000000. Either callback may be empty.
  if (sprite != nullptr) {
    if (succeeded) succeeded(sprite);
  } else if (failed) {
    failed(TRXO_ERROR(TRXOErrors::kGeneral, TRXOErrors::kIconNotFoundText));
  }
}

}  // namespace

// Both overloads use nothing but the tags and answer before they return, so the ride need not
// outlive the call.
void TRXO::GetRideIcon(const TRXO_RIDE_REF& ride, Answer<engine::Sprite*> succeeded, Failed failed) {
  RideIcon(ride.contentTags, succeeded, failed);
}

void TRXO::GetRideIcon(const TRXO_RIDE_DATA& ride, Answer<engine::Sprite*> succeeded, Failed failed) {
  RideIcon(ride.contentTags, succeeded, failed);
}

// Compares ids only and passes over null entries. AddUserFavsChanged relies on it to keep a ride
// from being listed twice.
bool TRXO::IsRideInList(const TRXO_RIDE_LIST& list, const std::string& rideId) {
  return std::any_of(list.rides.begin(), list.rides.end(), [&](const auto& r) { return r && r->rideDataId == rideId; });
}

// ---- The bad-word filter ----

std::string TRXO::BadWordFilter(const std::string& text) {
  // The manager is looked up on first use and then kept. While none is found, the text comes back
  // unchanged and the next call looks again, so names read early can go unfiltered.
  TRXOState& s = State();
  if (!s._badWordManager) s._badWordManager = engine::Ref<BadWordManager>(engine::FindObjectOfType<BadWordManager>());
  if (!s._badWordManager) return text;
  return s._badWordManager->ReplaceAll(text);
}

void TRXO::BadWordFilter(TRXO_RIDE_LIST& list) {
  for (auto& ref : list.rides) {
    if (!ref) continue;
    ref->name = BadWordFilter(ref->name);
    // The reference and its record must show the same name, so the record takes over the filtered
    // one. The record may be shared, and its other holders then see the new name too.
    if (ref->data) ref->data->name = ref->name;
  }
}

// Changes the park in place and touches only its name.
void TRXO::BadWordFilter(TRXO_PARK& park) { park.parkName = BadWordFilter(park.parkName); }

// Null entries are skipped and stay in the list.
void TRXO::BadWordFilter(TRXO_PARK_LIST& list) {
  for (auto& park : list.parks)
    if (park) BadWordFilter(*park);
}

}  // namespace TRX::Online
