#pragma once
// A developer's probe of the rides service: a component whose registered methods run one
// rides-service operation each and log the outcome as a line beginning "[rides] ", so a player
// script (`call PATH RidesProbe.METHOD [ARG]`, then `until-log`) or a scene button can drive
// the online side without the menus. No menu of the app leads to it.
//
//   {"type": "RidesProbe"}

#include <string>

#include "engine/core/Behaviour.h"

namespace TRX::Online {

class RidesProbe : public engine::Behaviour {
 public:
  static constexpr const char* kPrefix = "[rides] ";

  // ---- Account ----
  void SignIn();
  void SetParkName(const std::string& name);
  // The profile id this device signs in as.
  std::string UserId();
  // "cash C diamonds D level L".
  void LogBalances();

  // ---- Rides ----
  void PublishRide(const std::string& name);
  void ListTopRides();
  void ListOwnRides();

  // ---- Parks and follows ----
  void SearchParks(const std::string& query);
  // Follows (or stops following) the first park whose name is exactly this one.
  void FollowParkNamed(const std::string& name);
  void UnfollowParkNamed(const std::string& name);
  void RefreshFollowing();
  void ListFollowers();

  // ---- Economy and content ----
  void GatherAndClaimEarnings();
  void IssueCashBonus(int cash);
  void UnlockContent(const std::string& packId);
  void RefreshLicenses();

 private:
  void FollowNamed(const std::string& name, bool follow);
  static void Log(const std::string& line);
  static void LogFailure(const std::string& what, int code, const std::string& text);
};

}  // namespace TRX::Online
