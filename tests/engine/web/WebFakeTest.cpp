// Web requests carried by the scripted fake: outcomes, timing on frames, limits, the request log.

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"
#include "engine/web/CurlTransport.h"
#include "engine/web/WebFake.h"
#include "engine/web/WebRequest.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using engine::WebFake;
using engine::WebRequest;
using Result = engine::WebRequest::Result;

// Scripts the answers to web requests through routes, then checks what each request reports and on
// which frame. A test adds routes to the installed fake, sends requests and steps the harness; the
// answers come from stepping, so nothing is delivered inside Send. The fake also keeps a log of
// what was sent, which the tests read to check methods, headers, bodies and frames. Later tests
// cover how the fake is replaced or lost with its engine, a routine waiting on a request, and
// sending with no engine at all.
class WebFakeTest : public ::testing::Test {
 protected:
  EngineHarness h;
  // Declared after h so that the engine is already running when the fake is installed into it.
  WebFake& fake = WebFake::Install();
};

TEST_F(WebFakeTest, SuccessArrivesAtTheNextFrameNeverInsideSend) {
  fake.Route("https://cdn.example.com/track.json").Body(R"({"loops":3})").Header("Content-Type", "application/json");
  auto req = WebRequest::Get("https://cdn.example.com/track.json");
  int completions = 0;
  // The handler is attached before Send, so a completion at any moment would be counted; exactly
  // one is expected after the step.
  req->OnCompleted([&](engine::AsyncOperation&) { ++completions; });
  req->Send();
  EXPECT_FALSE(req->isDone());
  EXPECT_EQ(req->result(), Result::InProgress);
  EXPECT_EQ(req->responseCode(), 0);
  EXPECT_EQ(req->downloadProgress(), 0.0f);

  h.Step();
  ASSERT_TRUE(req->isDone());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(req->result(), Result::Success);
  EXPECT_EQ(req->responseCode(), 200);
  EXPECT_EQ(req->error(), "");
  EXPECT_EQ(req->text(), R"({"loops":3})");
  // data() and text() are two views of the same body bytes.
  EXPECT_EQ(std::string(req->data().begin(), req->data().end()), req->text());
  EXPECT_EQ(req->downloadedBytes(), req->text().size());
  EXPECT_EQ(req->downloadProgress(), 1.0f);
  EXPECT_EQ(req->GetResponseHeader("content-type"), "application/json");
  EXPECT_EQ(req->GetResponseHeader("X-Missing"), "");
  // A finished request leaves the fake's active count.
  EXPECT_EQ(fake.activeRequests(), 0u);
}

TEST_F(WebFakeTest, ProtocolErrorKeepsTheBody) {
  fake.Route("https://api.example.com/scores").Status(404).Body("no such board");
  auto req = WebRequest::Get("https://api.example.com/scores")->Send();
  h.Step();
  EXPECT_EQ(req->result(), Result::ProtocolError);
  EXPECT_EQ(req->responseCode(), 404);
  EXPECT_EQ(req->error(), "HTTP/1.1 404 Not Found");
  EXPECT_EQ(req->text(), "no such board");
}

// Both requests fail with response code 0. An unmatched one also logs a warning, and that text
// names the method, which error() leaves out.
TEST_F(WebFakeTest, FailureAndUnmatchedRequestsAreConnectionErrors) {
  fake.Route("https://down.example.com/*").Fail("Cannot resolve destination host");
  auto failing = WebRequest::Get("https://down.example.com/a")->Send();
  auto unmatched = WebRequest::Get("https://nowhere.example.com/b?x=1")->Send();
  h.Step();
  EXPECT_EQ(failing->result(), Result::ConnectionError);
  EXPECT_EQ(failing->error(), "Cannot resolve destination host");
  EXPECT_EQ(failing->responseCode(), 0);
  EXPECT_EQ(unmatched->result(), Result::ConnectionError);
  EXPECT_EQ(unmatched->error(), "no route for https://nowhere.example.com/b?x=1");
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, "no route for GET https://nowhere.example.com/b?x=1"));
}

// An undelayed answer takes one step, so a delay of 3 makes it four: still pending after Step(3),
// done after one more.
TEST_F(WebFakeTest, DelayCountsFramesAfterTheNext) {
  fake.Route("https://slow.example.com/").Body("late").DelayFrames(3);
  auto req = WebRequest::Get("https://slow.example.com/")->Send();
  h.Step(3);
  EXPECT_FALSE(req->isDone());
  h.Step();
  ASSERT_TRUE(req->isDone());
  EXPECT_EQ(req->text(), "late");
}

