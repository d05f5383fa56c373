// The rides service's follow and park-name scripts, and the data rules that go with them:
// follow lists, live counters and drafts that clients cannot write or read for others.

#include <gtest/gtest.h>

#include "../ServiceFixture.h"
#include "services/backend/BackendStores.h"
#include "services/backend/ReasonCodes.h"
#include "services/backend/SafeJson.h"
#include "services/backend/scripts/RideScripts.h"

namespace kivra::test {
namespace {

namespace codes = services::backend::ReasonCodes;
using engine::Json;

// Registers the ride scripts, then signs in three players, each with a session and a park name of
// its own. The helpers send requests under a chosen player's session, so a test can set who asks
// against who is named in the parameters. Run and Follow expect success, Refuse hands back the
// reason code, and Singleton reads stored data back to show what a script left behind.
class SocialScriptsTest : public ServiceFixture {
 protected:
  void SetUp() override {
    services::backend::RideScripts::Register(service_);
    me_ = SignIn("device-me", "My Park");
    other_ = SignIn("device-other", "Other Park");
    third_ = SignIn("device-third", "Third Park");
  }

  SignedIn SignIn(const std::string& device, const std::string& name) {
    SignedIn who = SignInAnonymous(device);
    Ok("updateUserName", {{"playerName", name}}, who.sessionId);
    return who;
  }
  Json Run(const std::string& script, const Json& params, const SignedIn& who) {
    return Ok("runScript", {{"scriptName", script}, {"scriptData", params}}, who.sessionId)["response"];
  }
  int Refuse(const std::string& script, const Json& params, const SignedIn& who) {
    return Refused("runScript", {{"scriptName", script}, {"scriptData", params}}, who.sessionId);
  }
  // Gives a null Json when the player has no such singleton, which is how the tests show that a
  // refused call wrote nothing.
  Json Singleton(const SignedIn& who, const std::string& type) {
    return Ok("getSingleton", {{"entityType", type}}, who.sessionId);
  }
  // Runs under the follower's own session, because a call that names another player as follower is
  // refused with kNotCaller.
  Json Follow(const SignedIn& follower, const SignedIn& followee) {
    return Run("Follow", {{"follower", follower.profileId}, {"followee", followee.profileId}}, follower);
  }

  SignedIn me_, other_, third_;
};

TEST_F(SocialScriptsTest, FollowKeepsBothListsAndTheCountOnce) {
  Follow(me_, other_);
  Follow(third_, other_);
  Follow(me_, other_);  // again: no change
  // An id is followed by ';' even when it is the last, so a list of one is "id;" and an emptied
  // list is an empty string, not a missing field.
  EXPECT_EQ(Singleton(me_, "following")["data"], Json({{"follow", other_.profileId + ";"}}));
  // Three calls leave two followers: the repeated one adds neither a second id nor a third count.
  // Ids stand in the order of following.
  EXPECT_EQ(Singleton(other_, "followers")["data"],
            Json({{"follow", me_.profileId + ";" + third_.profileId + ";"}, {"count", 2}}));

  Run("Unfollow", {{"follower", me_.profileId}, {"followee", other_.profileId}}, me_);
  Run("Unfollow", {{"follower", me_.profileId}, {"followee", other_.profileId}}, me_);  // not followed: fine
  EXPECT_EQ(Singleton(me_, "following")["data"], Json({{"follow", ""}}));
  // The repeated Unfollow must not lower the count again: it goes from 2 to 1 and stays in step
  // with the one id left.
  EXPECT_EQ(Singleton(other_, "followers")["data"], Json({{"follow", third_.profileId + ";"}, {"count", 1}}));
}

TEST_F(SocialScriptsTest, AFollowAsSomeoneElseOrOfNobodyIsRefusedAndChangesNothing) {
  EXPECT_EQ(Refuse("Follow", {{"follower", other_.profileId}, {"followee", third_.profileId}}, me_), codes::kNotCaller);
  EXPECT_EQ(Refuse("Unfollow", {{"follower", other_.profileId}, {"followee", third_.profileId}}, me_),
            codes::kNotCaller);
  EXPECT_EQ(Refuse("Follow", {{"follower", me_.profileId}, {"followee", "no-such-profile"}}, me_),
            codes::kProfileNotFound);
  EXPECT_EQ(Refuse("Follow", {{"follower", me_.profileId}, {"followee", me_.profileId}}, me_), codes::kScriptRefused);
  // ';' separates the ids of a stored list, so an id holding one would read back as two. It is
  // refused as a bad parameter, not as an unknown profile.
  EXPECT_EQ(Refuse("Follow", {{"follower", me_.profileId}, {"followee", "a;b"}}, me_), codes::kInvalidParameter);
  // A follow writes to both players, so all three are checked for a change made on one side.
  for (const SignedIn* who : {&me_, &other_, &third_}) {
    EXPECT_TRUE(Singleton(*who, "following").is_null());
    EXPECT_TRUE(Singleton(*who, "followers").is_null());
  }
}

TEST_F(SocialScriptsTest, TheFollowListsAreTheScriptsAlone) {
  for (const char* type : {"following", "followers"})
    EXPECT_EQ(
        Refused("updateSingleton", {{"entityType", type}, {"data", {{"follow", "x;"}, {"count", 99}}}}, me_.sessionId),
        codes::kScriptOnly)
        << type;
  EXPECT_TRUE(Singleton(me_, "followers").is_null());
}

TEST_F(SocialScriptsTest, ASingletonWriteNamingAnotherProfileIsRefused) {
  EXPECT_EQ(Refused("updateSingleton",
                    {{"entityType", "trxContentLicenses"},
                     {"profileId", other_.profileId},
                     {"data", {{"licenses", {{"city", {{"licenseId", "city"}}}}}}}},
                    me_.sessionId),
            codes::kNotCaller);
  EXPECT_TRUE(Singleton(me_, "trxContentLicenses").is_null());
  EXPECT_TRUE(Singleton(other_, "trxContentLicenses").is_null());
}

TEST_F(SocialScriptsTest, ParkNamesAnswerInTheEnvelopeOlderClientsCutAtFixedPlaces) {
  // Call gives the raw status and body, because the exact bytes around the document matter here.
  // The list holds an empty id, an unknown one and a repeat; what remains is each known park once,
  // in the order first named.
  auto reply =
      Call("runScript",
           {{"scriptName", "GetParkNames"},
            {"scriptData", {{"parkIds", other_.profileId + ";;nobody;" + me_.profileId + ";" + other_.profileId}}}},
           me_.sessionId);
  ASSERT_EQ(reply.status, 200) << reply.body;
  // The document sits between a 28-character head and a 44-character tail, so the order and
  // spacing of the outer fields are part of the contract: one more field or blank there shifts the
  // cut.
  const std::string document = reply.body.substr(28, reply.body.size() - 28 - 44);
  EXPECT_EQ(Json::parse(document),
            Json::parse(R"({"Parks":[{"Id":")" + other_.profileId + R"(","Name":"Other Park"},{"Id":")" +
                        me_.profileId + R"(","Name":"My Park"}]})"));
  EXPECT_EQ(reply.body.substr(0, 28), R"({"data":{"response":{"data":)");
  EXPECT_EQ(reply.body.substr(reply.body.size() - 44), R"(,"status":200},"success":true},"status":200})");
}

