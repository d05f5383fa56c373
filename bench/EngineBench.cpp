// Engine frame costs, each measured beside a baseline in the same run:
//  - one frame over 10,000 components with an Update, against a plain loop of virtual calls
//    over the same components (target: at most 3 times the baseline per component);
//  - 10,000 routines each waiting one frame (target: at most 100 ns per resumed routine).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "BenchEngine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/routines/Routine.h"
#include "engine/scene/SceneManager.h"

namespace {

constexpr int kCount = 10000;

class Ticker : public engine::Behaviour {
 public:
  void Update() override { ++ticks; }
  int ticks = 0;
};

class RoutineHost : public engine::Behaviour {
 public:
  engine::Routine Loop() {
    while (true) {
      co_await engine::NextFrame{};
      ++resumes;
    }
  }
  long resumes = 0;
};

using kivra::bench::MakeEngine;

template <class F>
double NanosPerRun(F&& f, int runs) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) f();
  auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(end - start).count() / runs;
}

void BM_FrameOverUpdates(benchmark::State& state) {
  auto engine = MakeEngine();
  std::vector<engine::Behaviour*> all;
  all.reserve(kCount);
  for (int i = 0; i < kCount; ++i) all.push_back(engine::GameObject::Create("t")->AddComponent<Ticker>());
  engine->Step();  // every component starts

  // Baseline: the same components, called through a plain loop of virtual calls.
  auto baseline = [&] {
    for (engine::Behaviour* b : all) b->Update();
    benchmark::ClobberMemory();
  };
  for (int i = 0; i < 20; ++i) baseline();
  double baseNs = NanosPerRun(baseline, 200);

  for (auto _ : state) engine->Step();

  double frameNs = 0;
  {
    frameNs = NanosPerRun([&] { engine->Step(); }, 200);
  }
  state.counters["frame_ns_per_component"] = frameNs / kCount;
  state.counters["baseline_ns_per_component"] = baseNs / kCount;
  state.counters["ratio"] = frameNs / baseNs;
}
BENCHMARK(BM_FrameOverUpdates)->Unit(benchmark::kMicrosecond);

void BM_RoutinesWaitingOneFrame(benchmark::State& state) {
  auto engine = MakeEngine();
  auto* host = engine::GameObject::Create("host")->AddComponent<RoutineHost>();
  engine->Step();
  // Frame cost without routines, to take out of the per-routine figure.
  double emptyNs = NanosPerRun([&] { engine->Step(); }, 500);
  for (int i = 0; i < kCount; ++i) host->StartCoroutine(host->Loop());
  engine->Step();

  for (auto _ : state) engine->Step();

  double frameNs = NanosPerRun([&] { engine->Step(); }, 200);
  state.counters["ns_per_resumed_routine"] = (frameNs - emptyNs) / kCount;
  state.counters["empty_frame_ns"] = emptyNs;
}
BENCHMARK(BM_RoutinesWaitingOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The engine's log would only slow the measurement down.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
