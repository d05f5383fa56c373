/*
 * Holds back OnReady until the billboards have reported or the time is up. Awake subscribes to
 * them before Start launches the polling coroutine, so reports made in between are already
 * counted. The listeners and the coroutine meet only in readyCount, and OnDestroy unsubscribes
 * with the tokens kept in listening_.
 */
#include "monetization/slots/WaitBillboardAds.h"

#include "engine/core/Reflect.h"
#include "engine/time/Time.h"

namespace Zentor {

namespace {

// Active by its own flags and its parents'. While a scene wakes, objects later in it are not
// active in the hierarchy yet, though they will be: the engine's search at creation sees them.
bool ActiveByFlags(const engine::GameObject* go) {
  for (; go; go = go->parent())
    if (!go->activeSelf()) return false;
  return true;
}

}  // namespace

void WaitBillboardAds::Awake() {
  if (billboards.empty())
    for (BillboardAd* b : engine::FindObjectsOfType<BillboardAd>(true))
      if (ActiveByFlags(b->gameObject())) billboards.emplace_back(b);
  // The listeners capture this reference instead of a raw pointer, so a report that comes after
  // the component is gone can be dropped by the check inside.
  engine::Ref<WaitBillboardAds> self(this);
  for (const auto& ref : billboards) {
    BillboardAd* b = ref.get();
    if (!b) continue;
    auto completed = [self] {
      if (WaitBillboardAds* w = self.get()) w->OnCompleted();
    };
    const int ready = b->OnAdReady.AddListener(std::function<void()>(completed));
    const int failed = b->OnAdFailed.AddListener(std::function<void()>(completed));
    listening_.push_back({ref, ready, failed});
  }
}

void WaitBillboardAds::Start() { StartCoroutine(WaitRoutine(), "WaitRoutine"); }

void WaitBillboardAds::OnDestroy() {
  for (const auto& l : listening_)
    if (BillboardAd* b = l.billboard.get()) {
      b->OnAdReady.RemoveListener(l.readyToken);
      b->OnAdFailed.RemoveListener(l.failedToken);
    }
  listening_.clear();
}

engine::Routine WaitBillboardAds::WaitRoutine() {
  float elapsed = 0;
  OnStart.Invoke();
  // Tested before the first frame wait: with no billboards, or with all reports already in,
  // OnReady follows OnStart directly.
  if (billboards.empty() || AllReported()) {
    OnReady.Invoke();
    co_return;
  }
  while (true) {
    co_await engine::NextFrame{};
    // Time is added after each frame wait, so the frame that started the routine adds nothing.
    // With timeOut 8 and steps of 0.5 seconds, the sixteenth step ends the wait.
    elapsed += engine::Time::deltaTime();
    if (elapsed >= timeOut || AllReported()) break;
  }
  OnReady.Invoke();
}

KIVRA_REGISTER_COMPONENT(WaitBillboardAds, engine::Behaviour) {
  type.Field("timeOut", &WaitBillboardAds::timeOut)
      .Field("billboards", &WaitBillboardAds::billboards)
      .Field("OnStart", &WaitBillboardAds::OnStart)
      .Field("OnReady", &WaitBillboardAds::OnReady)
      .Field("readyCount", &WaitBillboardAds::readyCount)
      .Method("TriggerReady", &WaitBillboardAds::TriggerReady)
      .Method("OnCompleted", &WaitBillboardAds::OnCompleted);
}

}  // namespace Zentor
