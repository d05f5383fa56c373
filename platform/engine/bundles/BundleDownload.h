#pragma once
// The engine's bundle download: GET a bundle file, check it, load it, and keep it in the
// persistent cache keyed by URL and version (version 0 bypasses the cache). A cached file of
// that URL and version is loaded instead of downloading; a cached file that fails its checks is
// dropped and downloaded again. Always held through std::shared_ptr; dropping the last handle
// while it runs cancels it without callbacks.
//
//   auto load = engine::BundleDownload::Get(url, version);
//   co_await engine::WaitFor(load->Send());
//   if (load->bundle()) ...
//
// Only https URLs are fetched, http only to this machine, and file URLs (a local folder set up
// as the bundle server). The body is capped (64 MiB unless set lower), and the bundle is checked
// against the CRC-32 or SHA-256 given by the caller, then read with BundleReader, before it is
// cached or loaded. Outcomes: Success with a bundle; ConnectionError (the transport's text, or
// a refused URL); ProtocolError (an HTTP error status); DataProcessingError (too large, a
// failed check, an unreadable bundle, or one whose files are already loaded).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/bundles/BundleReader.h"
#include "engine/core/Ref.h"
#include "engine/routines/AsyncOperation.h"

namespace engine {

class AssetBundle;
class WebRequest;

struct BundleCheck {
  std::uint32_t crc = 0;  // 0: not checked
  std::string sha256;     // "": not checked
};

class BundleDownload : public AsyncOperation, public std::enable_shared_from_this<BundleDownload> {
 public:
  enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

  static std::shared_ptr<BundleDownload> Get(std::string url, std::uint32_t version, BundleCheck check = {});
  // https, http to a loopback host, or file.
  static bool IsAllowedUrl(const std::string& url);

  ~BundleDownload() override;
  BundleDownload(const BundleDownload&) = delete;
  BundleDownload& operator=(const BundleDownload&) = delete;

  // Before Send.
  void SetRequestHeader(std::string name, std::string value);
  void SetMaxBytes(std::size_t bytes);
  void SetTimeout(double seconds) { timeout_ = seconds; }
  std::shared_ptr<BundleDownload> Send();

  const std::string& url() const { return url_; }
  std::uint32_t version() const { return version_; }
  const std::vector<std::pair<std::string, std::string>>& requestHeaders() const { return headers_; }

  Result result() const { return result_; }
  const std::string& error() const { return error_; }
  long responseCode() const { return responseCode_; }
  bool fromCache() const { return fromCache_; }
  // The loaded bundle after a success (none once it has been unloaded).
  AssetBundle* bundle() const { return bundle_.get(); }

  // The download's progress; a load from the cache reads 0 until it is done, then 1.
  float downloadProgress() const;
  bool isDone() const override { return result_ != Result::InProgress; }
  float progress() const override { return downloadProgress(); }

 private:
  BundleDownload(std::string url, std::uint32_t version, BundleCheck check);
  void LoadFromCache();
  void StartDownload();
  void OnDownloaded();
  // Checks downloaded bytes, keeps them in the cache and loads them.
  void Accept(const std::string& bytes);
  // Loads checked contents; refused when their files are already loaded.
  void Register(std::shared_ptr<const BundleContents> contents);
  // The caller's CRC-32 and SHA-256 checks of the file, then the bundle reader's.
  BundleReadResult CheckAndRead(const std::string& bytes) const;
  void Finish(Result result, std::string error);

  std::string url_;
  std::uint32_t version_ = 0;
  BundleCheck check_;
  std::vector<std::pair<std::string, std::string>> headers_;
  std::size_t maxBytes_;
  double timeout_ = 0.0;
  bool sent_ = false;
  std::shared_ptr<WebRequest> request_;
  Result result_ = Result::InProgress;
  std::string error_;
  long responseCode_ = 0;
  bool fromCache_ = false;
  Ref<AssetBundle> bundle_;
};

}  // namespace engine
