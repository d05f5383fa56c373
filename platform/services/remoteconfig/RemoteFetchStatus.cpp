/*
 * Maps each fetch status to its name; a value outside the enumerators falls past the switch and
 * gives "Unknown".
 */
#include "services/remoteconfig/RemoteFetchStatus.h"

namespace services {

std::string RemoteFetchStatusName(RemoteFetchStatus status) {
  switch (status) {
    case RemoteFetchStatus::Pending: return "Pending";
    case RemoteFetchStatus::Completed: return "Completed";
    case RemoteFetchStatus::Failed: return "Failed";
    case RemoteFetchStatus::Cancelled: return "Cancelled";
  }
  return "Unknown";
}

}  // namespace services
