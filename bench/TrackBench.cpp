// Track and saved-ride costs:
//  - a curved piece's pose at a fraction and the fraction nearest a point (goal: under 100 ns
//    each);
//  - a 500-piece ride's saved-ride export and read, each beside nlohmann::json's plain dump and
//    parse of the same text (goal: at most 2 times).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchEngine.h"
#include "builder/PersistentData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "track/TrackPiece.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// Both callers make an engine first and hold it in a local for as long as they use the piece.
track::TrackPiece* CurvedPiece() {
  engine::GameObject* go = engine::GameObject::Create("piece");
  go->transform()->SetPositionAndRotation({3, 1, -2}, Quaternion::Euler(0, 30, 0));
  auto* piece = go->AddComponent<track::TrackPiece>();
  piece->SetRelativeEnd({8, 3, 12}, Quaternion::Euler(-20, 70, 15));
  // The benchmark loops step no frames, so Update is called by hand once the relative end is set.
  piece->Update();
  return piece;
}

void BM_PiecePoseAtFraction(benchmark::State& state) {
  auto engine = kivra::bench::MakeEngine();
  track::TrackPiece* piece = CurvedPiece();
  double t = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(piece->GetPoseAt(t));
    // The step does not divide 1 evenly, so later laps sample new fractions: 73 steps reach
    // 1.0001, which wraps to 0.0001. The fraction never passes 1 when GetPoseAt sees it.
    t += 0.0137;
    if (t > 1.0) t -= 1.0;
  }
}
BENCHMARK(BM_PiecePoseAtFraction);

void BM_PieceNearestFraction(benchmark::State& state) {
  auto engine = kivra::bench::MakeEngine();
  track::TrackPiece* piece = CurvedPiece();
  // Points beside the curve, made before the clock starts.
  std::vector<Vector3> points;
  points.reserve(64);
  // Dividing by 63 rather than 64 makes the 64 points cover both ends of the curve, from 0/63 = 0
  // to 63/63 = 1.
  for (int i = 0; i < 64; ++i) points.push_back(piece->GetLocalPointAt(i / 63.0) + Vector3(0.3f, 0.2f, 0.0f));
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(piece->GetNearestFraction(points[i]));
    // The mask wraps 63 + 1 = 64 back to 0, which works because the count is a power of two.
    i = (i + 1) & 63;
  }
}
BENCHMARK(BM_PieceNearestFraction);

// Builds the same ride on each call, so the four saved-ride benchmarks work on equal content.
// Every fourth piece, 125 of the 500, carries five config values and the others one.
TRX::PersistentData Ride500() {
  TRX::PersistentData pd;
  pd.scenery = "_stock";
  pd.rideName = "Five Hundred";
  const char* ids[] = {"straight", "turn", "custom", "hill"};
  for (int i = 0; i < 500; ++i) {
    TRX::InstanceData d;
    d.templateId = ids[i % 4];
    d.ps = i % 3 == 0 ? 0 : 1;
    if (i % 4 == 2)
      d.instanceConfig = {{"custom_length", 0.75f},
                          {"custom_corner", 1.0f / 3.0f},
                          {"custom_tilt", 0.5f},
                          {"custom_updown", static_cast<float>(i) / 500.0f},
                          {"speed", 0.5f}};
    else
      d.instanceConfig = {{"speed", static_cast<float>(i % 10) / 10.0f}};
    pd.instances.push_back(std::move(d));
  }
  for (int i = 0; i < 20; ++i) {
    auto p = std::make_shared<TRX::Online::TRXO_CONTENT_PROP>();
    p->propId = "tree" + std::to_string(i);
    p->title = "Tree";
    p->icon = p->propId;
    p->price = 500;
    p->packId = "nature";
    pd.props.push_back(p);
  }
  return pd;
}

void BM_SavedRideExport500(benchmark::State& state) {
  const TRX::PersistentData pd = Ride500();
  for (auto _ : state) benchmark::DoNotOptimize(pd.JsonExport());
  // The size comes from one more export after the timed loop, so it adds nothing to the measured
  // time.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * pd.JsonExport().size()));
}
BENCHMARK(BM_SavedRideExport500);

void BM_NlohmannDump500(benchmark::State& state) {
  // Export and parse happen before the loop, so only the dump is timed.
  const nlohmann::json doc = nlohmann::json::parse(Ride500().JsonExport());
  for (auto _ : state) benchmark::DoNotOptimize(doc.dump());
}
BENCHMARK(BM_NlohmannDump500);

void BM_SavedRideRead500(benchmark::State& state) {
  // The text is made once up front, leaving only the read inside the timing.
  const std::string text = Ride500().JsonExport();
  for (auto _ : state) benchmark::DoNotOptimize(TRX::ReadPersistentData(text));
}
BENCHMARK(BM_SavedRideRead500);

void BM_NlohmannParse500(benchmark::State& state) {
  const std::string text = Ride500().JsonExport();
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(BM_NlohmannParse500);

}  // namespace
