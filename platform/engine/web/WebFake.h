#pragma once
// The transport for tests: answers requests from scripted routes, on the engine's frames, and
// keeps a log of every request sent. Install it before the code under test sends anything:
//
//   auto& fake = engine::WebFake::Install();
//   fake.Route("https://cdn.example.com/*.json").Body("{}");
//   ...
//   EXPECT_EQ(fake.RequestsTo("*/scores*").size(), 1u);
//
// The first route added that matches the full URL (query included) answers. A request that no
// route takes ends as a connection error "no route for <url>" and the fake logs a warning.
// Answers come at the start of the frame after the send plus the route's delay; time-outs
// count the engine's real-time clock, so virtual frames drive them too.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/web/WebFakeRoute.h"
#include "engine/web/WebTransport.h"

namespace engine {

class WebFake : public WebTransport {
 public:
  struct SentRequest {
    std::string method;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::uint64_t frame = 0;  // the engine frame in which it was sent
  };

  WebFake() = default;
  ~WebFake() override;

  // Makes a fake the running engine's transport and returns it; it lives until it is
  // replaced or the engine ends.
  static WebFake& Install();

  // Adds a route; the builder stays valid as long as the fake.
  WebFakeRoute& Route(std::string pattern);
  const std::vector<SentRequest>& Requests() const { return sent_; }
  // The logged requests whose URL matches the pattern (same rules as routes).
  std::vector<SentRequest> RequestsTo(const std::string& pattern) const;
  // Forgets every route and the request log; requests in flight carry on.
  void Clear();

  void Start(const std::shared_ptr<WebRequest>& request) override;
  void Cancel(WebRequest& request) override;
  void Pump() override;
  std::size_t activeRequests() const override { return pending_.size(); }

 private:
  struct Pending {
    WebRequest* request = nullptr;  // valid while listed: a request going away cancels itself first
    std::weak_ptr<WebRequest> owner;
    std::uint64_t dueFrame = 0;
    double sentAt = 0.0;  // engine real time, for the time-out
    bool never = false;
    long status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    std::optional<std::string> failure;
  };

  void Answer(WebRequest& request, Pending& pending);

  std::vector<std::unique_ptr<WebFakeRoute>> routes_;
  std::vector<SentRequest> sent_;
  std::vector<Pending> pending_;
};

}  // namespace engine
