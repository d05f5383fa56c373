// Web requests through libcurl against a loopback server started by each test, and file URLs.
// The engine's frames are virtual and fast while curl keeps wall-clock time, so waits are
// bounded by frames; between frames the loop idles in curl's own poll, as the real-time
// player does, instead of spinning.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "engine/web/CurlTransport.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebTransport.h"
#include "support/EngineHarness.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"

namespace kivra::test {
namespace {

using engine::WebRequest;
using Response = LoopbackHttpServer::Response;
using Result = engine::WebRequest::Result;

// Runs real transfers between the engine's curl transport and an in-process server, then checks
// the outcome on both sides: the request's result, code, error and text, and the server's record
// of what arrived. A test registers paths on the server, sends requests and steps frames until
// they finish, since completion is only seen as frames advance. A second, smaller fixture does the
// same for file URLs and needs no server.
class WebCurlTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test goes on with a server
  // that did not start.
  void SetUp() override { ASSERT_TRUE(server.ok()) << server.error(); }

  // The condition is evaluated as frames go by; while the request is pending it lets the transport
  // wait up to 5 ms for network activity. With the default of 3000 frames that allows roughly 15
  // seconds of waiting before the step loop gives up, so callers assert the returned value.
  bool StepUntilDone(const std::shared_ptr<WebRequest>& req, int maxFrames = 3000) {
    auto& transport = engine::WebTransport::Current();
    return h.StepUntil(
        [&] {
          if (req->isDone()) return true;
          transport.WaitForActivity(std::chrono::steady_clock::now() + std::chrono::milliseconds(5));
          return false;
        },
        maxFrames);
  }

  // Members are destroyed in reverse order: the server goes first and the engine after it, both
  // later than the requests a test holds in local variables.
  EngineHarness h;
  LoopbackHttpServer server;
};

TEST_F(WebCurlTest, GetsTextWithHeadersBothWays) {
  // Without this check the test could pass on some other transport and say nothing about curl.
  ASSERT_NE(dynamic_cast<engine::CurlTransport*>(&engine::WebTransport::Current()), nullptr);
  // The handler copies a request header into a response header, so one exchange proves both
  // directions. The lookups use a different letter case from the one set, which shows that header
  // names compare without regard to case.
  server.Serve("/hello", [](const LoopbackHttpServer::Request& r) {
    Response out = Response::Text("hello from loopback");
    out.headers.emplace_back("X-Echo", r.Header("x-kivra-build"));
    return out;
  });
  auto req = WebRequest::Get(server.Url("/hello?lang=en"));
  req->SetRequestHeader("X-Kivra-Build", "42");
  req->Send();
  EXPECT_FALSE(req->isDone());
  // Plain frame stepping is enough: every frame pumps curl without blocking.
  ASSERT_TRUE(h.StepUntil([&] { return req->isDone(); }, 5'000'000));
  EXPECT_EQ(req->result(), Result::Success);
  EXPECT_EQ(req->responseCode(), 200);
  EXPECT_EQ(req->error(), "");
  EXPECT_EQ(req->text(), "hello from loopback");
  EXPECT_EQ(req->downloadedBytes(), 19u);
  EXPECT_EQ(req->downloadProgress(), 1.0f);
  EXPECT_EQ(req->GetResponseHeader("x-echo"), "42");
  EXPECT_EQ(req->GetResponseHeader("CONTENT-TYPE"), "text/plain; charset=utf-8");

  // The server's own record shows that the query string was sent as part of the target.
  const auto seen = server.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].target, "/hello?lang=en");
  EXPECT_EQ(seen[0].Header("X-Kivra-Build"), "42");
}

// An HTTP error status still counts as an answer: the code and body stay readable, and error()
// carries the status line.
TEST_F(WebCurlTest, ProtocolErrorKeepsTheBody) {
  server.Serve("/board", Response::Text("no such board", 404));
  auto req = WebRequest::Get(server.Url("/board"))->Send();
  ASSERT_TRUE(StepUntilDone(req));
  EXPECT_EQ(req->result(), Result::ProtocolError);
  EXPECT_EQ(req->responseCode(), 404);
  EXPECT_EQ(req->error(), "HTTP/1.1 404 Not Found");
  EXPECT_EQ(req->text(), "no such board");
}

