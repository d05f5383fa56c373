#pragma once
// An engine on a virtual clock with the app's local backend (its ride scripts installed, a
// known experience-level table), analytics captured, and helpers to run a rides-service call
// and step until it answers.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "framework/core/IAnalyticsService.h"
#include "online/rides/TRXO.h"
#include "online/rides/TRXOState.h"
#include "services/backend/BackendSeeder.h"
#include "services/backend/EntityStore.h"
#include "services/backend/LeaderboardStore.h"
#include "services/backend/LocalBackend.h"
#include "support/EngineHarness.h"

namespace kivra::test {

// The analytics service as the rides service sees it: the user properties it was given.
class RecordingAnalytics : public engine::Behaviour, public Zentor::IAnalyticsService {
 public:
  void TrackUserProperty(const std::string& name, const std::string& value) override {
    properties[name] = value;
    ++calls;
  }
  void TrackEvent(const std::string& name, const Values& values) override { events.emplace_back(name, values); }
  std::map<std::string, std::string> properties;
  std::vector<std::pair<std::string, Values>> events;
  int calls = 0;
};

// What a call answered: its success value or its failure.
template <class T>
struct Outcome {
  std::optional<T> value;
  std::optional<TRX::Online::TRXO_ERROR> error;
  int calls = 0;

  TRX::Online::Answer<T> ok() {
    return [this](const T& v) {
      value.emplace(v);
      ++calls;
    };
  }
  TRX::Online::Failed failed() {
    return [this](const TRX::Online::TRXO_ERROR& e) {
      error.emplace(e);
      ++calls;
    };
  }
  bool done() const { return calls > 0; }
};

// The same for calls whose success carries nothing.
struct Completion {
  bool succeeded = false;
  std::optional<TRX::Online::TRXO_ERROR> error;
  int calls = 0;

  TRX::Online::Done ok() {
    return [this] {
      succeeded = true;
      ++calls;
    };
  }
  TRX::Online::Failed failed() {
    return [this](const TRX::Online::TRXO_ERROR& e) {
      error.emplace(e);
      ++calls;
    };
  }
  bool done() const { return calls > 0; }
};

// The rides service's state, read and set by tests only.
inline TRX::Online::TRXOState& RidesState() { return TRX::Online::State(); }

class RidesFixture : public ::testing::Test {
 protected:
  RidesFixture();

  // The settings every launch uses; Relaunch applies them again.
  void Configure();
  void Relaunch();

  services::backend::LocalBackend& Backend() { return services::backend::LocalBackend::Instance(); }
  services::backend::RequestLog& Requests() { return Backend().requestLog(); }
  services::backend::BackendSeeder Seed() { return Backend().seed(); }
  RecordingAnalytics* analytics() { return analytics_.get(); }

  // No connection: the device says so and every request fails with the network code.
  void SetOffline(bool offline);

  template <class T>
  bool Wait(const T& outcome, int frames = 600) {
    return h_.StepUntil([&outcome] { return outcome.done(); }, frames);
  }
  // Steps until no request is queued or on its way (fire-and-forget posts included).
  void Settle(int frames = 600);

  // Passes the gate; fails the test when that fails.
  void SignIn();
  // Runs an operation answering a ride and waits for it.
  Outcome<TRX::Online::RideData> Await(
      const std::function<void(TRX::Online::Answer<TRX::Online::RideData>, TRX::Online::Failed)>& call);
  Completion AwaitDone(const std::function<void(TRX::Online::Done, TRX::Online::Failed)>& call);
  // Runs an operation answering a T and waits for its first answer.
  template <class T>
  Outcome<T> AwaitValue(const std::function<void(TRX::Online::Answer<T>, TRX::Online::Failed)>& call) {
    Outcome<T> outcome;
    call(outcome.ok(), outcome.failed());
    EXPECT_TRUE(Wait(outcome)) << "no answer";
    return outcome;
  }

  // ---- Other users, as other devices made them ----
  // A profile with that park name; returns its id.
  std::string OtherUser(const std::string& parkName);
  // A ride entity of that owner with the given record fields; returns its id.
  std::string SeedRide(const std::string& owner, const engine::Json& data);

  // The parameters of every request of that operation, in order (passwords redacted).
  std::vector<engine::Json> Sent(const std::string& operation) const;
  // The requests of that script, by their parameters.
  std::vector<engine::Json> ScriptCalls(const std::string& script) const;

  // ---- The backend's store, read and changed directly ----
  std::vector<services::backend::LeaderboardEntry> Board(const std::string& boardId);
  int64_t GlobalStat(const std::string& name);
  int64_t UserStat(const std::string& profileId, const std::string& name);
  int64_t BalanceOf(const std::string& profileId, const std::string& currency);
  std::optional<services::backend::EntityRecord> Entity(const std::string& entityId);
  // The entity's data as a ride record.
  TRX::Online::TRXO_RIDE_DATA StoredRide(const std::string& entityId);
  // What another device would have written: replaces the entity's data as it is.
  void OverwriteEntity(const std::string& entityId, const std::string& data);
  std::vector<services::backend::EntityRecord> EntitiesOfType(const std::string& type);
  // The user singleton's data, or null when the profile has none.
  engine::Json StoredSingleton(const std::string& profileId, const std::string& type);

  EngineHarness h_;
  engine::Ref<RecordingAnalytics> analytics_;
};

}  // namespace kivra::test
