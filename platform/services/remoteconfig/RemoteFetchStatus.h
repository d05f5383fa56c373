#pragma once
// How a remote-configuration fetch ended, or that it has not ended yet.

#include <string>

namespace services {

enum class RemoteFetchStatus { Pending, Completed, Failed, Cancelled };

// "Pending", "Completed", "Failed" or "Cancelled".
std::string RemoteFetchStatusName(RemoteFetchStatus status);

}  // namespace services
