/*
 * Gaze enter empties the image and starts a routine that fills it frame by frame; once it is full,
 * the shared block is set and a submit event goes to this object. Gaze exit empties the image and
 * stops the routine. The block is one process-wide flag with one deadline, and each instance's
 * Update checks it, so the first to run past the deadline lifts it for all.
 */
#include "framework/input/GazeAutoSelect.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/eventsystems/EventSystem.h"
#include "engine/eventsystems/ExecuteEvents.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Zentor {

namespace {
// One block for all: it ends 1.5 s after the latest click of any of them.
struct GazeBlock {
  bool blocked = false;
  float until = 0.0f;
};
}  // namespace

bool GazeAutoSelect::blockGaze() { return engine::Static<GazeBlock>().blocked; }
void GazeAutoSelect::SetBlockGaze(bool value) { engine::Static<GazeBlock>().blocked = value; }

void GazeAutoSelect::Start() {
  // Lifts the block for every instance, since the flag is shared.
  SetBlockGaze(false);
  fill_ = 0.0f;
  if (engine::Image* img = imgGazer.get()) img->SetFillAmount(0.0f);
  _button = engine::Ref<engine::Button>(GetComponent<engine::Button>());
}

void GazeAutoSelect::onGazeEnter() {
  fill_ = 0.0f;
  if (engine::Image* img = imgGazer.get()) img->SetFillAmount(0.0f);
  engine::Button* b = _button.get();
  // Started by name, so that onGazeExit can stop it by the same name. Without an interactable
  // button nothing fills.
  if (b && b->IsInteractable()) StartCoroutine("DoGaze");
}

void GazeAutoSelect::onGazeExit() {
  fill_ = 0.0f;
  if (engine::Image* img = imgGazer.get()) img->SetFillAmount(0.0f);
  StopCoroutine("DoGaze");
}

engine::Routine GazeAutoSelect::DoGaze() {
  co_await engine::EndOfFrame{};
  while (blockGaze() && imgGazer) co_await engine::NextFrame{};
  while (fill_ < 1.0f) {
    co_await engine::EndOfFrame{};
    // At 0.6 a second a fill takes about 1.67 s: with frames of 0.02 s each step adds 0.012, and
    // the 84th is capped at 1, which ends the loop.
    fill_ = std::min(1.0f, fill_ + engine::Time::deltaTime() * gazeSpeed);
    if (engine::Image* img = imgGazer.get()) img->SetFillAmount(fill_);
  }
  if (imgGazer) Click();
}

void GazeAutoSelect::Click() {
  // Set before the submit event goes out, so code run by that event already finds the gaze
  // blocked.
  SetBlockGaze(true);
  gazeBlockUntil = engine::Time::unscaledTime() + kBlockSeconds;
  engine::Static<GazeBlock>().until = gazeBlockUntil;
  engine::PointerEventData data(engine::EventSystem::current());
  engine::ExecuteEvents::Execute(gameObject(), data, engine::ExecuteEvents::submitHandler);
}

void GazeAutoSelect::Update() {
  GazeBlock& block = engine::Static<GazeBlock>();
  // A click at 10.0 sets the deadline to 11.5; the first Update later than that clears the flag.
  if (block.blocked && block.until < engine::Time::unscaledTime()) block.blocked = false;
}

KIVRA_REGISTER_COMPONENT(GazeAutoSelect, engine::Behaviour) {
  type.Field("imgGazer", &GazeAutoSelect::imgGazer)
      .Field("gazeBlockUntil", &GazeAutoSelect::gazeBlockUntil)
      .Method("onGazeEnter", &GazeAutoSelect::onGazeEnter)
      .Method("onGazeExit", &GazeAutoSelect::onGazeExit)
      .Method("DoGaze", &GazeAutoSelect::DoGaze);
}

}  // namespace Zentor
