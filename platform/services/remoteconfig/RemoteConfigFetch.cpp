/*
 * Ends a fetch once, storing the status before Complete() signals the operation.
 */
#include "services/remoteconfig/RemoteConfigFetch.h"

namespace services {

void RemoteConfigFetch::End(RemoteFetchStatus status) {
  if (ended() || status == RemoteFetchStatus::Pending) return;
  status_ = status;
  Complete();
}

}  // namespace services
