#pragma once
// One scripted answer of the WebFake, built by chaining:
//
//   fake.Route("https://api.example.com/scores?*").Status(404).Body("{}").DelayFrames(3);
//
// Defaults: status 200, empty body, no headers, answered at the next frame's start.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class WebFakeRoute {
 public:
  explicit WebFakeRoute(std::string pattern) : pattern_(std::move(pattern)) {}

  WebFakeRoute& Status(long code) {
    status_ = code;
    return *this;
  }
  WebFakeRoute& Body(std::string body) {
    body_ = std::move(body);
    return *this;
  }
  WebFakeRoute& Header(std::string name, std::string value) {
    headers_.emplace_back(std::move(name), std::move(value));
    return *this;
  }
  // Frames to wait beyond the next frame's start before answering.
  WebFakeRoute& DelayFrames(int frames) {
    delayFrames_ = frames > 0 ? frames : 0;
    return *this;
  }
  // The request ends as a connection error with this text instead of an answer.
  WebFakeRoute& Fail(std::string error) {
    failure_ = std::move(error);
    return *this;
  }
  // The request is taken and never answered (it still times out, aborts or is dropped).
  WebFakeRoute& Never() {
    never_ = true;
    return *this;
  }
  // Only the first `count` matching requests take this route; later ones look further on.
  WebFakeRoute& Times(int count) {
    limit_ = count > 0 ? count : 0;
    return *this;
  }

  const std::string& pattern() const { return pattern_; }
  long status() const { return status_; }
  const std::string& body() const { return body_; }
  const std::vector<std::pair<std::string, std::string>>& headers() const { return headers_; }
  int delayFrames() const { return delayFrames_; }
  const std::optional<std::string>& failure() const { return failure_; }
  bool never() const { return never_; }

  // True when the URL matches and the route has answers left; counts the use.
  bool Take(const std::string& url);
  int uses() const { return uses_; }

 private:
  std::string pattern_;
  long status_ = 200;
  std::string body_;
  std::vector<std::pair<std::string, std::string>> headers_;
  int delayFrames_ = 0;
  std::optional<std::string> failure_;
  bool never_ = false;
  std::optional<int> limit_;
  int uses_ = 0;
};

}  // namespace engine