TEST_F(SocialScriptsTest, LiveCountersAreTheScriptsAndDraftsTheOwners) {
  const std::string ride = Ok("createEntity",
                              {{"entityType", "trxRide"},
                               {"data", {{"name", "Loop"}, {"jsonData", "{}"}, {"jsonDataDraft", "{\"secret\":1}"}}}},
                              other_.sessionId)["entityId"];
  // One view by another player makes the counters record, which is then found through the ride's
  // id as its indexed id.
  Run("trxRegisterRTStats", {{"rideDataId", ride}, {"view", 1}}, me_);
  const Json stats =
      Ok("getEntityListByIndexedId", {{"entityIndexedId", ride}, {"maxReturn", 1}}, other_.sessionId)["entityList"][0];
  // The owner of the counters cannot move them, delete them or make new ones.
  EXPECT_EQ(
      Refused("updateEntity", {{"entityId", stats["entityId"]}, {"data", {{"viewsTotal", 1000}}}}, other_.sessionId),
      codes::kScriptOnly);
  EXPECT_EQ(Refused("deleteEntity", {{"entityId", stats["entityId"]}}, other_.sessionId), codes::kScriptOnly);
  EXPECT_EQ(Refused("createEntity", {{"entityType", "trxRTStats"}, {"data", {{"viewsTotal", 1000}}}}, other_.sessionId),
            codes::kScriptOnly);
  // Still the single view registered above, so none of the three refused requests took effect.
  EXPECT_EQ(Ok("readEntity", {{"entityId", stats["entityId"]}}, other_.sessionId)["data"]["viewsTotal"], 1);

  // Others read the ride without its draft; its owner with it.
  EXPECT_FALSE(Ok("readEntity", {{"entityId", ride}}, me_.sessionId)["data"].contains("jsonDataDraft"));
  // Listing is a second way to the same data and must drop the draft too, while jsonData stays.
  const Json listed =
      Ok("getEntityList", {{"where", {{"ownerId", other_.profileId}, {"entityType", "trxRide"}}}, {"maxReturn", 10}},
         me_.sessionId);
  EXPECT_FALSE(listed["entityList"][0]["data"].contains("jsonDataDraft"));
  EXPECT_EQ(listed["entityList"][0]["data"]["jsonData"], "{}");
  EXPECT_EQ(Ok("readEntity", {{"entityId", ride}}, other_.sessionId)["data"]["jsonDataDraft"], "{\"secret\":1}");
}

}  // namespace
}  // namespace kivra::test
