/*
 * Maps a channel index to a video link by way of the shared list in FetchContent, which is read
 * afresh at each call.
 */
#include "screens/dashboard/DashboardBase.h"

#include <string>

#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "screens/catalogue/FetchContent.h"
#include "services/device/Links.h"

void DashboardBase::PreloadStartup() {}

void DashboardBase::OpenVideoChannel(int channel) {
  const auto& channels = FetchContent::channels();
  // With 3 channels, 0 to 2 pass, while 3 and -1 end in the warning.
  if (channel < 0 || static_cast<std::size_t>(channel) >= channels.size()) {
    engine::Log::Warning("no catalogue channel " + std::to_string(channel) + " (the catalogue has " +
                         std::to_string(channels.size()) + ")");
    return;
  }
  const ChannelInfo& info = channels[static_cast<std::size_t>(channel)];
  // Calling front() on an empty vector is undefined, so this test has to come first.
  if (info.content.empty()) return;
  services::Links::Open(info.content.front().url);
}

KIVRA_REGISTER_COMPONENT(DashboardBase, engine::Behaviour) {
  type.Method("OpenVideoChannel", &DashboardBase::OpenVideoChannel);
}
