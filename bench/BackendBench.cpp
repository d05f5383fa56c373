// The local backend's costs beside the bare SQLite queries that answer the same requests, on
// one store file, in one run:
//  - a leaderboard page (50 of N entries, through the service: the request, its session, its
//    transaction and the reply text) against the bare page query (goal: at most 2 times);
//  - entity lists by owner and type, by type, and by indexed id, newest first, against the bare
//    indexed queries (goal: at most 2 times);
//  - a leaderboard post on an empty board and on the full board (goal: the same cost), beside
//    the bare upsert.
// The store is seeded inside one transaction: N profiles, N board entries, N rides.
//
//   kivra_backend_bench [--size N] [--rounds R]     (defaults: 100000 and 7)
//
// Each figure is the median of R rounds, a round being the average over a batch of requests.

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "services/backend/BackendOptions.h"
#include "services/backend/BackendService.h"
#include "services/backend/SafeJson.h"

namespace {

using engine::Json;
using services::backend::BackendService;
using Clock = std::chrono::steady_clock;

// Rows asked for on both sides, so that each ratio compares equal work. The board request spells
// it as indexes 0 to 49.
constexpr int kPage = 50;
// Also sets the number of parks: 100000 rides make 1000 owners and 1000 parks.
constexpr int kRidesPerOwner = 100;
constexpr const char* kBoard = "trxTopRides";

struct Settings {
  int size = 100000;
  int rounds = 7;
};

// Fails on an unknown argument, on an option without a value and on values below 1. Text that is
// not a number fails too, since atoi turns it into 0. When an option is repeated, the last one
// wins.
bool ParseArgs(int argc, char** argv, Settings& s) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--size" || arg == "--rounds") && i + 1 < argc) {
      const int value = std::atoi(argv[++i]);
      if (value < 1) return false;
      (arg == "--size" ? s.size : s.rounds) = value;
    } else {
      return false;
    }
  }
  return true;
}

// Ends the program on an SQLite error. ROW and DONE pass as well as OK, because the result of a
// step is checked here too.
void Check(int rc, sqlite3* db, const char* what) {
  if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
  std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
  std::exit(1);
}

// A bare connection to the same store: prepared statements, bound values, rows read.
class Bare {
 public:
  // Opened without SQLITE_OPEN_CREATE, so the service must have made the store before this runs.
  explicit Bare(const std::filesystem::path& file) {
    Check(sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), db_, "open");
    // The service has the same file open; a lock it holds is waited for up to 5 seconds instead of
    // failing at once.
    sqlite3_busy_timeout(db_, 5000);
    Exec("PRAGMA synchronous=NORMAL");
  }
  ~Bare() {
    // Statements go before the connection: sqlite3_close_v2 keeps a connection alive while any of
    // its statements is left.
    for (sqlite3_stmt* s : owned_) sqlite3_finalize(s);
    sqlite3_close_v2(db_);
  }
  // A copy would finalize the same statements and close the same connection a second time.
  Bare(const Bare&) = delete;
  Bare& operator=(const Bare&) = delete;

  void Exec(const char* sql) { Check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), db_, sql); }
  // The statement belongs to this object and is finalized in its destructor; callers bind and step
  // it but must not finalize it.
  sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    Check(sqlite3_prepare_v2(db_, sql, -1, &s, nullptr), db_, sql);
    owned_.push_back(s);
    return s;
  }
  // Steps to the end reading every column as the service would; returns the rows.
  static int ReadAll(sqlite3_stmt* s) {
    int rows = 0;
    size_t bytes = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
      ++rows;
      for (int c = 0; c < sqlite3_column_count(s); ++c) {
        if (sqlite3_column_type(s, c) == SQLITE_INTEGER) {
          bytes += static_cast<size_t>(sqlite3_column_int64(s, c) & 1);
        } else {
          // The text is fetched before its length, since fetching may convert the value and change
          // the byte count. NULL gives a null pointer and length 0, hence the empty string.
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
          std::string copy(text != nullptr ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, c)));
          bytes += copy.size();
        }
      }
    }
    // Makes the statement ready for new bindings and ends its read, so that it holds no lock
    // between calls.
    sqlite3_reset(s);
    sink_ += bytes;
    return rows;
  }
  sqlite3* db() { return db_; }

 private:
  sqlite3* db_ = nullptr;
  std::vector<sqlite3_stmt*> owned_;
  // What the reads copied, so that the copies are not optimised away.
  static inline size_t sink_ = 0;
};

// For n = 27 the score is 27 and the track is 400 times 'b' (27 % 26 = 1). The long track gives
// each row a payload that has to be copied.
std::string RideData(int n) {
  Json ride = Json::object();
  ride["rideDataId"] = "ride-" + std::to_string(n);
  ride["name"] = "Ride number " + std::to_string(n);
  ride["contentTags"] = Json::array({"nature", "loop"});
  ride["score"] = n % 1000;
  ride["track"] = std::string(400, static_cast<char>('a' + n % 26));
  return services::backend::SafeJson::Dump(ride);
}

