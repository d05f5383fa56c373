/*
 * Takes its own copy of the shared channel list at start, so later changes to that list do not
 * show in the field.
 */
#include "screens/menu/MenuStandIn.h"

#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "screens/catalogue/FetchContent.h"

void MenuStandIn::Start() {
  channels = FetchContent::channels();
  std::string titles;
  // The separator depends on the text so far: "A" then "B" gives "A, B".
  for (const ChannelInfo& channel : channels) titles += (titles.empty() ? "" : ", ") + channel.title;
  engine::Log::Info("menu '" + menu + "': " + std::to_string(channels.size()) + " channels" +
                    (titles.empty() ? "" : ": " + titles));
}

KIVRA_REGISTER_COMPONENT(MenuStandIn, engine::Behaviour) {
  type.Field("menu", &MenuStandIn::menu).Field("channels", &MenuStandIn::channels);
}
