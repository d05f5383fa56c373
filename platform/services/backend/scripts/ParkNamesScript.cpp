/*
 * Looks up the names for a list of park ids and wraps them in the nested document that clients
 * expect.
 */
#include "services/backend/scripts/ParkNamesScript.h"

#include <set>

#include "services/backend/RequestParams.h"
#include "services/backend/ScriptCaller.h"
#include "services/backend/scripts/FollowScripts.h"

namespace services::backend {

ScriptReply ParkNamesScript::Run(ScriptCaller& caller, const engine::Json& params) {
  const RequestParams p(params);
  const std::string text = p.Text("parkIds", RequestParams::kMaxTextBytes * 16, true);
  engine::Json parks = engine::Json::array();
  std::set<std::string> seen;
  for (const std::string& id : FollowScripts::SplitIds(text)) {
    // The limit counts distinct pieces, including malformed and unknown ids, so it bounds the
    // lookups and not the names returned.
    if (seen.size() >= kMaxIds) break;
    // The insert comes first, so a repeated id is skipped without a second lookup: "a;b;a" looks
    // up a and b once each.
    if (!seen.insert(id).second || !RequestParams::IsId(id)) continue;
    auto profile = caller.stores().profiles.Find(id);
    if (!profile) continue;
    engine::Json park = engine::Json::object();
    park["Id"] = id;
    park["Name"] = profile->playerName;
    parks.push_back(std::move(park));
  }
  engine::Json document = engine::Json::object();
  document["Parks"] = std::move(parks);
  engine::Json response = engine::Json::object();
  response["data"] = std::move(document);
  response["status"] = 200;
  return ScriptReply::Success(std::move(response));
}

}  // namespace services::backend
