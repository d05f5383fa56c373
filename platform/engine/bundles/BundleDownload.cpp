/*
 * Runs one bundle load from Send to Finish. Send refuses the URL, loads a cached copy or starts a
 * web request; a damaged cached copy falls back to the request. Bytes from either source pass
 * through CheckAndRead and then Register, which hands the contents to the BundleRegistry. Finish
 * records the outcome and completes the operation once.
 */
#include "engine/bundles/BundleDownload.h"

#include <algorithm>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleCache.h"
#include "engine/bundles/BundleFormat.h"
#include "engine/bundles/BundleReader.h"
#include "engine/bundles/BundleRegistry.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/util/Crc32.h"
#include "engine/util/Sha256.h"
#include "engine/web/Url.h"
#include "engine/web/WebRequest.h"

namespace engine {

namespace {
// Fills eight digits from the right, four bits at a time, so leading zeros stay: 0x1a2b gives
// "00001a2b".
std::string HexCrc(std::uint32_t crc) {
  static const char* const kDigits = "0123456789abcdef";
  std::string out(8, '0');
  for (int i = 7; i >= 0; --i, crc >>= 4) out[static_cast<size_t>(i)] = kDigits[crc & 0xf];
  return out;
}
}  // namespace

BundleDownload::BundleDownload(std::string url, std::uint32_t version, BundleCheck check)
    : url_(std::move(url)), version_(version), check_(std::move(check)), maxBytes_(BundleLimits::kMaxBundleBytes) {}

BundleDownload::~BundleDownload() = default;

std::shared_ptr<BundleDownload> BundleDownload::Get(std::string url, std::uint32_t version, BundleCheck check) {
  return std::shared_ptr<BundleDownload>(new BundleDownload(std::move(url), version, std::move(check)));
}

bool BundleDownload::IsAllowedUrl(const std::string& url) {
  const std::string scheme = Url::Scheme(url);
  if (scheme == "https" || scheme == "file") return true;
  // Plain http passes only when the host is this machine.
  return scheme == "http" && Url::IsLoopbackHost(Url::Host(url));
}

void BundleDownload::SetRequestHeader(std::string name, std::string value) {
  if (sent_) {
    Log::Error("bundle download: headers must be set before Send");
    return;
  }
  headers_.emplace_back(std::move(name), std::move(value));
}

// Can lower the limit but never raise it past the engine's maximum. It takes effect when the
// request starts, so it must be called before Send.
void BundleDownload::SetMaxBytes(std::size_t bytes) { maxBytes_ = std::min(bytes, BundleLimits::kMaxBundleBytes); }

std::shared_ptr<BundleDownload> BundleDownload::Send() {
  auto self = shared_from_this();
  if (sent_) {
    Log::Error("bundle download: sent twice");
    return self;
  }
  sent_ = true;
  // The posted callbacks hold a weak pointer, so they do not keep the download alive; if the last
  // handle is gone by then, they do nothing.
  std::weak_ptr<BundleDownload> weak = self;
  if (!IsAllowedUrl(url_)) {
    // Finished at the next frame, as a request that never connected.
    Engine::Current().Post([weak] {
      if (auto me = weak.lock())
        me->Finish(Result::ConnectionError, "bundle URL refused: only https, or http to this machine");
    });
    return self;
  }
  // Has is false for version 0, so such a download goes straight to the network.
  if (BundleCache::Current().Has(url_, version_)) {
    Engine::Current().Post([weak] {
      if (auto me = weak.lock()) me->LoadFromCache();
    });
    return self;
  }
  StartDownload();
  return self;
}

// A cached file gets the same checks as a fresh download, so damage on disk, or a copy that no
// longer fits the caller's CRC or digest, is caught here.
void BundleDownload::LoadFromCache() {
  const BundleCache cache = BundleCache::Current();
  auto bytes = cache.Read(url_, version_);
  BundleReadResult read = bytes ? CheckAndRead(*bytes) : BundleReadResult{nullptr, "the cached file cannot be read"};
  const std::string& why = read.error;
  if (!read) {
    Log::Warning("bundle cache: dropped a damaged copy of '" + url_ + "' (" + why + "); downloading it again");
    // The bad copy is removed before the request starts, so it is not found again even if the
    // download fails.
    cache.Drop(url_, version_);
    StartDownload();
    return;
  }
  fromCache_ = true;
  Register(std::move(read.bundle));
}

void BundleDownload::StartDownload() {
  request_ = WebRequest::Get(url_);
  for (const auto& [name, value] : headers_) request_->SetRequestHeader(name, value);
  request_->SetMaxResponseBytes(maxBytes_);
  if (timeout_ > 0) request_->SetTimeout(timeout_);
  // This object owns the request, and a shared pointer captured in the request's callback would
  // make a cycle that keeps both alive.
  std::weak_ptr<BundleDownload> weak = weak_from_this();
  request_->OnCompleted([weak](AsyncOperation&) {
    if (auto me = weak.lock()) me->OnDownloaded();
  });
  request_->Send();
}

void BundleDownload::OnDownloaded() {
  // Read before the switch, so the code is available to the caller for failures as well as
  // successes.
  responseCode_ = request_->responseCode();
  switch (request_->result()) {
    case WebRequest::Result::Success: Accept(request_->text()); return;
    case WebRequest::Result::ProtocolError:
      Log::Warning("bundle '" + url_ + "': the server answered " + std::to_string(responseCode_));
      Finish(Result::ProtocolError, request_->error());
      return;
    case WebRequest::Result::DataProcessingError:
      Log::Error("bundle '" + url_ + "': refused: the download passed the size limit of " + std::to_string(maxBytes_) +
                 " bytes");
      Finish(Result::DataProcessingError, "the download passed the size limit");
      return;
    // Results not handled above end up here and are reported as connection errors with the
    // request's own text.
    default: Finish(Result::ConnectionError, request_->error()); return;
  }
}

// The caller's checks run on the raw file bytes before any parsing. A CRC of 0 or an empty digest
// skips that check; when both are given, both must pass. The digest is compared as text, so it
// must be spelled exactly as Sha256::Hex writes it.
BundleReadResult BundleDownload::CheckAndRead(const std::string& bytes) const {
  if (check_.crc != 0) {
    const std::uint32_t crc = Crc32::Of(bytes);
    if (crc != check_.crc)
      return {nullptr,
              "bundle '" + url_ + "': CRC-32 " + HexCrc(crc) + " differs from the expected " + HexCrc(check_.crc)};
  }
  if (!check_.sha256.empty() && Sha256::Hex(bytes) != check_.sha256)
    return {nullptr, "bundle '" + url_ + "': SHA-256 differs from the expected digest"};
  return BundleReader::Read(bytes, url_);
}

void BundleDownload::Accept(const std::string& bytes) {
  BundleReadResult read = CheckAndRead(bytes);
  if (!read) {
    Log::Error(read.error);
    Finish(Result::DataProcessingError, read.error);
    return;
  }
  // Stored only after the checks pass. The return value is ignored because a failed write, or
  // version 0, costs only another download next time. As this comes before Register, a bundle
  // refused because its files are already loaded still stays in the cache.
  BundleCache::Current().Store(url_, version_, bytes);
  Register(std::move(read.bundle));
}

// The registry can refuse the contents, which ends the download as a DataProcessingError although
// the bytes were good.
void BundleDownload::Register(std::shared_ptr<const BundleContents> contents) {
  std::string error;
  bundle_ = BundleRegistry::Current().Load(std::move(contents), url_, error);
  if (!bundle_) {
    Log::Warning(error);
    Finish(Result::DataProcessingError, error);
    return;
  }
  Finish(Result::Success, "");
}

void BundleDownload::Finish(Result result, std::string error) {
  // The first outcome stands; later calls change nothing and do not complete the operation twice.
  if (result_ != Result::InProgress) return;
  // The result and error are set before Complete, so code that runs on completion already sees
  // isDone() as true.
  result_ = result;
  error_ = std::move(error);
  Complete();
}

float BundleDownload::downloadProgress() const {
  // A request exists only once a download has started, including one that replaces a damaged
  // cached copy. Without one, a cache load or a refused URL jumps from 0 to 1 when it finishes.
  if (request_) return request_->downloadProgress();
  return isDone() ? 1.0f : 0.0f;
}

}  // namespace engine
