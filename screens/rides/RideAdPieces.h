#pragma once
// The ad widgets a ride scene drives: the tile ads it hides without a gyroscope and the
// billboards that wait for the ride to start loading them.

class RideAdPieces {
 public:
  RideAdPieces() = delete;

  // Hides every active tile ad of the loaded scenes; the number hidden.
  static int HideTileAds();
  // Every active billboard of the loaded scenes whose show mode is Manual starts loading its ad;
  // the number started.
  static int LoadManualBillboards();
};
