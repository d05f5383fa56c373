#pragma once
// How web requests travel. Each running engine has one transport, kept in a per-engine slot and
// pumped at the start of every frame: libcurl by default (CurlTransport), or a scripted fake in
// tests (WebFake::Install()). Transports finish requests only from Pump() or from Abort(),
// never inside Send().
//
// Replacing a transport, or ending the engine, ends the requests it still carries as
// "Request aborted" without running their completion callbacks.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/web/WebRequest.h"

namespace engine {

class WebTransport : public std::enable_shared_from_this<WebTransport> {
 public:
  virtual ~WebTransport() = default;

  // The running engine's transport; a CurlTransport is made on first use.
  static WebTransport& Current();
  // The running engine's transport if one was made or installed; null otherwise.
  static WebTransport* Installed();
  // Makes `transport` the running engine's transport, replacing (and destroying) the old one.
  static void Install(std::shared_ptr<WebTransport> transport);

  // Takes a request that was just sent. The transport keeps no ownership of it.
  virtual void Start(const std::shared_ptr<WebRequest>& request) = 0;
  // Forgets a request (aborted, or being destroyed) without finishing it.
  virtual void Cancel(WebRequest& request) = 0;
  // Moves transfers on and finishes the ones that ended; once a frame.
  virtual void Pump() = 0;
  // Requests started and not yet finished.
  virtual std::size_t activeRequests() const = 0;
  // Idles until something may need the next Pump or the deadline passes, whichever is first;
  // true when woken early. Transports without outside events wait out the deadline.
  virtual bool WaitForActivity(std::chrono::steady_clock::time_point deadline);

 protected:
  // ---- Delivering a response into a request ----
  // A new response starts (a redirect's next hop): headers and body so far are dropped.
  static void ResetResponse(WebRequest& request) { request.ResetResponse(); }
  static void AddResponseHeader(WebRequest& request, std::string name, std::string value) {
    request.AddResponseHeader(std::move(name), std::move(value));
  }
  static void SetResponseCode(WebRequest& request, long code) { request.SetResponseCode(code); }
  // The announced body length, or -1 when unknown.
  static void SetExpectedBytes(WebRequest& request, std::int64_t bytes) { request.SetExpectedBytes(bytes); }
  // Appends body bytes; false once the body passes the request's limit (the body is dropped).
  static bool ReceiveBody(WebRequest& request, std::string_view bytes) { return request.ReceiveBody(bytes); }
  // The body is known to be too large before it arrives.
  static void MarkOverLimit(WebRequest& request) { request.MarkOverLimit(); }
  static bool IsOverLimit(const WebRequest& request) { return request.overLimit_; }

  // ---- Finishing a request (completion callbacks run) ----
  // The response is complete: Success, ProtocolError for a status of 400 or more, or a
  // data-processing error when the body passed the limit.
  static void FinishResponse(WebRequest& request);
  // No usable response: a connection error with this text.
  static void FinishFailed(WebRequest& request, std::string error);
  // The transport is going away: the request ends as aborted, without completion callbacks.
  static void Detach(WebRequest& request);
};

}  // namespace engine
