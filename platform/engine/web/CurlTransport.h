#pragma once
// The transport that really goes out: libcurl's multi interface, driven once a frame from the
// engine's frame-start pump. No thread of our own and no blocking calls, except
// WaitForActivity, which the real-time player uses to idle until the next frame.
//
// Schemes: http, https and file; redirects are followed (at most 5) to http and https only.
// TLS peers and host names are always verified. Loopback hosts are never sent to a proxy.

#include <curl/curl.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/web/WebTransport.h"

namespace engine {

class CurlTransport : public WebTransport {
 public:
  static constexpr long kMaxRedirects = 5;

  CurlTransport();
  ~CurlTransport() override;
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  void Start(const std::shared_ptr<WebRequest>& request) override;
  void Cancel(WebRequest& request) override;
  void Pump() override;
  std::size_t activeRequests() const override { return transfers_.size(); }
  // Waits in curl_multi_poll for socket activity or curl's own timers, up to the deadline.
  bool WaitForActivity(std::chrono::steady_clock::time_point deadline) override;

 private:
  struct Transfer;

  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user);
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user);
  static void Configure(Transfer& transfer);
  // Reads how a finished transfer ended into its request; the failure text, if it failed.
  static std::optional<std::string> Settle(Transfer& transfer, CURLcode code);
  void Remove(Transfer& transfer);

  CURLM* multi_ = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
