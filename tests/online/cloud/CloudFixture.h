#pragma once
// An engine on a virtual clock with the app's local backend (in its data folder, cheap password
// hashing), and helpers to run a cloud call and step until it answers.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "online/cloud/CloudResult.h"
#include "online/cloud/ztCloud.h"
#include "online/cloud/ztCloudState.h"
#include "services/backend/LocalBackend.h"
#include "support/EngineHarness.h"

namespace kivra::test {

// What a call answered: its success value or its failure.
template <class T>
struct Captured {
  std::optional<T> value;
  std::optional<ZT::Cloud::API::CloudResult> failure;
  int calls = 0;

  std::function<void(const T&)> ok() {
    return [this](const T& v) {
      value.emplace(v);
      ++calls;
    };
  }
  ZT::Cloud::API::CloudCallback failed() {
    return [this](const ZT::Cloud::API::CloudResult& r) {
      failure.emplace(r);
      ++calls;
    };
  }
  bool done() const { return calls > 0; }
};

class CloudFixture : public ::testing::Test {
 protected:
  explicit CloudFixture(double frameDuration = 1.0 / 60.0);

  // The backend settings every launch of these tests uses; call again after a relaunch.
  void Configure();
  void Relaunch();

  services::backend::LocalBackend& Backend() { return services::backend::LocalBackend::Instance(); }
  services::backend::RequestLog& Requests() { return Backend().requestLog(); }
  // The cloud client's state, read and set by tests only.
  static ZT::Cloud::API::ztCloudState& State() { return engine::Static<ZT::Cloud::API::ztCloudState>(); }
  int64_t Immune() { return h_.engine().ImmuneUtcMillis(); }

  // Steps until the capture answered (at most `frames` frames).
  template <class T>
  bool Wait(const Captured<T>& c, int frames = 600) {
    return h_.StepUntil([&c] { return c.done(); }, frames);
  }
  // Signs in through ztCloud and waits; fails the test when that fails.
  ZT::Cloud::API::CloudResult SignIn();

  static EngineHarness::Options HarnessOptions(double frameDuration);

  EngineHarness h_;
};

}  // namespace kivra::test
