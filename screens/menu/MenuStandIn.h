#pragma once
// Stands in for a menu's controller until the dashboards exist: when it starts it takes a copy
// of the channel catalogue (readable as its `channels` field) and logs what the menu would
// list.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "screens/catalogue/ChannelInfo.h"

class MenuStandIn : public engine::Behaviour {
 public:
  std::string menu;
  std::vector<ChannelInfo> channels;

  void Start() override;
};