TEST_F(WebFakeTest, NeverCompletingRequestCanBeAbandonedOrAborted) {
  fake.Route("https://hang.example.com/*").Never();
  {
    // The inner scope holds the only reference, so leaving it destroys a request that is still
    // pending.
    auto dropped = WebRequest::Get("https://hang.example.com/dropped")->Send();
    h.Step(5);
    EXPECT_FALSE(dropped->isDone());
    EXPECT_EQ(fake.activeRequests(), 1u);
  }
  EXPECT_EQ(fake.activeRequests(), 0u);  // dropping the last reference took it off the fake
  // Stepping on after the drop shows that the fake no longer tries to reach the destroyed request.
  h.Step(2);

  auto aborted = WebRequest::Get("https://hang.example.com/aborted")->Send();
  int completions = 0;
  aborted->OnCompleted([&](engine::AsyncOperation&) { ++completions; });
  h.Step();
  aborted->Abort();
  // Abort completes the request on the spot, with its handler run, and does not wait for the next
  // frame.
  EXPECT_TRUE(aborted->isDone());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(aborted->result(), Result::ConnectionError);
  EXPECT_EQ(aborted->error(), "Request aborted");
  EXPECT_EQ(fake.activeRequests(), 0u);
  aborted->Abort();  // a second abort changes nothing
  EXPECT_EQ(completions, 1);
}

TEST_F(WebFakeTest, TimeoutRunsOnTheEngineClock) {
  fake.Route("https://hang.example.com/").Never();
  auto req = WebRequest::Get("https://hang.example.com/");
  req->SetTimeout(0.5);
  req->Send();
  // The checks sit 0.1 s either side of the 0.5 s timeout: 0.4 s is too early, and 0.4 + 0.2 = 0.6
  // s is past it. The margin keeps the length of a single frame from deciding the result.
  h.StepSeconds(0.4);
  EXPECT_FALSE(req->isDone());
  h.StepSeconds(0.2);
  ASSERT_TRUE(req->isDone());
  EXPECT_EQ(req->result(), Result::ConnectionError);
  EXPECT_EQ(req->error(), "Request timeout");
}

TEST_F(WebFakeTest, BodyOverTheLimitIsADataProcessingErrorWithoutBody) {
  fake.Route("https://cdn.example.com/big").Body(std::string(2048, 'x'));
  // Exactly as long as the limit, so this one must pass while the 2048-byte body fails.
  fake.Route("https://cdn.example.com/fits").Body(std::string(1024, 'y'));
  auto big = WebRequest::Get("https://cdn.example.com/big");
  big->SetMaxResponseBytes(1024);
  big->Send();
  auto fits = WebRequest::Get("https://cdn.example.com/fits");
  fits->SetMaxResponseBytes(1024);
  fits->Send();
  h.Step();
  EXPECT_EQ(big->result(), Result::DataProcessingError);
  EXPECT_NE(big->error().find("1024"), std::string::npos) << big->error();
  EXPECT_TRUE(big->text().empty());
  EXPECT_TRUE(big->data().empty());
  EXPECT_EQ(fits->result(), Result::Success);
  EXPECT_EQ(fits->text().size(), 1024u);
}

TEST_F(WebFakeTest, RequestHeadersAndBodiesAreLoggedInOrder) {
  fake.Route("*").Body("ok");
  auto post = WebRequest::Post("https://api.example.com/runs", R"({"time":41.5})", "application/json");
  post->SetRequestHeader("Authorization", "Bearer abc");
  // The replacement keeps the entry's place and its first spelling: the log below expects
  // "Authorization" with the second value, after the Content-Type that Post added.
  post->SetRequestHeader("authorization", "Bearer xyz");  // same header, any case: replaced
  post->Send();
  h.Step(2);
  // These two are dropped as soon as they are sent, yet both are logged, so an entry is written at
  // Send and not on completion.
  WebRequest::Put("https://api.example.com/runs/7", "data")->Send();
  WebRequest::Delete("https://api.example.com/runs/7")->Send();
  h.Step();

  const auto& log = fake.Requests();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].method, "POST");
  EXPECT_EQ(log[0].body, R"({"time":41.5})");
  // Frames count from 0. The POST went out before any step, and the two steps after it put the PUT
  // at frame 2.
  EXPECT_EQ(log[0].frame, 0u);
  const std::vector<std::pair<std::string, std::string>> headers = {{"Content-Type", "application/json"},
                                                                    {"Authorization", "Bearer xyz"}};
  EXPECT_EQ(log[0].headers, headers);
  EXPECT_EQ(log[1].method, "PUT");
  EXPECT_EQ(log[1].frame, 2u);
  EXPECT_EQ(log[2].method, "DELETE");
  EXPECT_EQ(log[2].url, "https://api.example.com/runs/7");
  // The pattern needs something after "/runs/", so it matches the PUT and the DELETE but not the
  // POST to "/runs".
  EXPECT_EQ(fake.RequestsTo("*/runs/*").size(), 2u);

  fake.Clear();
  EXPECT_TRUE(fake.Requests().empty());
  auto after = WebRequest::Get("https://api.example.com/runs")->Send();
  h.Step();
  EXPECT_EQ(after->result(), Result::ConnectionError);  // the routes went too
}

