/*
 * Answers web requests from the engine's resource store instead of the network. Current() makes
 * the transport on first use and hooks its Pump() to the start of the frame. Start() only queues a
 * request; Pump() later reads the asset and reports status, expected size, body and finish, in
 * that order. The queue holds weak references, so it keeps no request alive.
 */
#include "engine/web/AppAssetTransport.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/resources/ResourceCache.h"
#include "engine/web/Url.h"

namespace engine {

namespace {

struct AssetTransportSlot {
  std::shared_ptr<AppAssetTransport> transport;
};

// "asset:///online/settings.xml?x=1" -> "online/settings.xml"
std::string AssetPath(std::string_view url) {
  // Without a colon, npos + 1 wraps to 0 and the whole text is kept.
  std::string_view rest = url.substr(url.find(':') + 1);
  while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  auto cut = rest.find_first_of("?#");
  return std::string(rest.substr(0, cut));
}

}  // namespace

AppAssetTransport& AppAssetTransport::Current() {
  Engine& engine = Engine::Current();
  auto& slot = engine.Static<AssetTransportSlot>();
  if (!slot.transport) {
    slot.transport = std::make_shared<AppAssetTransport>();
    engine.AddFrameHook(FramePhase::FrameStart, [&slot] {
      if (auto t = slot.transport) t->Pump();
    });
  }
  return *slot.transport;
}

bool AppAssetTransport::Serves(std::string_view url) { return Url::Scheme(url) == "asset"; }

void AppAssetTransport::Start(const std::shared_ptr<WebRequest>& request) { pending_.push_back(request); }

void AppAssetTransport::Cancel(WebRequest& request) {
  std::erase_if(pending_, [&request](const std::weak_ptr<WebRequest>& w) {
    auto r = w.lock();
    return !r || r.get() == &request;
  });
}

void AppAssetTransport::Pump() {
  if (pending_.empty()) return;
  // Emptied before any request finishes: one started by a completion callback then waits for the
  // next Pump().
  auto batch = std::move(pending_);
  pending_.clear();
  for (auto& weak : batch) {
    auto request = weak.lock();
    // A request may be dropped or finished by an earlier one's callback in this batch.
    if (!request || request->isDone()) continue;
    std::string path = AssetPath(request->url());
    auto text = path.empty() ? std::nullopt : Engine::Current().resources().store().Read(path);
    if (!text) {
      FinishFailed(*request, "Couldn't read the app's file " + (path.empty() ? request->url() : path));
      continue;
    }
    SetResponseCode(*request, 200);
    SetExpectedBytes(*request, static_cast<std::int64_t>(text->size()));
    ReceiveBody(*request, *text);  // past the request's limit the body is dropped
    FinishResponse(*request);
  }
}

}  // namespace engine