TEST_F(WebCurlTest, MethodsAndBodiesReachTheServer) {
  server.Serve("/runs", [](const LoopbackHttpServer::Request& r) {
    // The reply spells out method, content type and body, so comparing the response text checks
    // what the server received.
    return Response::Text(r.method + " " + r.Header("Content-Type") + " " + r.body, r.method == "POST" ? 201 : 200);
  });
  auto post = WebRequest::Post(server.Url("/runs"), R"({"time":41.5})", "application/json")->Send();
  // The explicit length of 3 keeps the embedded NUL; a string built from the bare literal would
  // stop after "a". No content type is given, so the default application/octet-stream is expected.
  auto put = WebRequest::Put(server.Url("/runs"), std::string("a\0b", 3))->Send();
  auto del = WebRequest::Delete(server.Url("/runs"))->Send();
  // The three requests are in flight together. Waiting on them in turn is fine, because frames
  // stepped for one also advance the others.
  for (auto& r : {post, put, del}) ASSERT_TRUE(StepUntilDone(r));
  EXPECT_EQ(post->responseCode(), 201);
  EXPECT_EQ(post->text(), R"(POST application/json {"time":41.5})");
  EXPECT_EQ(put->text(), "PUT application/octet-stream " + std::string("a\0b", 3));
  // Two spaces remain because both the content type and the body are empty.
  EXPECT_EQ(del->text(), "DELETE  ");
}

TEST_F(WebCurlTest, HeldResponseTripsTheTimeout) {
  // The held path gives no answer, so the timeout is what ends this request.
  server.Serve("/slow", Response::Hold());
  auto req = WebRequest::Get(server.Url("/slow"));
  req->SetTimeout(0.2);
  req->Send();
  ASSERT_TRUE(StepUntilDone(req));
  EXPECT_EQ(req->result(), Result::ConnectionError);
  EXPECT_EQ(req->error(), "Request timeout");
  EXPECT_EQ(req->responseCode(), 0);
  EXPECT_TRUE(req->text().empty());
}

TEST_F(WebCurlTest, BodyOverTheLimitEndsTheTransfer) {
  server.Serve("/announced", Response::Text(std::string(std::size_t{64} * 1024, 'a')));
  // With no announced length the excess can only be noticed while bytes arrive, whereas
  // "/announced" states its 64 KiB up front. Both paths must end in the same result.
  Response unannounced = Response::Text(std::string(std::size_t{512} * 1024, 'b'));
  unannounced.withoutLength = true;
  server.Serve("/unannounced", unannounced);
  server.Serve("/fits", Response::Text(std::string(1000, 'c')));

  for (const char* path : {"/announced", "/unannounced"}) {
    auto req = WebRequest::Get(server.Url(path));
    req->SetMaxResponseBytes(1000);
    req->Send();
    ASSERT_TRUE(StepUntilDone(req)) << path;
    EXPECT_EQ(req->result(), Result::DataProcessingError) << path << ": " << req->error();
    EXPECT_NE(req->error().find("1000 bytes"), std::string::npos) << req->error();
    EXPECT_TRUE(req->text().empty()) << path;
  }
  auto fits = WebRequest::Get(server.Url("/fits"));
  // The body is exactly 1000 bytes, so the limit is inclusive.
  fits->SetMaxResponseBytes(1000);
  fits->Send();
  ASSERT_TRUE(StepUntilDone(fits));
  EXPECT_EQ(fits->result(), Result::Success);
  EXPECT_EQ(fits->text().size(), 1000u);
}

