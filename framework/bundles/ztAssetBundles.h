#pragma once
// The framework's facade for content bundles: downloads a bundle from the asset-bundle server
// (or a full URL) through the engine's bundle cache, loads a bundle shipped with the app from
// its streaming-assets folder, tells whether a bundle is cached, and hands each caller a
// Progress handle to poll. Callbacks may be absent and run at most once, on the main thread,
// from routines on the framework's routine host.
//
// The server URL (`assetBundleServerURL`) and `cacheWithVersion` are read from the build
// profile at each call; the services file's bundle server folder, when set, stands in for the
// server URL.
//
// Names and URLs are checked before anything is fetched: a name appended to the server URL must
// be a plain name ([A-Za-z0-9._-], no ".."), full URLs must be https (http only to this
// machine), and a local bundle is a plain name in the streaming-assets folder. A refused name
// ends in the failure callback. Downloads are capped and the bundle is checked (its manifest's
// SHA-256 of every entry, and the caller's CRC-32 or SHA-256 of the file when given) before it
// is cached or loaded.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/bundles/Progress.h"

namespace engine {
class AssetBundle;
}

namespace ZT::AssetBundles::API {

class ztAssetBundles {
 public:
  using BundleReady = std::function<void(engine::AssetBundle*)>;
  using BundleError = std::function<void(const std::string&)>;

  static constexpr const char* kNoBundle =
      "Error loading bundle, probably another bundle with same files is already loaded.";
  static constexpr const char* kLocalFailed = "Failed to load local asset bundle";

  ztAssetBundles() = delete;

  static std::shared_ptr<Progress> LoadRemoteBundle(const std::string& url, BundleReady ready, BundleError error);
  static std::shared_ptr<Progress> LoadRemoteBundle(const std::string& url, std::uint32_t crc, BundleReady ready,
                                                    BundleError error);
  // With the SHA-256 (64 lower-case hex digits) the bundle file must have.
  static std::shared_ptr<Progress> LoadRemoteBundleChecked(const std::string& url, const std::string& sha256,
                                                           BundleReady ready, BundleError error);
  static std::shared_ptr<Progress> LoadLocalBundle(const std::string& name, BundleReady ready, BundleError error);

  static bool IsBundleCached(const std::string& url);
  static void ClearCache();

  // A URL beginning with "http" (case-sensitive) is used unchanged; any other text is appended
  // to the server URL with no separator (an empty or missing server URL leaves it unchanged).
  static std::string PatchURL(const std::string& url);
  // 0 when `cacheWithVersion` is negative; otherwise its low 32 bits. 0 bypasses the cache.
  static std::uint32_t GetCacheVersion();

  // The request headers every remote load sets.
  static constexpr const char* kCacheControl = "no-cache, no-store, must-revalidate";
};

}  // namespace ZT::AssetBundles::API
