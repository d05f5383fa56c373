#pragma once
// The progress of a remote bundle load: the bundle download's progress.

#include <memory>

#include "engine/bundles/BundleDownload.h"
#include "framework/bundles/Progress.h"

namespace ZT::AssetBundles::API {

class DownloadProgress : public Progress {
 public:
  explicit DownloadProgress(std::shared_ptr<engine::BundleDownload> request) : _wr(std::move(request)) {}
  float GetProgress() const override { return _wr ? _wr->downloadProgress() : 0.0f; }
  const std::shared_ptr<engine::BundleDownload>& request() const { return _wr; }

 private:
  std::shared_ptr<engine::BundleDownload> _wr;
};

}  // namespace ZT::AssetBundles::API
