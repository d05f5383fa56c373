#pragma once
// The progress of a local bundle load: the bundle file load's progress.

#include <memory>

#include "engine/bundles/BundleFileLoad.h"
#include "framework/bundles/Progress.h"

namespace ZT::AssetBundles::API {

class LoadFileProgress : public Progress {
 public:
  explicit LoadFileProgress(std::shared_ptr<engine::BundleFileLoad> request) : _r(std::move(request)) {}
  float GetProgress() const override { return _r ? _r->progress() : 0.0f; }
  const std::shared_ptr<engine::BundleFileLoad>& request() const { return _r; }

 private:
  std::shared_ptr<engine::BundleFileLoad> _r;
};

}  // namespace ZT::AssetBundles::API
