/*
 * Shows tip objects one at a time from a coroutine. Run hides them all before it decides whether
 * to show any, so an early end leaves none visible.
 */
#include "screens/ui/UITipLoop.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Reflect.h"
#include "framework/donethat/DoneThatAPI.h"

void UITipLoop::Start() { StartCoroutine(Run(), "UITipLoop"); }

void UITipLoop::ShowOnly(const engine::GameObject* tip) {
  // No live object equals a null tip, so ShowOnly(nullptr) hides them all.
  for (const auto& item : loop)
    if (engine::GameObject* go = item.get()) go->SetActive(go == tip);
}

engine::Routine UITipLoop::Run() {
  // Zero, or a negative count other than -1, skips the loop below.
  int remaining = loops == -1 ? std::numeric_limits<int>::max() : loops;
  ShowOnly(nullptr);
  // all_of is true for an empty list, so without the first test a loop with no tags would never
  // show.
  if (!ignoreIfDoneThat.empty() && std::all_of(ignoreIfDoneThat.begin(), ignoreIfDoneThat.end(),
                                               [](const std::string& tag) { return Zentor::DoneThatAPI::IsDone(tag); }))
    co_return;
  // Without tips nothing would ever wait.
  if (loop.empty()) co_return;
  // A negative, infinite or NaN time becomes 0.
  const double seconds = std::isfinite(itemTime) ? std::max(0.0f, itemTime) : 0.0;
  while (remaining > 0) {
    for (const auto& tip : loop) {
      ShowOnly(tip.get());
      co_await engine::WaitForSeconds(seconds);
    }
    --remaining;
  }
  ShowOnly(nullptr);
}

KIVRA_REGISTER_COMPONENT(UITipLoop, engine::Behaviour) {
  type.Field("loop", &UITipLoop::loop)
      .Field("itemTime", &UITipLoop::itemTime)
      .Field("loops", &UITipLoop::loops)
      .Field("ignoreIfDoneThat", &UITipLoop::ignoreIfDoneThat);
}
