/*
 * Runs the rides client against a backend inside the test process and gives tests three ways in:
 * seeding data directly, calling the client and waiting for its answer, and reading the stores or
 * the request log afterwards. The constructor and Relaunch both go through Configure, so each
 * launch has the same options, scripts and analytics recorder. The waiting helpers step frames
 * until a callback fires. The store helpers go past the client, so they show what the backend
 * really holds, whatever the client reports.
 */
#include "RidesFixture.h"

#include "engine/core/GameObject.h"
#include "framework/core/ZtApiState.h"
#include "online/cloud/ztCloud.h"
#include "services/backend/BackendClient.h"
#include "services/backend/BackendOptions.h"
#include "services/backend/BackendStores.h"
#include "services/backend/scripts/RideScripts.h"
#include "services/device/Connectivity.h"

namespace kivra::test {

RidesFixture::RidesFixture() { Configure(); }

// Puts in place everything a launch needs beyond the harness itself. It is called again after a
// relaunch, so it must not rely on anything left from an earlier run.
void RidesFixture::Configure() {
  auto& options = engine::Static<services::backend::BackendOptions>();
  options.passwordIterations = 1000;
  options.startingCash = 5000;
  options.startingDiamonds = 5;
  // Rewards belong to the level reached, and the first has none. Reaching levels 2 and 3 together
  // is worth 1000 + 2000 = 3000 cash and 2 + 3 = 5 diamonds.
  options.xpLevels = {{1, "Rookie", 0, {}},
                      {2, "Builder", 100, {{"cash", 1000}, {"diamonds", 2}}},
                      {3, "Master", 300, {{"cash", 2000}, {"diamonds", 3}}}};
  services::backend::RideScripts::Install(Backend());

  engine::GameObject* host = engine::GameObject::Create("[analytics]");
  // The recorder must outlive a change of scene, or events logged afterwards would have nowhere to
  // go.
  engine::DontDestroyOnLoad(host);
  analytics_ = engine::Ref<RecordingAnalytics>(host->AddComponent<RecordingAnalytics>());
  // The game's analytics service and analytics_ are the same component, so a test can read back
  // the events that the game sends.
  engine::Static<Zentor::ZtApiState>().analytics = engine::Ref<Zentor::IAnalyticsService>(analytics_.get());
}

void RidesFixture::Relaunch() {
  h_.Relaunch();
  // Has to follow the harness's relaunch, so that the settings land in the new run and not in the
  // one being ended.
  Configure();
}

// Changes both what the device reports and whether the backend can be reached. Code that checks
// connectivity first and code that simply sends a request thus see the same state.
void RidesFixture::SetOffline(bool offline) {
  services::Connectivity::Set(offline ? services::Reachability::NotReachable : services::Reachability::WiFi);
  Backend().SetNetworkDown(offline);
}

std::string RidesFixture::OtherUser(const std::string& parkName) {
  services::backend::ProfileSeed seed;
  seed.playerName = parkName;
  return Seed().Profile(seed);
}

// Stores the data as given, without the client's saving rules, so a test can set up states such as
// a ride marked listed that has listing turned off.
std::string RidesFixture::SeedRide(const std::string& owner, const engine::Json& data) {
  return Seed().Entity(owner, TRX::Online::TRXO::kRideEntityType, data);
}

// Waits until the client has no requests pending, for at most the given number of frames. Having
// no client at all counts as settled. Running out of frames is not reported here.
void RidesFixture::Settle(int frames) {
  h_.StepUntil(
      [] {
        auto* bc = ZT::Cloud::API::ztCloud::_bc();
        return bc == nullptr || bc->pendingCount() == 0;
      },
      frames);
  // Gives work that was started by the last answer two more frames to run.
  h_.Step(2);
}

// The ASSERT macros need a void function, and they leave only this helper, not the test that
// called it.
void RidesFixture::SignIn() {
  Completion c;
  TRX::Online::TRXO::SignIn(c.ok(), c.failed());
  ASSERT_TRUE(Wait(c));
  ASSERT_TRUE(c.succeeded) << (c.error ? c.error->error : "no answer");
}

// Uses EXPECT because the function returns a value. After a timeout the outcome comes back with
// neither value nor error, so tests check which one is present before using it.
Outcome<TRX::Online::RideData> RidesFixture::Await(
    const std::function<void(TRX::Online::Answer<TRX::Online::RideData>, TRX::Online::Failed)>& call) {
  Outcome<TRX::Online::RideData> outcome;
  call(outcome.ok(), outcome.failed());
  EXPECT_TRUE(Wait(outcome)) << "no answer";
  return outcome;
}

Completion RidesFixture::AwaitDone(const std::function<void(TRX::Online::Done, TRX::Online::Failed)>& call) {
  Completion completion;
  call(completion.ok(), completion.failed());
  EXPECT_TRUE(Wait(completion)) << "no answer";
  return completion;
}

// Copies the requests in the order of the log, so back() is the latest one sent.
std::vector<engine::Json> RidesFixture::Sent(const std::string& operation) const {
  std::vector<engine::Json> out;
  for (const auto& entry : services::backend::LocalBackend::Instance().requestLog().entries())
    if (entry.operation == operation) out.push_back(entry.request);
  return out;
}

// Script calls share one operation and differ in scriptName. A call without scriptData is returned
// as an empty object, so tests can look up members without a check for null.
std::vector<engine::Json> RidesFixture::ScriptCalls(const std::string& script) const {
  std::vector<engine::Json> out;
  for (const auto& request : Sent("runScript"))
    if (request.value("scriptName", "") == script) out.push_back(request.value("scriptData", engine::Json::object()));
  return out;
}

// The stores are reached only inside a transaction, so the entries are copied out for use after it
// ends. The other readers below work the same way.
std::vector<services::backend::LeaderboardEntry> RidesFixture::Board(const std::string& boardId) {
  std::vector<services::backend::LeaderboardEntry> entries;
  Backend().service().Transact(
      [&](services::backend::BackendStores& stores, int64_t) { entries = stores.leaderboards.Range(boardId, 0, 100); });
  return entries;
}

int64_t RidesFixture::GlobalStat(const std::string& name) {
  int64_t value = 0;
  Backend().service().Transact(
      [&](services::backend::BackendStores& stores, int64_t) { value = stores.statistics.Global(name); });
  return value;
}

int64_t RidesFixture::UserStat(const std::string& profileId, const std::string& name) {
  int64_t value = 0;
  Backend().service().Transact(
      [&](services::backend::BackendStores& stores, int64_t) { value = stores.statistics.User(profileId, name); });
  return value;
}

int64_t RidesFixture::BalanceOf(const std::string& profileId, const std::string& currency) {
  int64_t value = 0;
  Backend().service().Transact(
      [&](services::backend::BackendStores& stores, int64_t) { value = stores.profiles.Balance(profileId, currency); });
  return value;
}

// Empty when no entity has this id, which lets a test check that something was deleted or never
// created.
std::optional<services::backend::EntityRecord> RidesFixture::Entity(const std::string& entityId) {
  std::optional<services::backend::EntityRecord> entity;
  Backend().service().Transact(
      [&](services::backend::BackendStores& stores, int64_t) { entity = stores.entities.Find(entityId); });
  return entity;
}

// Reads the data exactly as stored and does not fill in the id or owner from the entity, as a load
// through the client does. A missing entity fails the test and yields a fresh ride.
TRX::Online::TRXO_RIDE_DATA RidesFixture::StoredRide(const std::string& entityId) {
  TRX::Online::TRXO_RIDE_DATA ride;
  auto entity = Entity(entityId);
  EXPECT_TRUE(entity.has_value()) << entityId;
  if (entity) ride.ImportJson(entity->data);
  return ride;
}

// Replaces the data behind the client's back, which is how a test can stand in for a change made
// elsewhere. The backend's own time is passed on with the update.
void RidesFixture::OverwriteEntity(const std::string& entityId, const std::string& data) {
  Backend().service().Transact(
      [&](services::backend::BackendStores& stores, int64_t now) { stores.entities.Update(entityId, data, now); });
}

// Looks across all owners, since the only condition is the type, and returns at most 100 entities.
std::vector<services::backend::EntityRecord> RidesFixture::EntitiesOfType(const std::string& type) {
  std::vector<services::backend::EntityRecord> found;
  Backend().service().Transact([&](services::backend::BackendStores& stores, int64_t) {
    found = stores.entities.List({{services::backend::EntityStore::Field::EntityType, type}}, {}, 100);
  });
  return found;
}

// Gives a null Json when the profile has no such singleton, which a test can tell from one stored
// as an empty object.
engine::Json RidesFixture::StoredSingleton(const std::string& profileId, const std::string& type) {
  engine::Json data;
  Backend().service().Transact([&](services::backend::BackendStores& stores, int64_t) {
    auto found = stores.singletons.Find(profileId, type);
    data = found ? engine::Json::parse(found->data) : engine::Json();
  });
  return data;
}

}  // namespace kivra::test
