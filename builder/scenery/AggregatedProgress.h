#pragma once
// The progress of a list of bundle loads: the running load's own handle, how many names there
// are and how many have finished. The value is step / totalCount plus the running load's whole
// fraction (not divided by the count), so from the second of several bundles on it passes 1;
// a progress bar shows anything above 1 as full. A list load can be cancelled through its
// handle: it then stops before its next step and calls nothing more.

#include <memory>

#include "framework/bundles/Progress.h"

namespace TRX {

class AggregatedProgress : public ZT::AssetBundles::API::Progress {
 public:
  std::shared_ptr<ZT::AssetBundles::API::Progress> current;
  float totalCount = 1;
  float step = 0;
  bool done = false;

  float GetProgress() const override {
    if (done) return 1.0f;
    if (!current) return 0.0f;
    return step / totalCount + current->GetProgress();
  }

  void Cancel() { cancelled_ = true; }
  bool IsCancelled() const { return cancelled_; }

 private:
  bool cancelled_ = false;
};

}  // namespace TRX