TEST_F(WebCurlTest, RedirectsAreFollowedWithinLimits) {
  server.Serve("/old", Response::Redirect("/new"));
  Response moved = Response::Text("the new place");
  moved.headers.emplace_back("X-Hop", "final");
  server.Serve("/new", moved);
  server.Serve("/loop", Response::Redirect("/loop"));
  // File URLs work when requested directly, as WebFileUrlTest shows, but a redirect from HTTP must
  // not lead to one.
  server.Serve("/to-file", Response::Redirect("file:///etc/hostname"));

  auto followed = WebRequest::Get(server.Url("/old"))->Send();
  ASSERT_TRUE(StepUntilDone(followed));
  EXPECT_EQ(followed->result(), Result::Success);
  EXPECT_EQ(followed->responseCode(), 200);
  EXPECT_EQ(followed->text(), "the new place");
  EXPECT_EQ(followed->GetResponseHeader("X-Hop"), "final");
  EXPECT_EQ(followed->GetResponseHeader("Location"), "");  // the redirect's headers are gone

  auto loop = WebRequest::Get(server.Url("/loop"))->Send();
  ASSERT_TRUE(StepUntilDone(loop));
  EXPECT_EQ(loop->result(), Result::ConnectionError);
  int loopHits = 0;
  // Each comparison adds 0 or 1. The first request plus every redirect followed gives 1 +
  // kMaxRedirects hits before curl stops.
  for (const auto& r : server.Requests()) loopHits += r.path == "/loop";
  EXPECT_EQ(loopHits, 1 + engine::CurlTransport::kMaxRedirects);

  auto toFile = WebRequest::Get(server.Url("/to-file"))->Send();
  ASSERT_TRUE(StepUntilDone(toFile));
  EXPECT_EQ(toFile->result(), Result::ConnectionError);
  EXPECT_TRUE(toFile->text().empty());
}

TEST_F(WebCurlTest, DisallowedSchemesFailWithoutConnecting) {
  // The URLs point at a port that really is listening, so a count of zero connections shows that
  // the scheme was refused before any connection was tried.
  const std::string port = std::to_string(server.port());
  for (const std::string& url :
       {"ftp://127.0.0.1:" + port + "/x", "gopher://127.0.0.1:" + port + "/", "dict://127.0.0.1:" + port + "/d",
        "telnet://127.0.0.1:" + port, "kivra://127.0.0.1:" + port + "/"}) {
    auto req = WebRequest::Get(url)->Send();
    ASSERT_TRUE(StepUntilDone(req)) << url;
    EXPECT_EQ(req->result(), Result::ConnectionError) << url;
    EXPECT_FALSE(req->error().empty()) << url;
    EXPECT_EQ(req->responseCode(), 0) << url;
  }
  EXPECT_EQ(server.connections(), 0);
}

// Unlike a disallowed scheme, https does connect: the server counts one connection, and the
// failure comes when it does not answer with TLS.
TEST_F(WebCurlTest, HttpsToAPlainServerFailsTheHandshake) {
  auto req = WebRequest::Get("https://127.0.0.1:" + std::to_string(server.port()) + "/")->Send();
  ASSERT_TRUE(StepUntilDone(req));
  EXPECT_EQ(req->result(), Result::ConnectionError);
  EXPECT_FALSE(req->error().empty());
  EXPECT_EQ(server.connections(), 1);
}

TEST_F(WebCurlTest, MalformedUrlsFailSoftly) {
  // In order: an empty URL, a space in the host, an unclosed IPv6 bracket, an embedded NUL kept by
  // the explicit length of 11, and text without a scheme.
  for (const std::string& url : {std::string(""), std::string("http://exa mple.com/"), std::string("http://[::1"),
                                 std::string("http://a\0b/", 11), std::string("no scheme at all")}) {
    auto req = WebRequest::Get(url)->Send();
    // Even a URL that cannot work leaves Send with the request pending; the failure arrives on a
    // later frame, as for other requests.
    EXPECT_FALSE(req->isDone());
    ASSERT_TRUE(StepUntilDone(req));
    EXPECT_EQ(req->result(), Result::ConnectionError);
    EXPECT_FALSE(req->error().empty());
  }
}

