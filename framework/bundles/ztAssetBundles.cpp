/*
 * Turns a bundle name or URL into an engine load and reports its end through callbacks. The public
 * remote calls meet in LoadRemote(), which refuses, or builds the address, sends the request and
 * leaves the waiting to AwaitRemote(); LoadLocalBundle() does the same for files with
 * AwaitLocal(). Each call returns a Progress handle at once, while the callbacks come later from a
 * routine on the framework's runtime behaviour. Without that behaviour no routine starts and no
 * callback runs.
 */
#include "framework/bundles/ztAssetBundles.h"

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleCache.h"
#include "engine/bundles/BundleDownload.h"
#include "engine/bundles/BundleFileLoad.h"
#include "engine/bundles/BundleNames.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/routines/Routine.h"
#include "engine/util/Sha256.h"
#include "framework/bundles/DownloadProgress.h"
#include "framework/bundles/LoadFileProgress.h"
#include "framework/core/InternalUtil.h"
#include "framework/settings/BuildProfile.h"
#include "framework/settings/CoreSettings.h"
#include "framework/settings/ProfileSelector.h"
#include "services/bundleserver/BundleServer.h"

namespace ZT::AssetBundles::API {

namespace {

// Looked up at each use, so a changed profile counts from the next call. Null when there are no
// core settings; callers also allow for a null profile.
const Zentor::BuildProfile* Profile() {
  Zentor::CoreSettings* core = Zentor::CoreSettings::Load();
  return core ? Zentor::ProfileSelector::Current(core) : nullptr;
}

// The bundle server's own URL wins when it is not empty; then the profile's, and an empty text
// when neither is there.
std::string ServerURL() {
  std::string local = services::BundleServer::Current().url();
  if (!local.empty()) return local;
  const Zentor::BuildProfile* bp = Profile();
  return bp && bp->assetBundleServerURL ? *bp->assetBundleServerURL : std::string();
}

// Tests only the first four characters. Text such as "HTTP:" does not match and is then judged as
// a plain name, which its colon rules out.
bool IsFullURL(const std::string& url) { return url.rfind("http", 0) == 0; }

// Why the name may not be fetched, or "".
std::string RefusalOf(const std::string& url) {
  if (IsFullURL(url)) {
    return engine::BundleDownload::IsAllowedUrl(url) ? "" : "only https URLs, or http to this machine, are fetched";
  }
  return engine::BundleNames::IsPlainName(url) ? "" : "not a plain bundle name";
}

// Holds the download by value, so it lives until the wait is over. Only a connection error passes
// on the download's own text; other failures, and a success without a bundle, give kNoBundle. At
// most one callback runs.
engine::Routine AwaitRemote(std::shared_ptr<engine::BundleDownload> load, ztAssetBundles::BundleReady ready,
                            ztAssetBundles::BundleError error) {
  co_await engine::WaitFor(load);
  using R = engine::BundleDownload::Result;
  if (load->result() == R::ConnectionError) {
    if (error) error(load->error());
  } else if (load->result() != R::Success || !load->bundle()) {
    if (error) error(ztAssetBundles::kNoBundle);
  } else if (ready) {
    ready(load->bundle());
  }
}

// The missing bundle is the only failure sign used here; the caller gets the fixed text
// kLocalFailed.
engine::Routine AwaitLocal(std::shared_ptr<engine::BundleFileLoad> load, ztAssetBundles::BundleReady ready,
                           ztAssetBundles::BundleError error) {
  co_await engine::WaitFor(load);
  if (!load->bundle()) {
    if (error) error(ztAssetBundles::kLocalFailed);
  } else if (ready) {
    ready(load->bundle());
  }
}

// A refused name fails at the next frame, as a load would.
engine::Routine FailLater(std::string text, ztAssetBundles::BundleError error) {
  // The wait lets the caller store the returned handle before its error callback runs.
  // BundleSceneLoader depends on that: its local-failure callback puts a new handle in the same
  // field.
  co_await engine::NextFrame{};
  if (error) error(text);
}

// The name is checked before any request is created. The caller's CRC or digest travels in the
// check object to the download.
std::shared_ptr<Progress> LoadRemote(const std::string& url, engine::BundleCheck check,
                                     ztAssetBundles::BundleReady ready, ztAssetBundles::BundleError error) {
  engine::Behaviour* host = Zentor::Internal::InternalUtil::GetRuntimeBehaviour();
  if (std::string why = RefusalOf(url); !why.empty()) {
    engine::Log::Error("[asset-bundles] refused '" + url + "': " + why);
    if (host) host->StartCoroutine(FailLater(ztAssetBundles::kNoBundle, std::move(error)));
    // A handle without a request reads 0, so the caller can poll it without testing for null.
    return std::make_shared<DownloadProgress>(nullptr);
  }
  auto load =
      engine::BundleDownload::Get(ztAssetBundles::PatchURL(url), ztAssetBundles::GetCacheVersion(), std::move(check));
  // The headers must be set before Send(). They ask HTTP caches along the way for a fresh copy;
  // the engine's bundle cache works by the version passed above.
  load->SetRequestHeader("Cache-Control", ztAssetBundles::kCacheControl);
  load->SetRequestHeader("Pragma", "no-cache");
  load->SetRequestHeader("Expires", "0");
  load->Send();
  if (host) host->StartCoroutine(AwaitRemote(load, std::move(ready), std::move(error)));
  return std::make_shared<DownloadProgress>(load);
}

}  // namespace

// Uses the same test as RefusalOf(), so exactly the texts checked as plain names get the server
// URL in front.
std::string ztAssetBundles::PatchURL(const std::string& url) {
  if (IsFullURL(url)) return url;
  return ServerURL() + url;
}

// Without a profile the version is 1. A value above 32 bits wraps: 4294967298 (2^32 + 2) gives 2,
// and 2^32 itself gives 0.
std::uint32_t ztAssetBundles::GetCacheVersion() {
  const Zentor::BuildProfile* bp = Profile();
  const std::int64_t v = bp ? bp->cacheWithVersion : 1;
  if (v < 0) return 0;
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(v) & 0xFFFFFFFFu);
}

