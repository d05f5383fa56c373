#pragma once
// Strips ad widgets from a scene when ads are off: as soon as it is created it destroys every
// link tile and tile ad with its object, and deactivates every billboard's object and every
// object of `customDisables`. With ads on it does nothing. The widget kinds belong to other
// areas of the app and are found by their registered type names.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Zentor {

class AdTerminator : public engine::Behaviour {
 public:
  static constexpr const char* kLinkTile = "UILinkTile";
  static constexpr const char* kTileAd = "UITileAd";
  static constexpr const char* kBillboard = "BillboardAd";

  std::vector<engine::Ref<engine::GameObject>> customDisables;

  void Awake() override;
};

}  // namespace Zentor
