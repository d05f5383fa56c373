/*
 * Plays the part of a server from scripted routes. Start() logs the request and copies the chosen
 * route's answer into a pending entry, so Clear() or later edits to the route don't affect it.
 * Pump() collects the entries that are due or timed out, and Answer() then reports each outcome to
 * its request. Answers fall due by frame number, time-outs by the engine's real-time clock.
 */
#include "engine/web/WebFake.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/web/UrlPattern.h"

namespace engine {

WebFake::~WebFake() {
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& p : pending) Detach(*p.request);
}

WebFake& WebFake::Install() {
  auto fake = std::make_shared<WebFake>();
  // Taken before the move below leaves the shared pointer empty.
  WebFake& ref = *fake;
  WebTransport::Install(std::move(fake));
  return ref;
}

WebFakeRoute& WebFake::Route(std::string pattern) {
  routes_.push_back(std::make_unique<WebFakeRoute>(std::move(pattern)));
  return *routes_.back();
}

std::vector<WebFake::SentRequest> WebFake::RequestsTo(const std::string& pattern) const {
  std::vector<SentRequest> out;
  for (const auto& r : sent_)
    if (UrlPattern::Matches(pattern, r.url)) out.push_back(r);
  return out;
}

void WebFake::Clear() {
  routes_.clear();
  sent_.clear();
}

void WebFake::Start(const std::shared_ptr<WebRequest>& request) {
  Engine& engine = Engine::Current();
  const std::uint64_t frame = engine.time().frameCount;
  sent_.push_back({request->method(), request->url(), request->requestHeaders(), request->body(), frame});

  Pending p;
  p.request = request.get();
  p.owner = request;
  p.sentAt = engine.time().realtimeSinceStartup;
  p.dueFrame = frame + 1;
  // Take() uses up one of a route's answers, so the search must stop at the first route that
  // accepts.
  auto route = std::find_if(routes_.begin(), routes_.end(),
                            [&request](const std::unique_ptr<WebFakeRoute>& r) { return r->Take(request->url()); });
  if (route == routes_.end()) {
    Log::Warning("WebFake: no route for " + request->method() + " " + request->url());
    p.failure = "no route for " + request->url();
  } else {
    const WebFakeRoute& r = **route;
    // Sent in frame 10 with a delay of 3, the answer is due in frame 10 + 1 + 3 = 14.
    p.dueFrame += static_cast<std::uint64_t>(r.delayFrames());
    p.never = r.never();
    p.status = r.status();
    p.body = r.body();
    p.headers = r.headers();
    p.failure = r.failure();
  }
  pending_.push_back(std::move(p));
}

void WebFake::Cancel(WebRequest& request) {
  std::erase_if(pending_, [&request](const Pending& p) { return p.request == &request; });
}

void WebFake::Pump() {
  Engine& engine = Engine::Current();
  const std::uint64_t frame = engine.time().frameCount;
  const double now = engine.time().realtimeSinceStartup;

  // Taken off the list first: completion callbacks may send, abort or drop requests.
  std::vector<std::pair<std::shared_ptr<WebRequest>, Pending>> ready;
  for (size_t i = 0; i < pending_.size();) {
    Pending& p = pending_[i];
    const bool due = !p.never && p.dueFrame <= frame;
    const double timeout = p.request->timeout();
    // An answer already due wins over a time-out reached in the same pump. The 1e-9 absorbs
    // rounding, so a clock difference just under 0.5 still meets a 0.5 second limit.
    const bool timedOut = !due && timeout > 0 && now - p.sentAt + 1e-9 >= timeout;
    if (!due && !timedOut) {
      ++i;
      continue;
    }
    if (timedOut) p.failure = "Request timeout";
    // The shared pointer keeps the request alive until it is answered; an entry whose owner is
    // gone is discarded silently.
    if (auto owner = p.owner.lock()) ready.emplace_back(std::move(owner), std::move(p));
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (auto& [request, p] : ready) Answer(*request, p);
}

void WebFake::Answer(WebRequest& request, Pending& p) {
  if (p.failure) {
    FinishFailed(request, std::move(*p.failure));
    return;
  }
  SetResponseCode(request, p.status);
  for (auto& [name, value] : p.headers) AddResponseHeader(request, name, value);
  SetExpectedBytes(request, static_cast<std::int64_t>(p.body.size()));
  ReceiveBody(request, p.body);
  FinishResponse(request);
}

}  // namespace engine
