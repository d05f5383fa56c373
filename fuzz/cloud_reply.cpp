// Replies of the backend as the cloud client reads them: the input is the reply body the
// client package hands over (the first byte picks the operation, the second whether the reply
// is a success or a failure), delivered through the client package on the next frames.

#include "FuzzSupport.h"
#include "engine/core/Engine.h"
#include "online/cloud/ScriptParameters.h"
#include "online/cloud/ztCloud.h"
#include "services/backend/LocalBackend.h"

namespace {

using namespace ZT::Cloud::API;

template <class T>
void Ignore(const T&) {}

void Call(int which) {
  const CloudCallback any = [](const CloudResult&) {};
  switch (which % 12) {
    case 0: ztCloud::Authenticate(any, any); break;
    case 1: ztCloud::GetUserAttributes(Ignore<CloudResultKeyPairs>, any); break;
    case 2: ztCloud::GetUserInfo("p1", Ignore<CloudUserInfo>, any); break;
    case 3: ztCloud::SearchUsers("park", 10, Ignore<CloudResultUsers>, any); break;
    case 4: ztCloud::GetXpLevelsMetaData(Ignore<CloudResultXPLevels>, any); break;
    case 5: ztCloud::GetUserSingeltonData("trxUser", any, any); break;
    case 6: ztCloud::GetGlobalData("e1", any, any); break;
    case 7: ztCloud::GetGlobalDataListByOwner("p1", 10, Ignore<CloudResultList>, any); break;
    case 8: ztCloud::GetLeaderboardList("trxTopRides", 0, 9, Ignore<CloudResultLeaderboard>, any); break;
    case 9: ztCloud::GetLeaderboardPlayerView("trxTopRides", 2, 2, Ignore<CloudResultLeaderboard>, any); break;
    case 10: ztCloud::RunServerScript("trxGetBalance", ScriptParameters(), any, any); break;
    default: ztCloud::GetAccountIdentities(Ignore<AccountIdentities>, any); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  engine::Engine& running = kivra::fuzz::RunningEngine();
  auto& backend = services::backend::LocalBackend::Instance();
  services::backend::ServiceReply reply;
  if (data[1] % 2 == 0) {
    reply.status = 200;
  } else {
    reply.status = 400;
    reply.reasonCode = 40000 + data[1];
  }
  reply.body = kivra::fuzz::Text(data + 2, size - 2);
  static const std::vector<std::string> operations = backend.service().OperationNames();
  for (const auto& operation : operations) backend.SetCannedReply(operation, reply, 1);
  backend.SetCannedReply("trxGetBalance", reply, 1);
  Call(data[0]);
  running.StepFrames(2);
  backend.requestLog().Clear();
  return 0;
}
