#pragma once
// The ad widgets a ride scene drives, reached by their registered type names: they belong to
// the ad area of the app, which the ride scenes do not depend on. Where a kind is not part of
// the build the step is skipped with a warning.

#include <string>

class RideAdPieces {
 public:
  RideAdPieces() = delete;

  static constexpr const char* kTileAd = "UITileAd";
  static constexpr const char* kBillboard = "BillboardAd";
  // The billboards' show mode that waits for the scene to start loading.
  static constexpr const char* kManualMode = "Manual";
  static constexpr int kManualModeValue = 1;

  // Hides every tile ad of the loaded scenes (SetVisibility(false)); the number hidden.
  static int HideTileAds();
  // Every billboard of the loaded scenes whose show mode is Manual starts loading its ad
  // (LoadBillboard); the number started.
  static int LoadManualBillboards();

 private:
  static bool InBuild(const char* typeName, const std::string& step);
};