TEST_F(WebCurlTest, AbortAbandonAndEngineEndStopTransfers) {
  server.Serve("/hang", Response::Hold());
  auto& transport = engine::WebTransport::Current();

  auto aborted = WebRequest::Get(server.Url("/hang"))->Send();
  // A few frames let the transfer get under way, so the abort acts on a live request.
  h.Step(3);
  aborted->Abort();
  EXPECT_EQ(aborted->result(), Result::ConnectionError);
  EXPECT_EQ(aborted->error(), "Request aborted");
  EXPECT_EQ(transport.activeRequests(), 0u);

  // The returned pointer is a temporary that dies at the end of this statement, and the
  // transport's count drops with it without a frame being stepped.
  WebRequest::Get(server.Url("/hang"))->Send();  // dropped at once
  EXPECT_EQ(transport.activeRequests(), 0u);
  h.Step(3);

  auto outlives = WebRequest::Get(server.Url("/hang"))->Send();
  h.Step(3);
  // The request is still referenced here, so ending the engine has to finish it instead of leaving
  // it pending forever.
  h.Quit();
  EXPECT_TRUE(outlives->isDone());
  EXPECT_EQ(outlives->error(), "Request aborted");
}

TEST_F(WebCurlTest, ProgressFollowsTheAnnouncedLength) {
  Response half = Response::Text(std::string(4000, 'p'));
  // The server sends 2000 of 4000 bytes and then stalls, which gives a steady point at which to
  // read the progress: 2000 / 4000 = 0.5.
  half.stallAfter = 2000;
  server.Serve("/half", half);
  Response unknown = half;
  unknown.withoutLength = true;
  server.Serve("/unknown", unknown);

  auto known = WebRequest::Get(server.Url("/half"))->Send();
  auto unsized = WebRequest::Get(server.Url("/unknown"))->Send();
  EXPECT_EQ(known->downloadProgress(), 0.0f);
  auto& transport = engine::WebTransport::Current();
  ASSERT_TRUE(h.StepUntil(
      [&] {
        // Neither request will finish by itself, so the wait is on byte counts instead of
        // isDone().
        if (known->downloadedBytes() == 2000 && unsized->downloadedBytes() == 2000) return true;
        transport.WaitForActivity(std::chrono::steady_clock::now() + std::chrono::milliseconds(5));
        return false;
      },
      3000));
  EXPECT_FLOAT_EQ(known->downloadProgress(), 0.5f);
  EXPECT_FLOAT_EQ(known->progress(), 0.5f);
  EXPECT_EQ(unsized->downloadProgress(), 0.0f);  // bytes came, but of an unknown total
  EXPECT_FALSE(known->isDone());

  // Progress reads 1.0 once a request is done, even when it ended by failing.
  known->Abort();
  EXPECT_EQ(known->downloadProgress(), 1.0f);
  EXPECT_TRUE(known->text().empty());  // a failed request keeps no partial body
}

class WebFileUrlTest : public ::testing::Test {
 protected:
  EngineHarness h;
  TempDir dir{"kivra-web-file"};

  // Steps frames without idling in the transport and drops the result of StepUntil, so a caller
  // must assert isDone() before trusting the other values.
  std::shared_ptr<WebRequest> Fetch(const std::string& url) {
    auto req = WebRequest::Get(url)->Send();
    h.StepUntil([&] { return req->isDone(); }, 100000);
    return req;
  }
};

TEST_F(WebFileUrlTest, ReadsAFileAsA200) {
  const auto path = dir / "track.xml";
  // The temporary stream is closed at the end of this statement, so the content is on disk before
  // the request reads it.
  std::ofstream(path) << "<track loops=\"3\"/>";
  auto req = Fetch("file://" + path.string());
  ASSERT_TRUE(req->isDone());
  EXPECT_EQ(req->result(), Result::Success);
  EXPECT_EQ(req->responseCode(), 200);
  EXPECT_EQ(req->text(), "<track loops=\"3\"/>");
}

TEST_F(WebFileUrlTest, MissingFileIsAConnectionError) {
  auto req = Fetch("file://" + (dir / "missing.xml").string());
  ASSERT_TRUE(req->isDone());
  EXPECT_EQ(req->result(), Result::ConnectionError);
  EXPECT_EQ(req->responseCode(), 0);
  EXPECT_FALSE(req->error().empty());
}

}  // namespace
}  // namespace kivra::test
