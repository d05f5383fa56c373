// Writes the fuzz seeds that the project's own code makes: store files, stored and sealed
// values, rides-service records, backend requests and the service's own replies.
//
//   kivra_fuzz_seeds OUT SOURCES    (each target's seeds go to OUT/<target>/; SOURCES is the
//                                   project's folder, for the saved rides of the e2e runs)

#include <fstream>
#include <iostream>

#include "FuzzSupport.h"
#include "builder/PersistentData.h"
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

// The root that Seed writes under. main sets it from its first argument before calling any of the
// makers, so they depend on that order.
fs::path out;

// Writes one seed as OUT/target/name, making the target's folder when it is absent. Opening the
// stream truncates, so a second seed with the same name in the same target replaces the first;
// callers keep names distinct with a counter or an operation name.
void Seed(const std::string& target, const std::string& name, const std::string& bytes) {
  fs::create_directories(out / target);
  std::ofstream(out / target / name, std::ios::binary) << bytes;
}

// Puts the selector in front as a single raw byte, which is how the targets take it from data[0]
// before treating the rest as the input.
std::string Prefixed(int selector, const std::string& bytes) {
  return std::string(1, static_cast<char>(selector)) + bytes;
}

// Binary mode keeps the bytes exactly as stored. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void RideRecords() {
  using namespace TRX::Online;
  TRXO_RIDE_DATA ride;
  TRXO_RIDE_LIST list;
  // One reference in the list makes its JSON show a filled array as well as the list's own fields.
  list.rides.push_back(std::make_shared<TRXO_RIDE_REF>());
  // The order here must match the case numbers in the ride_records target, because the index
  // becomes the selector byte. TRXO_PARK_LIST, for example, is at index 3 and is read by case 3,
  // while TRXO_ERROR at index 11 falls to the default. A new record has to go in at the same place
  // in both.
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
  // Signing in comes first because the requests below carry the session id taken from this reply.
  auto signIn = service.Handle({{"operation", "authenticateAnonymous"}, {"data", {{"anonymousId", "seed"}}}});
  const Json signedIn = *services::backend::SafeJson::Parse(signIn.body);
  const std::string session = signedIn["data"]["sessionId"];
  // The length of 2 is given because a plain literal would end at its first zero byte. The first
  // zero picks Authenticate in the cloud_reply target and the second, being even, makes the reply
  // a success.
  Seed("cloud_reply", "authenticate", std::string("\0\0", 2) + signIn.body);
  int i = 0;
  // Each operation is sent with an empty data object, so the reply may be a success or an error.
  // The second byte records which: 1 makes the cloud_reply target deliver the body with status 400
  // and reason 40001. The first byte is the operation's position in the list, which that target
  // reduces modulo 12 to choose a client call; position 13 gives call 1.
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
    // The counter carries on from the loop above, so the selector byte does too. The second byte
    // is fixed at 0, so the target delivers these bodies with status 200.
    Seed("cloud_reply", "typical-" + std::to_string(i),
         std::string(1, static_cast<char>(i)) + std::string(1, '\0') + reply.body);
  }
}

// Makes twelve seeds, pairing three value kinds with the four storage classes of the prefs_value
// target. The two binary payloads are eight bytes long, enough to fill the integer or double that
// the target copies them into, and need explicit lengths because they contain zero bytes. Class 3
// takes the text, class 2 the second payload, and classes 0 and 1 the first, which class 0 then
// ignores.
void StoredValues() {
  const std::string payloads[] = {std::string("\x2a\0\0\0\0\0\0\0", 8), std::string("\0\0\0\0\0\0\xf8\x3f", 8), "text"};
  for (int kind = 0; kind < 3; ++kind)
    for (int storage = 0; storage < 4; ++storage)
      Seed("prefs_value", "value-" + std::to_string(kind) + "-" + std::to_string(storage),
           std::string(1, static_cast<char>(kind)) + std::string(1, static_cast<char>(storage)) +
               payloads[storage == 3   ? 2
                        : storage == 2 ? 1
                                       : 0]);
  // The key and the name "fuzz" are the ones the sealed_blob target passes when it opens a blob,
  // and must stay the same in both places. If sealing gives no value, no seed is written.
  const engine::AesGcmSealer sealer(engine::AesGcmSealer::Key{});
  if (auto sealed = sealer.Seal("hello", "fuzz")) Seed("sealed_blob", "sealed", Prefixed(2, *sealed));
}

