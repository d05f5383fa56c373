// Global entities and user singletons.

#include <gtest/gtest.h>

#include "ServiceFixture.h"
#include "services/backend/ReasonCodes.h"

namespace kivra::test {
namespace {

namespace codes = services::backend::ReasonCodes;
using engine::Json;

// Drives global entities and per-profile singletons through the service's named operations, the
// way signed-in sessions call them. Each test signs in one or more devices, creates records, and
// feeds the returned ids into later calls. Ok yields the data of a call that must succeed, while
// Refused yields the reason code of one that must fail. Versions tie the steps together: a write
// raises the stored number, and a later write that names an old one is turned away.
class EntityTest : public ServiceFixture {
 protected:
  // Null acl and zero timeToLive are fixed here, so tests vary only the type and the data. Only
  // the id comes back; a test that needs the version or owner reads the entity again.
  std::string Create(const SignedIn& who, const std::string& type, const Json& data) {
    return Ok("createEntity", {{"entityType", type}, {"timeToLive", 0}, {"acl", nullptr}, {"data", data}},
              who.sessionId)["entityId"]
        .get<std::string>();
  }
  // Keeps the reply's order, so comparing the result checks sorting as well as membership. Each
  // listed entity needs a string "name" in its data, or get throws and the test fails.
  std::vector<std::string> Names(const Json& list) {
    std::vector<std::string> names;
    for (const auto& e : list["entityList"]) names.push_back(e["data"]["name"].get<std::string>());
    return names;
  }
};

TEST_F(EntityTest, CreateReadUpdateDeleteWithVersionsAndTimes) {
  SignedIn me = SignInAnonymous("device-1");
  const Json ride = Json::parse(R"({"rideDataId":"","name":"Loop","owner":"someone-else"})");
  auto created = Ok("createEntity", {{"entityType", "trxRide"}, {"data", ride}}, me.sessionId);
  const std::string id = created["entityId"];
  EXPECT_EQ(created["version"], 1);
  EXPECT_EQ(created["ownerId"], me.profileId);     // the service's record, not the data's "owner"
  EXPECT_EQ(created["data"].dump(), ride.dump());  // member order kept

  // Moving the clock between the two writes lets the later checks tell createdAt (still kStart)
  // from updatedAt (kStart + 5000). Without the step both would be equal.
  now_ += 5000;
  // Version -1 matches whatever is stored: the entity is at 1 here and the write takes it to 2.
  auto updated = Ok("updateEntity", {{"entityId", id}, {"data", {{"name", "Loop 2"}}}, {"version", -1}}, me.sessionId);
  EXPECT_EQ(updated["version"], 2);
  auto read = Ok("readEntity", {{"entityId", id}}, me.sessionId);
  EXPECT_EQ(read["data"]["name"], "Loop 2");
  EXPECT_EQ(read["createdAt"], kStart);
  EXPECT_EQ(read["updatedAt"], kStart + 5000);
  EXPECT_EQ(read["entityType"], "trxRide");

  // The stored version is 2 by now, so naming 1 is a stale write and must be refused.
  EXPECT_EQ(Refused("updateEntity", {{"entityId", id}, {"data", Json::object()}, {"version", 1}}, me.sessionId),
            codes::kVersionMismatch);
  // Call is used instead of Ok because the exact body matters: data must be present as null, not
  // left out.
  auto deleted = Call("deleteEntity", {{"entityId", id}, {"version", -1}}, me.sessionId);
  EXPECT_EQ(deleted.body, "{\"data\":null,\"status\":200}");
  // The id is dead for reading and for deleting alike, so a repeated delete is an error rather
  // than a silent success.
  EXPECT_EQ(Refused("readEntity", {{"entityId", id}}, me.sessionId), codes::kEntityNotFound);
  EXPECT_EQ(Refused("deleteEntity", {{"entityId", id}}, me.sessionId), codes::kEntityNotFound);
}

TEST_F(EntityTest, OthersMayReadButNeverUpdateOrDelete) {
  SignedIn owner = SignInAnonymous("device-1");
  SignedIn other = SignInAnonymous("device-2");
  const std::string id = Create(owner, "trxRide", {{"name", "Mine"}});
  EXPECT_EQ(Ok("readEntity", {{"entityId", id}}, other.sessionId)["data"]["name"], "Mine");
  // Claiming ownership in the data changes nothing.
  EXPECT_EQ(Refused("updateEntity", {{"entityId", id}, {"data", {{"owner", other.profileId}}}}, other.sessionId),
            codes::kNotOwner);
  EXPECT_EQ(Refused("deleteEntity", {{"entityId", id}}, other.sessionId), codes::kNotOwner);
  // Version 1 shows that neither refused call touched the record: an update would have made it 2,
  // and a delete would have made this read fail.
  EXPECT_EQ(Ok("readEntity", {{"entityId", id}}, owner.sessionId)["version"], 1);
}

TEST_F(EntityTest, ListsFilterByEqualityOnTheFixedFieldsOnly) {
  SignedIn ann = SignInAnonymous("device-1");
  SignedIn bob = SignInAnonymous("device-2");
  // Owners and types are mixed so that each filter has something to drop: filtering by ann leaves
  // out b1, and adding the type trxRide leaves out a2 too.
  Create(ann, "trxRide", {{"name", "a1"}});
  Create(bob, "trxRide", {{"name", "b1"}});
  Create(ann, "trxNote", {{"name", "a2"}});
  Create(ann, "trxRide", {{"name", "a3"}});

  auto byOwner =
      Ok("getEntityList", {{"where", {{"ownerId", ann.profileId}}}, {"orderBy", Json::object()}, {"maxReturn", 10}},
         bob.sessionId);
  // Bob asks and gets ann's entities, so the filter follows the "where" value and not the caller.
  // An empty orderBy gives them in the order they were created.
  EXPECT_EQ(Names(byOwner), (std::vector<std::string>{"a1", "a2", "a3"}));
  EXPECT_EQ(byOwner["entityListCount"], 3);
  auto byOwnerType =
      Ok("getEntityList", {{"where", {{"ownerId", ann.profileId}, {"entityType", "trxRide"}}}, {"maxReturn", 10}},
         ann.sessionId);
  EXPECT_EQ(Names(byOwnerType), (std::vector<std::string>{"a1", "a3"}));
  auto limited = Ok("getEntityList", {{"where", {{"ownerId", ann.profileId}}}, {"maxReturn", 2}}, ann.sessionId);
  // The limit cuts after ordering: of a1, a2 and a3, the first two remain.
  EXPECT_EQ(Names(limited), (std::vector<std::string>{"a1", "a2"}));
  auto newest =
      Ok("getEntityList", {{"where", {{"ownerId", ann.profileId}}}, {"orderBy", {{"createdAt", -1}}}, {"maxReturn", 1}},
         ann.sessionId);
  // The clock is not moved in this test, so ann's three entities share one createdAt and the
  // descending sort has no clear winner. Only the count is checked for that reason.
  EXPECT_EQ(Names(newest).size(), 1u);
  // A value that looks like a query is only a value.
  auto injected = Ok("getEntityList", {{"where", {{"ownerId", "x\" OR 1=1 --"}}}, {"maxReturn", 10}}, ann.sessionId);
  EXPECT_EQ(injected["entityListCount"], 0);
}

TEST_F(EntityTest, ListByIndexedIdFindsEntitiesMadeWithThatIndex) {
  SignedIn me = SignInAnonymous("device-1");
  // Both entities share owner and type and differ only in the index, so nothing else could
  // separate them in the lookup.
  Ok("createEntity", {{"entityType", "trxRTStats"}, {"entityIndexedId", "ride-1"}, {"data", {{"name", "s1"}}}},
     me.sessionId);
  Ok("createEntity", {{"entityType", "trxRTStats"}, {"entityIndexedId", "ride-2"}, {"data", {{"name", "s2"}}}},
     me.sessionId);
  auto list = Ok("getEntityListByIndexedId", {{"entityIndexedId", "ride-2"}, {"maxReturn", 10}}, me.sessionId);
  EXPECT_EQ(Names(list), std::vector<std::string>{"s2"});
  EXPECT_EQ(list["entityList"][0]["entityIndexedId"], "ride-2");
}

TEST_F(EntityTest, SingletonsAreCreatedOnFirstWriteAndPrivateToTheirProfile) {
  SignedIn ann = SignInAnonymous("device-1");
  SignedIn bob = SignInAnonymous("device-2");
  // A singleton that was not written yet is a successful reply with null data, not a refusal.
  EXPECT_TRUE(Ok("getSingleton", {{"entityType", "trxFavs"}}, ann.sessionId).is_null());
  auto first = Ok("updateSingleton",
                  {{"entityType", "trxFavs"}, {"data", {{"rides", Json::array()}}}, {"acl", nullptr}, {"version", -1}},
                  ann.sessionId);
  // Version -1 is also accepted when nothing is stored; the write then creates the record at
  // version 1.
  EXPECT_EQ(first["version"], 1);
  auto second = Ok("updateSingleton", {{"entityType", "trxFavs"}, {"data", {{"rides", {1}}}}}, ann.sessionId);
  EXPECT_EQ(second["version"], 2);
  // The same entityId with a higher version means the second write replaced the data in place
  // instead of adding a second singleton.
  EXPECT_EQ(second["entityId"], first["entityId"]);
  EXPECT_EQ(
      Refused("updateSingleton", {{"entityType", "trxFavs"}, {"data", Json::object()}, {"version", 1}}, ann.sessionId),
      codes::kVersionMismatch);
  auto mine = Ok("getSingleton", {{"entityType", "trxFavs"}}, ann.sessionId);
  // The refused write carried an empty object, so finding [1] here shows that the stale call
  // changed nothing.
  EXPECT_EQ(mine["data"].dump(), R"({"rides":[1]})");
  EXPECT_EQ(mine["version"], 2);
  EXPECT_TRUE(Ok("getSingleton", {{"entityType", "trxFavs"}}, bob.sessionId).is_null());
}

}  // namespace
}  // namespace kivra::test
