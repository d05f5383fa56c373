#pragma once
// A progress handle of a bundle load: polled by its holder (typically each frame), from 0
// towards 1. It has no completion flag or event; the load's callbacks tell when it is over.
// A handle keeps its load's request alive and stays valid after the load has finished, when it
// reads the request's last value.

namespace ZT::AssetBundles::API {

class Progress {
 public:
  virtual ~Progress() = default;
  virtual float GetProgress() const = 0;
};

}  // namespace ZT::AssetBundles::API