// Builds each store in the scratch folder and copies its bytes out as a seed, since that folder
// goes at exit. The inner blocks end each store's life before its file is read. Selectors 0, 1 and
// 2 follow the switch in the store_file target: preferences, sealed preferences, backend.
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
    // One sign-in is handled before the service closes, so the store has been through a real
    // request and not just opened.
    service.HandleText(R"({"operation": "authenticateAnonymous", "data": {"anonymousId": "seed"}})");
  }
  Seed("store_file", "backend", Prefixed(2, ReadAll(dir / "backend.db")));
}

}  // namespace

// The saved rides the e2e scripts open (quoted, with escaped quotes) and the exports their
// expected outputs show, one seed per line that holds one; and an export of a ride made here.
void SavedRides(const fs::path& sources) {
  int n = 0;
  for (const char* folder : {"tests/e2e/scripts", "tests/e2e/expected"}) {
    // Iterating a folder that does not exist would throw, so a source tree without it is passed
    // over.
    if (!fs::is_directory(sources / folder)) continue;
    for (const auto& entry : fs::directory_iterator(sources / folder)) {
      std::ifstream in(entry.path(), std::ios::binary);
      for (std::string line; std::getline(in, line);) {
        const size_t escaped = line.find("\"{\\\"instances\\\"");
        const size_t plain = line.find("{\"instances\"");
        std::string ride;
        if (escaped != std::string::npos) {
          // The last quote on the line is taken as the closing one. The loop starts after the
          // opening quote and drops each backslash, keeping the character behind it, so
          // "{\"instances\":[]}" becomes {"instances":[]}.
          const size_t end = line.rfind('"');
          for (size_t i = escaped + 1; i < end; ++i) {
            if (line[i] == '\\' && i + 1 < end) ++i;
            ride += line[i];
          }
        } else if (plain != std::string::npos) {
          // Unquoted JSON is taken through to the end of the line.
          ride = line.substr(plain);
        } else {
          continue;
        }
        // The count runs on across both folders, and directory order is unspecified, so a given
        // ride's number can differ between machines.
        Seed("saved_ride", "e2e-" + std::to_string(n++), ride);
      }
    }
  }
  TRX::PersistentData ride;
  // The three instances cover a named piece with one value, one with two values including a
  // negative, and one with no name or values. The quotes in the ride name make the export escape
  // them.
  ride.instances.push_back({"straight", 1, {{"speed", 0.5f}}});
  ride.instances.push_back({"lift", 0, {{"speed", -1.0f}, {"height", 0.25f}}});
  ride.instances.push_back({std::nullopt, 1, {}});
  ride.scenery = "_stock";
  ride.rideName = "My \"Roller\" Coaster";
  auto prop = std::make_shared<TRX::Online::TRXO_CONTENT_PROP>();
  prop->propId = "tree";
  ride.props.push_back(prop);
  Seed("saved_ride", "export", ride.JsonExport());
}

// The test bundle sources as the bundle target's text form: "@@ NAME" before each entry.
void BundleTexts(const fs::path& sources) {
  for (const char* folder : {"tests/fixtures/bundles", "tests/e2e/fixtures/bundles/sources"}) {
    if (!fs::is_directory(sources / folder)) continue;
    for (const auto& bundle : fs::directory_iterator(sources / folder)) {
      if (!bundle.is_directory()) continue;
      std::string text;
      for (const auto& file : fs::recursive_directory_iterator(bundle.path())) {
        if (!file.is_regular_file()) continue;
        // The name is relative to the bundle's folder with forward slashes on every platform, as
        // in "@@ a/b.json". Nothing precedes the first marker, so ReadPacked finds a blank
        // manifest and lets BundleWriter make one.
        text += "@@ " + fs::relative(file.path(), bundle.path()).generic_string() + "\n" + ReadAll(file.path());
      }
      Seed("bundle", bundle.path().filename().string() + ".txt", text);
    }
  }
}

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: kivra_fuzz_seeds OUT SOURCES\n";
    return 2;
  }
  out = argv[1];
  // Called only to start the engine before the makers run; the reference it returns is not needed.
  kivra::fuzz::RunningEngine();
  SavedRides(argv[2]);
  BundleTexts(argv[2]);
  RideRecords();
  BackendRequestsAndReplies();
  StoredValues();
  StoreFiles();
  return 0;
}
