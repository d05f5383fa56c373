#pragma once
// The base of tile-ad providers: the component beside a UITileAd that finds something to show
// on it. The base provider shows nothing.

#include "engine/core/Behaviour.h"

namespace Zentor {

class UITileAd;

class TileAdProvider : public engine::Behaviour {
 public:
  // How much the provider would earn on this tile; -1: nothing.
  virtual float OnGetCpmIndication(UITileAd* tile) { return -1.0f; }
  virtual void OnInit(UITileAd* tile) {}
  virtual void OnUpdate() {}
  virtual void OnClose() {}
  virtual void OnClick() {}
};

}  // namespace Zentor
