/*
 * Keeps one transport in each engine's slot and turns transport events into request outcomes.
 * Current and Install reach the slot through Slot, which also hooks the pump into the frame start;
 * the Finish helpers and Detach then close requests as friends of WebRequest.
 */
#include "engine/web/WebTransport.h"

#include <thread>

#include "engine/core/Engine.h"
#include "engine/web/CurlTransport.h"
#include "engine/web/HttpStatus.h"

namespace engine {

namespace {

struct WebTransportSlot {
  std::shared_ptr<WebTransport> transport;
  bool hooked = false;
};

WebTransportSlot& Slot(Engine& engine) {
  auto& slot = engine.Static<WebTransportSlot>();
  // One hook serves every later transport, because it reads the slot anew each frame; a second
  // would pump twice.
  if (!slot.hooked) {
    slot.hooked = true;
    // The slot lives as long as the engine, and so does the hook.
    engine.AddFrameHook(FramePhase::FrameStart, [&slot] {
      // Held for the pump: a completion callback may install another transport.
      if (auto transport = slot.transport) transport->Pump();
    });
  }
  return slot;
}

}  // namespace

WebTransport& WebTransport::Current() {
  auto& slot = Slot(Engine::Current());
  if (!slot.transport) slot.transport = std::make_shared<CurlTransport>();
  return *slot.transport;
}

WebTransport* WebTransport::Installed() {
  Engine* engine = Engine::CurrentOrNull();
  // HasStatic comes first so that merely asking does not create a slot.
  if (!engine || !engine->HasStatic<WebTransportSlot>()) return nullptr;
  return engine->Static<WebTransportSlot>().transport.get();
}

void WebTransport::Install(std::shared_ptr<WebTransport> transport) {
  auto& slot = Slot(Engine::Current());
  // The slot is refilled before the old transport is released, so code run by its destructor
  // already finds the new one.
  auto old = std::move(slot.transport);
  slot.transport = std::move(transport);
  old.reset();
}

bool WebTransport::WaitForActivity(std::chrono::steady_clock::time_point deadline) {
  std::this_thread::sleep_until(deadline);
  return false;
}

void WebTransport::FinishResponse(WebRequest& request) {
  // The limit is tested before the status, so a 404 with an oversized body ends as
  // DataProcessingError, not ProtocolError.
  if (request.overLimit_) {
    request.Finish(WebRequest::Result::DataProcessingError,
                   "Response body is larger than the limit of " + std::to_string(request.maxResponseBytes_) + " bytes");
  } else if (HttpStatus::IsError(request.responseCode_)) {
    request.Finish(WebRequest::Result::ProtocolError, HttpStatus::ErrorText(request.responseCode_));
  } else {
    request.Finish(WebRequest::Result::Success, {});
  }
}

void WebTransport::FinishFailed(WebRequest& request, std::string error) {
  request.Finish(WebRequest::Result::ConnectionError, std::move(error));
}

void WebTransport::Detach(WebRequest& request) {
  // Fields are written directly because Finish would run the callbacks. Being done also keeps the
  // request's destructor from calling Cancel.
  if (request.isDone()) return;
  request.result_ = WebRequest::Result::ConnectionError;
  request.error_ = "Request aborted";
  request.response_.clear();
  request.transport_.reset();
}

}  // namespace engine
