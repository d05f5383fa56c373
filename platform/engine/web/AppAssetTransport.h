#pragma once
// Serves "asset:" URLs from the files shipped inside the app (assets/, packed into the binary),
// as the engine serves its streaming assets to web requests: "asset:///online/settings.xml?v=3"
// reads assets/online/settings.xml; the query is ignored. Like any transport it finishes requests
// only from Pump(), at the next frame's start.

#include <memory>
#include <vector>

#include "engine/web/WebTransport.h"

namespace engine {

class AppAssetTransport : public WebTransport {
 public:
  // The running engine's asset transport, made (and hooked into the frame) on first use.
  static AppAssetTransport& Current();
  // True for URLs this transport serves.
  static bool Serves(std::string_view url);

  void Start(const std::shared_ptr<WebRequest>& request) override;
  void Cancel(WebRequest& request) override;
  void Pump() override;
  std::size_t activeRequests() const override { return pending_.size(); }

 private:
  std::vector<std::weak_ptr<WebRequest>> pending_;
};

}  // namespace engine
