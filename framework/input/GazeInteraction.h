#pragma once
// A button's gaze companion: fills an image with the gaze share while the button is looked at,
// shows an object meanwhile, and calls the code callbacks. Driven by the gaze input module.
// A companion on a non-interactable button shows on enter but never fills or selects.

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace Zentor {

class GazeInteraction : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> imgGazeFill;
  engine::Ref<engine::GameObject> activeOnGaze;
  std::function<void(engine::GameObject*)> OnGazeEnterEvent;
  std::function<void(engine::GameObject*)> OnGazeExitEvent;
  std::function<void(engine::GameObject*)> OnGazeSelectEvent;
  std::function<void(engine::GameObject*, float)> OnGazeUpdateEvent;

  virtual bool IsInteractable() const;
  virtual void OnGazeEnter(engine::GameObject* target);
  virtual void OnGazeUpdate(engine::GameObject* target, float percentage);
  virtual void OnGazeExit(engine::GameObject* target);
  virtual void OnGazeSelect(engine::GameObject* target);

  void Start() override;

 private:
  void Fill(float amount);
  void Show(bool visible);

  engine::Ref<engine::Button> _button;
};

}  // namespace Zentor
