#pragma once
// "GetParkNames" {"parkIds": "id1;id2;..."}: the park names of those users, each id once, in
// the order given; empty pieces and unknown ids are skipped. The response is
//   {"data": {"Parks": [{"Id": "<id>", "Name": "<park name>"}, ...]}, "status": 200}
// so that the whole reply text reads
//   {"data":{"response":{"data":{"Parks":[...]},"status":200},"success":true},"status":200}
// with the park-names document 28 characters after its start and 44 before its end, where
// older clients cut it out. Refusals: kInvalidParameter.

#include "engine/core/Json.h"
#include "services/backend/ScriptReply.h"

namespace services::backend {

class ScriptCaller;

class ParkNamesScript {
 public:
  static constexpr const char* kName = "GetParkNames";
  // At most this many ids are looked up (the follower lists show 100).
  static constexpr size_t kMaxIds = 1000;
  static ScriptReply Run(ScriptCaller& caller, const engine::Json& params);
};

}  // namespace services::backend
