#pragma once
// Settings of the process's local backend service, in a per-process slot:
//   engine::Static<services::backend::BackendOptions>()
// Set them before the first backend request of the process; the service reads them when it
// opens its store. The player sets `storePath` from its --backend option; several processes
// given the same file share one backend.

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "services/backend/XpLevel.h"

namespace services::backend {

struct BackendOptions {
  // The store file; empty: "backend.db" in the data folder.
  std::filesystem::path storePath;
  // Balances of a new profile.
  int64_t startingCash = 10000;
  int64_t startingDiamonds = 10;
  // The experience-level table (XpLevelTable::Defaults() unless configured).
  std::vector<XpLevel> xpLevels;
  // Boards that keep each player's highest score; every other board keeps the latest post.
  std::set<std::string> keepHighestBoards = {"trxTopRides", "trxMostViewed", "trxRidesValue"};
  // PBKDF2 work factor for new password hashes; tests set it low.
  int passwordIterations = 600000;
  int minPasswordLength = 4;
  int maxPasswordLength = 128;
  // A session the client neither uses nor keeps alive with its heartbeat ends after this long.
  double sessionIdleSeconds = 1800.0;
  // How long a request waits for another process that holds the store.
  int busyTimeoutMs = 5000;
  // Added to the engine's immune clock to give the server's clock.
  int64_t serverClockOffsetMs = 0;
  // Bonuses the earnings script grants without a ride (rewarded ads, the bonus wheel, offers):
  // per kind ("cash", "diamonds", "xp") the amounts the app gives, and how many one profile
  // may be granted within an hour.
  std::map<std::string, std::set<int64_t>> bonusAmounts = {{"cash", {5000, 10000}}, {"diamonds", {10}}};
  int bonusesPerHour = 12;
  // A session's last sighting is written at most once in this many seconds (0: every request).
  int64_t sessionTouchSeconds = 5;

  // ---- Abuse limits (each refusal has its reason code and changes nothing) ----
  // Verification and password-reset mails within any hour: per address, and per profile that
  // asks for them (a reset asked by one profile for another's address counts for both).
  int mailsPerAddressPerHour = 3;
  int mailsPerProfilePerHour = 5;
  // Wrong passwords, counted per identity (address) and per device (the asking session's
  // device id): this many are answered at once; after each further one the next try must
  // wait passwordDelaySeconds, doubled per further wrong password; at passwordLockFailures
  // tries are refused for passwordLockSeconds. A streak ends passwordLockSeconds after its
  // last wrong password; a right password ends the identity's streak.
  int passwordFreeFailures = 3;
  int64_t passwordDelaySeconds = 2;
  int passwordLockFailures = 10;
  int64_t passwordLockSeconds = 900;
  // Moving a device id onto an existing profile (restoring an account on a new device) needs
  // a session made by that profile's e-mail sign-in at most this long ago.
  int64_t deviceAttachProofSeconds = 300;
  // Per statistic the amounts one request may add; a statistic not named is refused. The app
  // counts each newly listed ride once, in the store-wide "trxRidesCreated" and the user's own
  // "ridesCreated".
  std::map<std::string, std::set<int64_t>> globalStatisticSteps = {{"trxRidesCreated", {1}}};
  std::map<std::string, std::set<int64_t>> userStatisticSteps = {{"ridesCreated", {1}}};

  BackendOptions();

  std::filesystem::path ResolvedStorePath(const std::filesystem::path& dataDir) const;

  // Applies a JSON section such as a services file's "backend":
  //   {"store": "FILE", "startingCash": 5000, "startingDiamonds": 5, "xpLevels": [...],
  //    "keepHighest": ["trxTopRides"], "passwordIterations": 100000, "sessionIdleSeconds": 1800,
  //    "minPasswordLength": 4, "maxPasswordLength": 128, "busyTimeoutMs": 5000,
  //    "serverClockOffsetMs": 0, "bonuses": {"cash": [5000, 10000], "diamonds": [10]},
  //    "bonusesPerHour": 12, "sessionTouchSeconds": 5, "mailsPerAddressPerHour": 3,
  //    "mailsPerProfilePerHour": 5, "passwordFreeFailures": 3, "passwordDelaySeconds": 2,
  //    "passwordLockFailures": 10, "passwordLockSeconds": 900, "deviceAttachProofSeconds": 300,
  //    "statistics": {"global": {"trxRidesCreated": [1]}, "user": {"ridesCreated": [1]}}}
  // Members it does not name stay as they are. False with a message (and nothing changed) when
  // a member is of the wrong kind or out of range.
  bool Apply(const engine::Json& section, std::string& error);
};

}  // namespace services::backend
