#pragma once
// One fetch-and-activate of the remote configuration: done once it has ended, successfully or not.

#include "engine/routines/AsyncOperation.h"
#include "services/remoteconfig/RemoteFetchStatus.h"

namespace services {

class RemoteConfigFetch : public engine::AsyncOperation {
 public:
  RemoteFetchStatus status() const { return status_; }
  bool ended() const { return status_ != RemoteFetchStatus::Pending; }

  // Ends the fetch; later calls do nothing. Used by the service that runs it.
  void End(RemoteFetchStatus status);

 private:
  RemoteFetchStatus status_ = RemoteFetchStatus::Pending;
};

}  // namespace services
