/*
 * Carries one request from building to its outcome. A factory builds it, and setters fill in
 * headers and limits until it is sent or done. Send hands it to a transport, remembered only
 * weakly, which feeds status, headers and body back through the private methods. Finish settles
 * result_ once and runs completion; since isDone() reads result_ alone, leaving InProgress is what
 * closes the request.
 */
#include "engine/web/WebRequest.h"

#include "engine/web/AppAssetTransport.h"
#include "engine/web/WebFake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/util/AsciiText.h"
#include "engine/web/WebTransport.h"

namespace engine {

namespace {

// RFC 9110 token characters.
bool IsTokenChar(unsigned char c) {
  if (AsciiText::IsLetterOrDigit(static_cast<char>(c))) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsHeaderName(std::string_view name) {
  // The empty check is needed because all_of is true for an empty range.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return IsTokenChar(c); });
}

// Values may hold any visible text, but nothing that would end the header line.
bool IsHeaderValue(std::string_view value) {
  return std::none_of(value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

}  // namespace

WebRequest::WebRequest(std::string method, std::string url, std::string body)
    : method_(std::move(method)), url_(std::move(url)), body_(std::move(body)) {}

// A running request is withdrawn so the transport does not keep referring to a destroyed object;
// if the transport has already gone, lock() gives null and nobody is left to tell.
WebRequest::~WebRequest() {
  if (sent_ && !isDone())
    if (auto transport = transport_.lock()) transport->Cancel(*this);
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  // The private constructor rules out make_shared, and Send needs a shared_ptr owner for
  // shared_from_this.
  return std::shared_ptr<WebRequest>(new WebRequest("GET", std::move(url), {}));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
  std::shared_ptr<WebRequest> request(new WebRequest("POST", std::move(url), std::move(body)));
  if (!contentType.empty()) request->SetRequestHeader("Content-Type", contentType);
  return request;
}

std::shared_ptr<WebRequest> WebRequest::Put(std::string url, std::string body, std::string contentType) {
  std::shared_ptr<WebRequest> request(new WebRequest("PUT", std::move(url), std::move(body)));
  if (!contentType.empty()) request->SetRequestHeader("Content-Type", contentType);
  return request;
}

std::shared_ptr<WebRequest> WebRequest::Delete(std::string url) {
  return std::shared_ptr<WebRequest>(new WebRequest("DELETE", std::move(url), {}));
}

bool WebRequest::RefuseAfterSend(const char* what) const {
  // A request aborted before Send is done while sent_ is still false, so both tests are needed.
  if (!sent_ && !isDone()) return false;
  Log::Error(std::string("WebRequest: ") + what + " must be called before Send (" + url_ + ")");
  return true;
}

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
  if (RefuseAfterSend("SetRequestHeader")) return;
  if (!IsHeaderName(name)) {
    Log::Error("WebRequest: '" + std::string(name) + "' is not a valid header name");
    return;
  }
  if (!IsHeaderValue(value)) {
    Log::Error("WebRequest: the value of header '" + std::string(name) + "' holds a line break");
    return;
  }
  // A match keeps its place and first spelling: setting content-type after Content-Type changes
  // only the value.
  for (auto& header : requestHeaders_)
    if (AsciiText::EqualsIgnoreCase(header.first, name)) {
      header.second = std::string(value);
      return;
    }
  requestHeaders_.emplace_back(std::string(name), std::string(value));
}

std::string WebRequest::GetRequestHeader(std::string_view name) const {
  for (const auto& header : requestHeaders_)
    if (AsciiText::EqualsIgnoreCase(header.first, name)) return header.second;
  return {};
}

void WebRequest::SetTimeout(double seconds) {
  if (RefuseAfterSend("SetTimeout")) return;
  // NaN, infinity, zero and negative values all become 0, which means no timeout.
  timeout_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
}

void WebRequest::SetMaxResponseBytes(std::size_t bytes) {
  if (RefuseAfterSend("SetMaxResponseBytes")) return;
  maxResponseBytes_ = bytes;
}

std::shared_ptr<WebRequest> WebRequest::Send() {
  auto self = shared_from_this();
  if (sent_ || isDone()) {
    Log::Error("WebRequest: Send was called on a request that was already sent or aborted (" + url_ + ")");
    return self;
  }
  // Set before Start, so a setter or second Send called from inside it is refused.
  sent_ = true;
  if (!Engine::CurrentOrNull()) {
    // Without an engine there is no frame to finish in later.
    Finish(Result::ConnectionError, "no engine is running");
    return self;
  }
  // Files shipped inside the app have their own transport, unless a test fakes everything.
  WebTransport* chosen = &WebTransport::Current();
  if (AppAssetTransport::Serves(url_) && !dynamic_cast<WebFake*>(chosen)) chosen = &AppAssetTransport::Current();
  WebTransport& transport = *chosen;
  transport_ = transport.weak_from_this();
  transport.Start(self);
  return self;
}

void WebRequest::Abort() {
  if (isDone()) return;
  // Cancel comes first, because Finish clears transport_ and then runs callbacks. A request that
  // was never sent skips Cancel, and being done makes a later Send refuse it.
  if (sent_)
    if (auto transport = transport_.lock()) transport->Cancel(*this);
  Finish(Result::ConnectionError, "Request aborted");
}

std::span<const std::uint8_t> WebRequest::data() const {
  return {reinterpret_cast<const std::uint8_t*>(response_.data()), response_.size()};
}

std::string WebRequest::GetResponseHeader(std::string_view name) const {
  for (auto it = responseHeaders_.rbegin(); it != responseHeaders_.rend(); ++it)
    if (AsciiText::EqualsIgnoreCase(it->first, name)) return it->second;
  return {};
}

float WebRequest::downloadProgress() const {
  if (isDone()) return 1.0f;
  if (response_.empty() || expectedBytes_ <= 0) return 0.0f;
  // With 300 of 1200 bytes this gives 0.25; a body longer than announced is held at 1.
  return std::min(1.0f,
                  static_cast<float>(static_cast<double>(response_.size()) / static_cast<double>(expectedBytes_)));
}

void WebRequest::ResetResponse() {
  responseHeaders_.clear();
  response_.clear();
  expectedBytes_ = -1;
}

void WebRequest::AddResponseHeader(std::string name, std::string value) {
  responseHeaders_.emplace_back(std::move(name), std::move(value));
}

bool WebRequest::ReceiveBody(std::string_view bytes) {
  if (overLimit_) return false;
  // Subtracting cannot wrap, since response_ grows only past this test and the limit is fixed once
  // sent; adding the sizes could overflow. With a limit of 100 and 80 bytes held, a chunk of 20
  // fits and one of 21 drops the whole body.
  if (maxResponseBytes_ > 0 && bytes.size() > maxResponseBytes_ - response_.size()) {
    MarkOverLimit();
    return false;
  }
  response_.append(bytes);
  return true;
}

void WebRequest::MarkOverLimit() {
  overLimit_ = true;
  response_.clear();
  response_.shrink_to_fit();
}

void WebRequest::Finish(Result result, std::string error) {
  if (isDone()) return;
  // A protocol error keeps its body, so the caller can read what the server said about the
  // failure.
  if (result == Result::ConnectionError || result == Result::DataProcessingError) response_.clear();
  error_ = std::move(error);
  result_ = result;
  transport_.reset();
  // Runs last, so callbacks see the final result, error and body, and an Abort from one of them
  // returns at once.
  Complete();
}

}  // namespace engine
