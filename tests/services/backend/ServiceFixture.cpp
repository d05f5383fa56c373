/*
 * Drives a backend service the way a client does: a call is packed into one JSON request, handed
 * to Handle, and the reply's status and body are checked before a test sees the data. Ok and
 * Refused both go through Call and expect opposite outcomes, and SignInAnonymous builds on Ok. The
 * service reads its time through a lambda over now_, so a test moves time by assigning that field.
 */
#include "ServiceFixture.h"

#include "services/backend/SafeJson.h"

namespace kivra::test {

using services::backend::SafeJson;

ServiceFixture::ServiceFixture() {
  options_.storePath = dir_ / "backend.db";
  options_.passwordIterations = 1000;
  options_.startingCash = 5000;
  options_.startingDiamonds = 5;
  service_.Open(options_, [this] { return now_; });
}

// change edits options_ in place, so a second Reopen builds on the first one's changes; now_
// carries over as well.
void ServiceFixture::Reopen(const std::function<void(services::backend::BackendOptions&)>& change) {
  change(options_);
  service_.Open(options_, [this] { return now_; });
}

services::backend::ServiceReply ServiceFixture::Call(const std::string& operation, const engine::Json& data,
                                                     const std::string& sessionId) {
  engine::Json request = engine::Json::object();
  request["operation"] = operation;
  request["sessionId"] = sessionId;
  request["data"] = data;
  return service_.Handle(request);
}

engine::Json ServiceFixture::Ok(const std::string& operation, const engine::Json& data, const std::string& sessionId) {
  auto reply = Call(operation, data, sessionId);
  EXPECT_EQ(reply.status, 200) << operation << ": " << reply.body;
  auto parsed = SafeJson::Parse(reply.body);
  if (!parsed || !parsed->is_object() || !parsed->contains("data")) {
    ADD_FAILURE() << operation << " answered " << reply.body;
    // ADD_FAILURE does not stop the test, so the caller goes on with null; SignInAnonymous catches
    // that with is_object().
    return nullptr;
  }
  return (*parsed)["data"];
}

int ServiceFixture::Refused(const std::string& operation, const engine::Json& data, const std::string& sessionId) {
  auto reply = Call(operation, data, sessionId);
  EXPECT_NE(reply.status, 200) << operation << " succeeded: " << reply.body;
  auto error = SafeJson::Parse(reply.body);
  EXPECT_TRUE(error && (*error)["reason_code"] == reply.reasonCode && (*error)["status"] == reply.status) << reply.body;
  return reply.reasonCode;
}

SignedIn ServiceFixture::SignInAnonymous(const std::string& anonymousId, const std::string& profileId,
                                         const std::string& sessionId) {
  engine::Json data = Ok("authenticateAnonymous",
                         {{"anonymousId", anonymousId}, {"profileId", profileId}, {"forceCreate", true}}, sessionId);
  if (!data.is_object()) return {};
  return SignedIn{data.value("profileId", ""), data.value("sessionId", ""), data};
}

}  // namespace kivra::test
