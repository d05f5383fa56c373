#pragma once
// The common machinery of the condition checks: a scene component that tests one condition
// once when it is created (Created), once when its scene starts (Start) or every frame
// (Continuous), and on the result activates or deactivates an object, sends it a message by
// name, quits the app or loads a scene. Each kind overrides CheckCondition and reports its
// result through TriggerActivation; a kind that cannot tell yet reports nothing.
//
// ValueChange acts on the first result (the state starts Unknown) and then on changes;
// OnlyOnce stops testing after the first result that leads to an action (a None side only
// records the state); Continuous acts on every result. Once testing is off the component
// switches its per-frame work off for good.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/checks/CheckTypes.h"

namespace Zentor {

class CheckBase : public engine::Behaviour {
 public:
  // ---- Scene data ----
  CheckWhen checkWhen = CheckWhen::Start;
  ActionWhen actionWhen = ActionWhen::ValueChange;
  bool checkForActivation = false;
  ActivationType whenTrue = ActivationType::None;
  ActivationType whenFalse = ActivationType::None;
  engine::Ref<engine::GameObject> objectTrue;
  engine::Ref<engine::GameObject> objectFalse;
  std::string messageTrue;
  std::string messageFalse;
  CheckState state = CheckState::Unknown;

  virtual void Init() {}
  virtual void CheckCondition() {}

  void TriggerActivation(bool result);
  void StopContinuous() { checkForActivation = false; }
  bool IsContinuous() const { return checkForActivation; }

  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace Zentor