// Written by hand as JSON text; nothing needs escaping because only digits are inserted.
std::string RefData(int n) {
  return R"({"rideDataId":"ride-)" + std::to_string(n) + R"(","name":"Ride number )" + std::to_string(n) +
         R"(","contentTags":["nature"]})";
}

// Integer division groups neighbours: rides 0 to 99 belong to owner-0, ride 250 to owner-2.
std::string Owner(int n) { return "owner-" + std::to_string(n / kRidesPerOwner); }

// N profiles, N entries on the board, N rides (owners of 100 rides each, parks of 100 rides).
void Seed(Bare& bare, int size) {
  // Takes the write lock at once and holds it for the whole seeding, so the rows share one commit
  // instead of paying for one each.
  bare.Exec("BEGIN IMMEDIATE");
  sqlite3_stmt* profile = bare.Prepare("INSERT INTO profiles (profile_id, player_name, created_at) VALUES (?, ?, 0)");
  sqlite3_stmt* entry = bare.Prepare(
      "INSERT INTO leaderboard_entries (leaderboard_id, profile_id, score, data, posted_at, post_seq) "
      "VALUES (?, ?, ?, ?, 0, ?)");
  sqlite3_stmt* ride = bare.Prepare(
      "INSERT INTO entities (entity_id, entity_type, indexed_id, owner_id, version, data, created_at, updated_at) "
      "VALUES (?, 'trxRide', ?, ?, 1, ?, ?, ?)");
  for (int n = 0; n < size; ++n) {
    const std::string id = "player-" + std::to_string(n);
    const std::string name = "Player " + std::to_string(n);
    // SQLITE_TRANSIENT makes SQLite copy the text, as these strings end with each pass of the loop
    // while the binding outlives them.
    sqlite3_bind_text(profile, 1, id.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(profile, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    Check(sqlite3_step(profile), bare.db(), "seed profile");
    // A statement that has been stepped must be reset before it accepts new bindings in the next
    // pass.
    sqlite3_reset(profile);

    const std::string ref = RefData(n);
    sqlite3_bind_text(entry, 1, kBoard, -1, SQLITE_STATIC);
    sqlite3_bind_text(entry, 2, id.c_str(), -1, SQLITE_TRANSIENT);
    // Scatters the scores so that board order differs from insertion order: n = 1 gives 7919, n =
    // 127 gives 1005713 - 1000003 = 5710. The multiplication is done in 64 bits because an int
    // would overflow above n = 271181.
    sqlite3_bind_int64(entry, 3, (static_cast<int64_t>(n) * 7919) % 1000003);
    sqlite3_bind_text(entry, 4, ref.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(entry, 5, n + 1);
    Check(sqlite3_step(entry), bare.db(), "seed entry");
    sqlite3_reset(entry);

    const std::string rideId = "ride-" + std::to_string(n);
    // Neighbouring rides land in different parks: with 1000 parks, rides 0, 1 and 2 go to 0, 31
    // and 62. The max keeps the divisor at 1 when there are fewer than 100 rides.
    const std::string park = "park-" + std::to_string((n * 31) % std::max(1, size / kRidesPerOwner));
    const std::string owner = Owner(n);
    const std::string data = RideData(n);
    sqlite3_bind_text(ride, 1, rideId.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(ride, 2, park.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(ride, 3, owner.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(ride, 4, data.c_str(), -1, SQLITE_TRANSIENT);
    // Creation times rise by one per ride, so they never tie and newest first means highest n
    // first.
    sqlite3_bind_int64(ride, 5, 1'700'000'000'000 + n);
    sqlite3_bind_int64(ride, 6, 1'700'000'000'000 + n);
    Check(sqlite3_step(ride), bare.db(), "seed ride");
    sqlite3_reset(ride);
  }
  // The inserts chose their own post_seq values, 1 to size, so the stored sequence is moved up to
  // the last one used.
  bare.Exec("UPDATE sequences SET value = (SELECT MAX(post_seq) FROM leaderboard_entries) WHERE name = 'post_seq'");
  bare.Exec("COMMIT");
}

// Microseconds per call: the median over the rounds of a batch's average.
double Measure(int rounds, int batch, const std::function<void()>& call) {
  for (int i = 0; i < batch; ++i) call();  // warm the caches
  std::vector<double> averages;
  for (int r = 0; r < rounds; ++r) {
    const auto start = Clock::now();
    for (int i = 0; i < batch; ++i) call();
    averages.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count() / batch);
  }
  std::sort(averages.begin(), averages.end());
  // The middle of the sorted averages, the fourth of 7; an even count takes the upper of the two
  // middle ones. ParseArgs guarantees at least one round, so the list is not empty.
  return averages[averages.size() / 2];
}

// Failed replies are counted, not fatal: the run goes on and main turns the count into the exit
// code.
int failures = 0;

void Require(const services::backend::ServiceReply& reply, const char* what) {
  if (reply.ok()) return;
  std::fprintf(stderr, "%s failed: %s\n", what, reply.body.c_str());
  ++failures;
}

// The goal is only printed. A ratio above it does not change the exit code.
void Row(const char* what, double backend, double bare, const char* goal) {
  std::printf("%-44s backend %9.1f us   bare SQLite %9.1f us   ratio %5.2f  (%s)\n", what, backend, bare,
              backend / bare, goal);
}

}  // namespace

// The order matters: the service opens and creates the store, the bare connection joins it, the
// seeding fills it, and only then does a sign-in give the session that the measured requests
// carry.
int main(int argc, char** argv) {
  Settings s;
  if (!ParseArgs(argc, argv, s)) {
    std::fprintf(stderr, "usage: kivra_backend_bench [--size N] [--rounds R]\n");
    return 2;
  }
  // A writable array, because mkdtemp replaces the X characters in place with the name it made.
  char pattern[] = "/tmp/kivra-backend-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const std::filesystem::path dir = pattern;
  const std::filesystem::path file = dir / "backend.db";

  // The service's clock refers to this variable, so it is declared before the service and outlives
  // it.
  int64_t now = 1'767'225'600'000;
  BackendService service;
  services::backend::BackendOptions options;
  options.storePath = file;
  options.passwordIterations = 1000;
  // Requests 10 ms apart on the server's clock: a session's sighting is written every 500th.
  service.Open(options, [&now] { return now += 10; });
  Bare bare(file);

  const auto seedStart = Clock::now();
  Seed(bare, s.size);
  const double seedSeconds = std::chrono::duration<double>(Clock::now() - seedStart).count();

  auto call = [&service](const char* operation, const Json& data, const std::string& session) {
    return service.Handle(Json{{"operation", operation}, {"sessionId", session}, {"data", data}});
  };
  const auto signedIn = services::backend::SafeJson::Parse(
      call("authenticateAnonymous", {{"anonymousId", "bench-device"}, {"forceCreate", true}}, "").body);
  const std::string session = (*signedIn)["data"]["sessionId"];
  const std::string size = std::to_string(s.size);
  std::printf(
      "The local backend beside bare SQLite, one store: %d profiles, %d board entries, %d rides "
      "(seeded in %.1f s, one transaction)\n",
      s.size, s.size, s.size, seedSeconds);

  // Calls per round. With the warm-up batch, 7 rounds make (7 + 1) * 200 = 1600 calls per figure.
  const int batch = 200;
  // ---- Leaderboard page ----
  {
    // Built once outside the timing, so the cost of making the request is not charged to the
    // service.
    const Json request{
        {"operation", "getGlobalLeaderboardPage"},
        {"sessionId", session},
        {"data", {{"leaderboardId", kBoard}, {"sort", "HIGH_TO_LOW"}, {"startIndex", 0}, {"endIndex", kPage - 1}}}};
    // Checked once before timing, since an error reply could come back quickly and pass for a good
    // figure.
    Require(service.Handle(request), "page");
    // The left join keeps entries that have no profile and gives them an empty name. Equal scores
    // are ordered by the lower post_seq.
    sqlite3_stmt* q = bare.Prepare(
        "SELECT e.profile_id, COALESCE(p.player_name, ''), e.score, e.data, e.posted_at "
        "FROM leaderboard_entries e LEFT JOIN profiles p ON p.profile_id = e.profile_id "
        "WHERE e.leaderboard_id = ? ORDER BY e.score DESC, e.post_seq ASC LIMIT ?");
    const double b = Measure(s.rounds, batch, [&] { service.Handle(request); });
    const double r = Measure(s.rounds, batch, [&] {
      // Binding is inside the timed call, as it is part of answering a request with a prepared
      // statement.
      sqlite3_bind_text(q, 1, kBoard, -1, SQLITE_STATIC);
      sqlite3_bind_int(q, 2, kPage);
      Bare::ReadAll(q);
    });
    Row(("leaderboard page (50 of " + size + ")").c_str(), b, r, "goal <= 2");
  }

  // ---- Entity lists, newest first ----
  const char* kColumns = "entity_id, entity_type, indexed_id, owner_id, version, data, created_at, updated_at";
  // One list asked in two ways: the request for the service and the SQL for the bare connection.
  // The values fill the SQL's placeholders in order, and the LIMIT placeholder comes last.
  struct ListCase {
    std::string label;
    Json request;
    std::string sql;
    std::vector<std::string> values;
  };
  // An owner from the middle of the store: ride 50000 of 100000 belongs to owner-500.
  const std::string owner = Owner(s.size / 2);
  // Has rides once the size reaches 200; below that park-0 is the only park.
  const std::string park = "park-1";
  std::vector<ListCase> lists = {
      {"rides of one owner, newest first",
       Json{{"operation", "getEntityList"},
            {"sessionId", session},
            {"data",
             {{"where", {{"ownerId", owner}, {"entityType", "trxRide"}}},
              {"orderBy", {{"createdAt", -1}}},
              {"maxReturn", kPage}}}},
       std::string("SELECT ") + kColumns +
           " FROM entities WHERE owner_id = ? AND entity_type = ? ORDER BY created_at DESC, seq DESC LIMIT ?",
       {owner, "trxRide"}},
      {"all rides, newest first (50)",
       Json{{"operation", "getEntityList"},
            {"sessionId", session},
            {"data", {{"where", {{"entityType", "trxRide"}}}, {"orderBy", {{"createdAt", -1}}}, {"maxReturn", kPage}}}},
       std::string("SELECT ") + kColumns +
           " FROM entities WHERE entity_type = ? ORDER BY created_at DESC, seq DESC LIMIT ?",
       {"trxRide"}},
      {"rides by indexed id (one park)",
       Json{{"operation", "getEntityListByIndexedId"},
            {"sessionId", session},
            {"data", {{"entityIndexedId", park}, {"maxReturn", kPage}}}},
       std::string("SELECT ") + kColumns + " FROM entities WHERE indexed_id = ? ORDER BY seq ASC LIMIT ?",
       {park}},
  };
  for (ListCase& c : lists) {
    Require(service.Handle(c.request), c.label.c_str());
    sqlite3_stmt* q = bare.Prepare(c.sql.c_str());
    const double b = Measure(s.rounds, batch, [&] { service.Handle(c.request); });
    const double r = Measure(s.rounds, batch, [&] {
      int i = 1;
      for (const std::string& v : c.values) sqlite3_bind_text(q, i++, v.c_str(), -1, SQLITE_STATIC);
      // The loop leaves i at the placeholder after the last value, which is the LIMIT: 3 for the
      // owner list, 2 for the others.
      sqlite3_bind_int(q, i, kPage);
      Bare::ReadAll(q);
    });
    Row(c.label.c_str(), b, r, "goal <= 2");
  }

  // ---- Posting: an empty board against the full one ----
  {
    // Shared by both boards and raised on each post, so no post repeats an earlier score.
    int64_t score = 0;
    auto post = [&](const char* board) {
      Require(call("postScoreToLeaderboard", {{"leaderboardId", board}, {"score", ++score}, {"data", Json::object()}},
                   session),
              "post");
    };
    const double empty = Measure(s.rounds, batch, [&] { post("trxRidesNewEmpty"); });
    // Runs the same lambda as the line above on the seeded board, so the two figures differ by the
    // board and not by the request.
    const double full = Measure(s.rounds, batch, [&] { post(kBoard); });
    // The first call inserts the row for bare-poster and later ones take the conflict branch and
    // update it, so the board grows by one entry at most.
    sqlite3_stmt* upsert = bare.Prepare(
        "INSERT INTO leaderboard_entries (leaderboard_id, profile_id, score, data, posted_at, post_seq) "
        "VALUES (?, 'bare-poster', ?, '{}', 0, ?) ON CONFLICT (leaderboard_id, profile_id) DO UPDATE SET "
        "score = excluded.score, post_seq = excluded.post_seq");
    // Serves as score and as post_seq. Seeded scores stay below 1000003, so each bare post goes to
    // the top of the board.
    int64_t seq = 10'000'000;
    const double bareFull = Measure(s.rounds, batch, [&] {
      // The transaction is inside the timed call, so the figure includes the commit.
      bare.Exec("BEGIN IMMEDIATE");
      sqlite3_bind_text(upsert, 1, kBoard, -1, SQLITE_STATIC);
      sqlite3_bind_int64(upsert, 2, ++seq);
      sqlite3_bind_int64(upsert, 3, seq);
      Bare::ReadAll(upsert);
      bare.Exec("COMMIT");
    });
    Row(("leaderboard post, board of " + size).c_str(), full, bareFull, "bare: upsert in its transaction");
    // Both figures here come from the service, so Row, which labels the second one as bare SQLite,
    // does not fit.
    std::printf("%-44s empty board %9.1f us   board of %s %9.1f us   ratio %5.2f  (goal: flat, about 1)\n",
                "leaderboard post, empty against full", empty, size.c_str(), full, full / empty);
  }

  std::error_code ignored;
  // The overload with an error code does not throw, so a failed cleanup leaves the result of the
  // run alone.
  std::filesystem::remove_all(dir, ignored);
  return failures == 0 ? 0 : 1;
}
