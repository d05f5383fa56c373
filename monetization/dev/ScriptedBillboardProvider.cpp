/*
 * Simulates a billboard provider: Init reports a price, and LoadAd keeps silent, answers within
 * the call or starts the Answer coroutine. Both answering paths read fills at the moment they
 * answer, so changing it during a wait changes the result.
 */
#include "monetization/dev/ScriptedBillboardProvider.h"

#include "engine/core/Reflect.h"

namespace Zentor {

int ScriptedBillboardProvider::Init(BillboardAd*) { return GetCpmConfig(defaultCpm); }

void ScriptedBillboardProvider::LoadAd(Completed completed) {
  // Counted before the branches, so loads that are never answered count too.
  ++loadCount;
  if (answerFrames < 0) return;
  if (answerFrames == 0) {
    completed(fills);
    return;
  }
  StartCoroutine(Answer(std::move(completed)), "Answer");
}

engine::Routine ScriptedBillboardProvider::Answer(Completed completed) {
  // With answerFrames at 2 the loop waits two frames, then answers.
  for (int i = 0; i < answerFrames; ++i) co_await engine::NextFrame{};
  completed(fills);
}

KIVRA_REGISTER_COMPONENT(ScriptedBillboardProvider, BillboardAdProvider) {
  type.Field("providerName", &ScriptedBillboardProvider::providerName)
      .Field("defaultCpm", &ScriptedBillboardProvider::defaultCpm)
      .Field("fills", &ScriptedBillboardProvider::fills)
      .Field("answerFrames", &ScriptedBillboardProvider::answerFrames)
      .Field("requiresLabel", &ScriptedBillboardProvider::requiresLabel)
      .Field("interactable", &ScriptedBillboardProvider::interactable)
      .Field("loadCount", &ScriptedBillboardProvider::loadCount);
}

}  // namespace Zentor