// Routes are tried in the order they were added. The first URL uses up the single "daily" answer;
// the second would match that route too, but it is spent, so the broader one replies. The weekly
// URL fits only the broader route, and the URL without a query fits only the last.
TEST_F(WebFakeTest, FirstMatchingRouteWinsAndTimesFallsThrough) {
  fake.Route("https://api.example.com/scores?board=daily*").Body("daily").Times(1);
  fake.Route("https://api.example.com/scores?*").Body("any board");
  fake.Route("https://api.example.com/scores").Body("no query");
  std::vector<std::shared_ptr<WebRequest>> reqs;
  for (const char* url :
       {"https://api.example.com/scores?board=daily&page=2", "https://api.example.com/scores?board=daily",
        "https://api.example.com/scores?board=weekly", "https://api.example.com/scores"})
    reqs.push_back(WebRequest::Get(url)->Send());
  h.Step();
  std::vector<std::string> bodies;
  bodies.reserve(reqs.size());
  for (auto& r : reqs) bodies.push_back(r->text());
  EXPECT_EQ(bodies, (std::vector<std::string>{"daily", "any board", "any board", "no query"}));
}

TEST_F(WebFakeTest, MisuseIsLoggedAndIgnored) {
  fake.Route("*").Body("ok");
  auto req = WebRequest::Get("https://api.example.com/");
  req->SetRequestHeader("Bad Name", "x");
  // A line break inside a value would end the header line and let the rest be read as a header of
  // its own, so the whole value is refused.
  req->SetRequestHeader("X-Injected", "a\r\nHost: evil");
  req->Send();
  req->SetRequestHeader("X-Late", "1");
  req->Send();
  h.Step();
  EXPECT_EQ(req->result(), Result::Success);
  EXPECT_TRUE(req->requestHeaders().empty());
  // One entry shows that the second Send put nothing on the wire.
  EXPECT_EQ(fake.Requests().size(), 1u);
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "not a valid header name"));
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "line break"));
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "SetRequestHeader must be called before Send"));
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "already sent"));
}

TEST_F(WebFakeTest, ReplacingTheTransportAbortsItsRequestsQuietly) {
  fake.Route("*").Never();
  auto req = WebRequest::Get("https://hang.example.com/")->Send();
  int completions = 0;
  req->OnCompleted([&](engine::AsyncOperation&) { ++completions; });
  // Installing again replaces the transport that `fake` refers to, so the test uses `second` from
  // here on.
  auto& second = WebFake::Install();
  EXPECT_TRUE(req->isDone());
  EXPECT_EQ(req->error(), "Request aborted");
  // Unlike a call to Abort, replacing the transport finishes the request without running its
  // completion handler.
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(&engine::WebTransport::Current(), &second);
}

TEST_F(WebFakeTest, TheFakeBelongsToOneEngine) {
  EXPECT_EQ(&engine::WebTransport::Current(), &fake);
  h.Relaunch();
  // Read before Current(), which supplies a curl transport even though none is installed.
  EXPECT_EQ(engine::WebTransport::Installed(), nullptr);
  EXPECT_NE(dynamic_cast<engine::CurlTransport*>(&engine::WebTransport::Current()), nullptr);
}

// Adds nothing of its own; it gives the routine a component to run on.
class Fetcher : public engine::Behaviour {};

// The URL is taken by value because the routine outlives the call: a reference to the caller's
// temporary string would dangle after the first wait. `out` is written after the wait, so it must
// outlive the routine.
engine::Routine Fetch(std::string url, std::string* out) {
  auto req = WebRequest::Get(std::move(url));
  // The local `req` lives in the suspended routine and keeps the request referenced; without a
  // reference it would be abandoned before it completed.
  co_await engine::WaitFor(req->Send());
  *out = req->text();
}

TEST_F(WebFakeTest, RoutineWaitsForTheRequest) {
  fake.Route("https://cdn.example.com/a").Body("A").DelayFrames(2);
  auto* host = engine::GameObject::Create("fetcher")->AddComponent<Fetcher>();
  std::string got;
  host->StartCoroutine(Fetch("https://cdn.example.com/a", &got));
  // An empty string means "not yet", which works because the scripted body is not empty.
  EXPECT_TRUE(h.StepUntil([&] { return !got.empty(); }, 10));
  EXPECT_EQ(got, "A");
}

// With no fixture there is no engine to step frames, so here the request is already finished when
// Send returns.
TEST(WebRequestWithoutEngineTest, SendFailsSoftly) {
  auto req = WebRequest::Get("https://example.com/")->Send();
  EXPECT_TRUE(req->isDone());
  EXPECT_EQ(req->result(), Result::ConnectionError);
  EXPECT_EQ(req->error(), "no engine is running");
}

}  // namespace
}  // namespace kivra::test
