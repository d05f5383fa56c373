#pragma once
// A web request: built, given headers and limits, sent, then finished later by the running
// engine's transport (see WebTransport). Always held through std::shared_ptr:
//
//   auto req = engine::WebRequest::Get("https://example.com/track.json");
//   req->SetTimeout(10);
//   co_await engine::WaitFor(req->Send());
//   if (req->result() == engine::WebRequest::Result::Success) Use(req->text());
//
// A request never completes inside Send(): the earliest is the start of the next frame.
// Dropping the last reference to a request that is still running aborts it quietly (no
// completion callbacks). Everything here runs on the main thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/routines/AsyncOperation.h"

namespace engine {

class WebTransport;

class WebRequest : public AsyncOperation, public std::enable_shared_from_this<WebRequest> {
 public:
  enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };
  using Header = std::pair<std::string, std::string>;

  static std::shared_ptr<WebRequest> Get(std::string url);
  static std::shared_ptr<WebRequest> Post(std::string url, std::string body,
                                          std::string contentType = "application/x-www-form-urlencoded");
  static std::shared_ptr<WebRequest> Put(std::string url, std::string body,
                                         std::string contentType = "application/octet-stream");
  static std::shared_ptr<WebRequest> Delete(std::string url);

  ~WebRequest() override;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // ---- Before Send (later calls are logged as errors and ignored) ----
  // Replaces a header of the same name (names compare without case). Names must be HTTP
  // tokens and values free of line breaks; anything else is refused with an error.
  void SetRequestHeader(std::string_view name, std::string_view value);
  // Seconds the whole request may take; 0 (the default) waits as long as it takes.
  void SetTimeout(double seconds);
  // The largest response body accepted; a larger one ends the request as a data-processing
  // error and its body is dropped. 0 (the default) accepts any size.
  void SetMaxResponseBytes(std::size_t bytes);

  // Hands the request to the running engine's transport. Returns the request itself, so
  // `co_await WaitFor(req->Send())` works. A second Send is logged and ignored.
  std::shared_ptr<WebRequest> Send();
  // Ends a running request now as a connection error "Request aborted".
  void Abort();

  // ---- The request ----
  const std::string& url() const { return url_; }
  const std::string& method() const { return method_; }
  const std::string& body() const { return body_; }
  const std::vector<Header>& requestHeaders() const { return requestHeaders_; }
  std::string GetRequestHeader(std::string_view name) const;
  double timeout() const { return timeout_; }
  std::size_t maxResponseBytes() const { return maxResponseBytes_; }
  bool sent() const { return sent_; }

  // ---- The outcome ----
  Result result() const { return result_; }
  // The HTTP status; 0 while no response has arrived (or none ever did); 200 for a file read.
  long responseCode() const { return responseCode_; }
  // "" on success; curl's message, "Request timeout", "Request aborted", "HTTP/1.1 404 Not Found"...
  const std::string& error() const { return error_; }
  // The response body: kept for successes and protocol errors, empty after any other failure.
  const std::string& text() const { return response_; }
  std::span<const std::uint8_t> data() const;
  // The last response header of that name (any case); "" when there is none.
  std::string GetResponseHeader(std::string_view name) const;
  const std::vector<Header>& responseHeaders() const { return responseHeaders_; }
  // 0 until body bytes arrive, the share received while the length is known, 1 when done.
  float downloadProgress() const;
  std::uint64_t downloadedBytes() const { return response_.size(); }
  bool isDone() const override { return result_ != Result::InProgress; }
  float progress() const override { return downloadProgress(); }

 private:
  friend class WebTransport;

  WebRequest(std::string method, std::string url, std::string body);
  bool RefuseAfterSend(const char* what) const;

  // The transport's side, reached through WebTransport's helpers.
  void ResetResponse();
  void AddResponseHeader(std::string name, std::string value);
  void SetResponseCode(long code) { responseCode_ = code; }
  void SetExpectedBytes(std::int64_t bytes) { expectedBytes_ = bytes; }
  bool ReceiveBody(std::string_view bytes);
  void MarkOverLimit();
  void Finish(Result result, std::string error);

  std::string method_;
  std::string url_;
  std::string body_;
  std::vector<Header> requestHeaders_;
  double timeout_ = 0.0;
  std::size_t maxResponseBytes_ = 0;

  bool sent_ = false;
  std::weak_ptr<WebTransport> transport_;

  Result result_ = Result::InProgress;
  long responseCode_ = 0;
  std::string error_;
  std::string response_;
  std::vector<Header> responseHeaders_;
  std::int64_t expectedBytes_ = -1;
  bool overLimit_ = false;
};

}  // namespace engine
