// Writes the fuzz seeds that the project's own code makes: store files, stored and sealed
// values, rides-service records, backend requests and the service's own replies.
//
//   kivra_fuzz_seeds OUT     (each target's seeds go to OUT/<target>/)

#include <fstream>
#include <iostream>

#include "FuzzSupport.h"
#include "engine/storage/AesGcmSealer.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/SealedStore.h"
#include "online/rides/records/RecordJson.h"
#include "online/rides/records/TRXO_CLAIM_INFO.h"
#include "online/rides/records/TRXO_CONTENT_DATABASE.h"
#include "online/rides/records/TRXO_CONTENT_LICENSE_LIST.h"
#include "online/rides/records/TRXO_EARNINGS_LIST.h"
#include "online/rides/records/TRXO_ERROR.h"
#include "online/rides/records/TRXO_LISTING_DATA.h"
#include "online/rides/records/TRXO_OFFER.h"
#include "online/rides/records/TRXO_PARK_LIST.h"
#include "online/rides/records/TRXO_REALTIME_STATS.h"
#include "online/rides/records/TRXO_RIDE_DATA.h"
#include "online/rides/records/TRXO_RIDE_LIST.h"
#include "online/rides/records/TRXO_RIDE_REF.h"
#include "services/backend/BackendService.h"
#include "services/backend/SafeJson.h"
#include "services/backend/scripts/RideScripts.h"

namespace {

using engine::Json;
namespace fs = std::filesystem;

fs::path out;

void Seed(const std::string& target, const std::string& name, const std::string& bytes) {
  fs::create_directories(out / target);
  std::ofstream(out / target / name, std::ios::binary) << bytes;
}

std::string Prefixed(int selector, const std::string& bytes) {
  return std::string(1, static_cast<char>(selector)) + bytes;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void RideRecords() {
  using namespace TRX::Online;
  TRXO_RIDE_DATA ride;
  TRXO_RIDE_LIST list;
  list.rides.push_back(std::make_shared<TRXO_RIDE_REF>());
  const std::string texts[] = {
      RecordJson::Write(ride),
      RecordJson::Write(list),
      RecordJson::Write(TRXO_RIDE_REF{}),
      RecordJson::Write(TRXO_PARK_LIST{}),
      RecordJson::Write(TRXO_CONTENT_DATABASE{}),
      RecordJson::Write(TRXO_CONTENT_LICENSE_LIST{}),
      RecordJson::Write(TRXO_EARNINGS_LIST{}),
      RecordJson::Write(TRXO_CLAIM_INFO{}),
      RecordJson::Write(TRXO_LISTING_DATA{}),
      RecordJson::Write(TRXO_OFFER{}),
      RecordJson::Write(TRXO_REALTIME_STATS{}),
      RecordJson::Write(TRXO_ERROR{}),
  };
  int i = 0;
  for (const auto& text : texts) {
    Seed("ride_records", "record-" + std::to_string(i), Prefixed(i, text));
    ++i;
  }
}

// Requests for every operation, and the service's replies to them.
void BackendRequestsAndReplies() {
  services::backend::BackendService service;
  services::backend::RideScripts::Register(service);
  services::backend::BackendOptions options;
  options.storePath = ":memory:";
  options.passwordIterations = 1;
  service.Open(options, nullptr);
  auto signIn = service.Handle({{"operation", "authenticateAnonymous"}, {"data", {{"anonymousId", "seed"}}}});
  const Json signedIn = *services::backend::SafeJson::Parse(signIn.body);
  const std::string session = signedIn["data"]["sessionId"];
  Seed("cloud_reply", "authenticate", std::string("\0\0", 2) + signIn.body);
  int i = 0;
  for (const auto& operation : service.OperationNames()) {
    const Json request = {{"operation", operation}, {"sessionId", session}, {"data", Json::object()}};
    Seed("backend_request", operation, request.dump());
    const auto reply = service.Handle(request);
    Seed("cloud_reply", operation,
         std::string(1, static_cast<char>(i)) + std::string(1, reply.ok() ? '\0' : '\1') + reply.body);
    ++i;
  }
  const Json typical[] = {
      {{"operation", "authenticateAnonymous"}, {"data", {{"anonymousId", "device-1"}}}},
      {{"operation", "createEntity"},
       {"sessionId", session},
       {"data", {{"entityType", "trxRide"}, {"data", {{"name", "Loop"}, {"length", 120.5}}}}}},
      {{"operation", "postScoreToLeaderboard"},
       {"sessionId", session},
       {"data", {{"leaderboardId", "trxTopRides"}, {"score", 42}}}},
      {{"operation", "runScript"},
       {"sessionId", session},
       {"data", {{"scriptName", "trxGetBalance"}, {"scriptData", Json::object()}}}},
  };
  for (const auto& request : typical) {
    Seed("backend_request", "typical-" + std::to_string(i++), request.dump());
    const auto reply = service.Handle(request);
    Seed("cloud_reply", "typical-" + std::to_string(i),
         std::string(1, static_cast<char>(i)) + std::string(1, '\0') + reply.body);
  }
}

void StoredValues() {
  const std::string payloads[] = {std::string("\x2a\0\0\0\0\0\0\0", 8), std::string("\0\0\0\0\0\0\xf8\x3f", 8), "text"};
  for (int kind = 0; kind < 3; ++kind)
    for (int storage = 0; storage < 4; ++storage)
      Seed("prefs_value", "value-" + std::to_string(kind) + "-" + std::to_string(storage),
           std::string(1, static_cast<char>(kind)) + std::string(1, static_cast<char>(storage)) +
               payloads[storage == 3   ? 2
                        : storage == 2 ? 1
                                       : 0]);
  const engine::AesGcmSealer sealer(engine::AesGcmSealer::Key{});
  if (auto sealed = sealer.Seal("hello", "fuzz")) Seed("sealed_blob", "sealed", Prefixed(2, *sealed));
}

void StoreFiles() {
  const fs::path dir = kivra::fuzz::ScratchDir() / "seed-stores";
  fs::create_directories(dir);
  {
    engine::PrefsStore prefs(dir / "prefs.db");
    prefs.SetInt("[zentor].launches", 3);
    prefs.SetFloat("volume", 0.5f);
    prefs.SetString("app.channelhistory", "a;b");
    prefs.Save();
  }
  Seed("store_file", "prefs", Prefixed(0, ReadAll(dir / "prefs.db")));
  {
    engine::SealedStore sealed(dir / "sealed.db", dir / "sealed.key");
    sealed.SetString("draft", R"({"name": "Loop"})");
    sealed.SetInt("count", 2);
    sealed.Save();
  }
  Seed("store_file", "sealed", Prefixed(1, ReadAll(dir / "sealed.db")));
  {
    services::backend::BackendService service;
    services::backend::BackendOptions options;
    options.storePath = dir / "backend.db";
    options.passwordIterations = 1;
    service.Open(options, nullptr);
    service.HandleText(R"({"operation": "authenticateAnonymous", "data": {"anonymousId": "seed"}})");
  }
  Seed("store_file", "backend", Prefixed(2, ReadAll(dir / "backend.db")));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kivra_fuzz_seeds OUT\n";
    return 2;
  }
  out = argv[1];
  kivra::fuzz::RunningEngine();
  RideRecords();
  BackendRequestsAndReplies();
  StoredValues();
  StoreFiles();
  return 0;
}
