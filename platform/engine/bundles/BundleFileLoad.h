#pragma once
// The engine's asynchronous load of a bundle file shipped with the app: read from the built-in
// files (and the folders laid over them) at a path such as "streaming/scenery_x", checked with
// BundleReader and loaded. It completes at the start of the next frame; progress reads 0 until
// then and 1 after.

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/routines/AsyncOperation.h"

namespace engine {

class AssetBundle;

class BundleFileLoad : public AsyncOperation, public std::enable_shared_from_this<BundleFileLoad> {
 public:
  // The app's streaming-assets folder among its built-in files.
  static constexpr const char* kStreamingFolder = "streaming";

  static std::shared_ptr<BundleFileLoad> Start(std::string assetPath);

  const std::string& path() const { return path_; }
  // The loaded bundle, or none when the load failed (error() says why) or is not done.
  AssetBundle* bundle() const { return bundle_.get(); }
  const std::string& error() const { return error_; }

 private:
  explicit BundleFileLoad(std::string path) : path_(std::move(path)) {}
  void Run();

  std::string path_;
  Ref<AssetBundle> bundle_;
  std::string error_;
};

}  // namespace engine