std::shared_ptr<Progress> ztAssetBundles::LoadRemoteBundle(const std::string& url, BundleReady ready,
                                                           BundleError error) {
  return LoadRemoteBundle(url, 0, std::move(ready), std::move(error));
}

std::shared_ptr<Progress> ztAssetBundles::LoadRemoteBundle(const std::string& url, std::uint32_t crc, BundleReady ready,
                                                           BundleError error) {
  return LoadRemote(url, engine::BundleCheck{crc, {}}, std::move(ready), std::move(error));
}

std::shared_ptr<Progress> ztAssetBundles::LoadRemoteBundleChecked(const std::string& url, const std::string& sha256,
                                                                  BundleReady ready, BundleError error) {
  // A malformed digest is refused here, before the download, and fails a frame later like a
  // refused name. The log has the exact reason; the callback gets only kNoBundle.
  if (!engine::Sha256::IsHexDigest(sha256)) {
    engine::Log::Error("[asset-bundles] refused '" + url + "': the expected SHA-256 is not a digest");
    if (engine::Behaviour* host = Zentor::Internal::InternalUtil::GetRuntimeBehaviour())
      host->StartCoroutine(FailLater(kNoBundle, std::move(error)));
    return std::make_shared<DownloadProgress>(nullptr);
  }
  return LoadRemote(url, engine::BundleCheck{0, sha256}, std::move(ready), std::move(error));
}

std::shared_ptr<Progress> ztAssetBundles::LoadLocalBundle(const std::string& name, BundleReady ready,
                                                          BundleError error) {
  engine::Behaviour* host = Zentor::Internal::InternalUtil::GetRuntimeBehaviour();
  // Checked before the name is joined to the folder. Unlike the remote calls, a full URL is
  // refused here too.
  if (!engine::BundleNames::IsPlainName(name)) {
    engine::Log::Error("[asset-bundles] refused the local bundle '" + name + "': not a plain bundle name");
    if (host) host->StartCoroutine(FailLater(kLocalFailed, std::move(error)));
    return std::make_shared<LoadFileProgress>(nullptr);
  }
  auto load = engine::BundleFileLoad::Start(std::string(engine::BundleFileLoad::kStreamingFolder) + "/" + name);
  if (host) host->StartCoroutine(AwaitLocal(load, std::move(ready), std::move(error)));
  return std::make_shared<LoadFileProgress>(load);
}

bool ztAssetBundles::IsBundleCached(const std::string& url) {
  // Asks with the same address and version that a download would use, so after a change of
  // cacheWithVersion the answer is about the new version.
  return engine::BundleCache::Current().Has(PatchURL(url), GetCacheVersion());
}

void ztAssetBundles::ClearCache() { engine::BundleCache::Current().Clear(); }

}  // namespace ZT::AssetBundles::API
