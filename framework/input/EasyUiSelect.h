#pragma once
// Makes a flat-screen UI usable with a game controller or TV remote: selects a first element so
// navigation has a start, can wait with that until the controller is touched, selects again
// when the selection is lost, and can tint the highlight colour of every selectable by whether
// a controller, a mouse or gaze is in use. Does nothing while stereo is on.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Codec.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/routines/Routine.h"

namespace engine {
class GameObject;
}

namespace Zentor {

enum class EasyUiSelectMode { Immediate = 0, WairForControllerInput = 1, WairForControllerInputOnce = 2 };
KIVRA_ENUM_NAMES(EasyUiSelectMode, {"Immediate", EasyUiSelectMode::Immediate},
                 {"WairForControllerInput", EasyUiSelectMode::WairForControllerInput},
                 {"WairForControllerInputOnce", EasyUiSelectMode::WairForControllerInputOnce})

class EasyUiSelect : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> firstSelected;
  EasyUiSelectMode mode = EasyUiSelectMode::Immediate;
  bool forceImmediateOnTV = false;
  bool recover = true;
  std::string horizontal = "Horizontal";
  std::string vertical = "Vertical";
  std::string submit = "Submit";
  bool conditionalHighlight = false;
  engine::Color noController = engine::Color::white;
  engine::Color controllerUsed = engine::Color::green;
  engine::Color vrGazing = engine::Color::green;
  bool seeMouseAsController = true;
  bool assumeControllerOnTV = true;

  // Shared by every instance for the process; tests reset it.
  static bool detectedMouseInput();
  static void ResetDetectedMouseInput();

  bool waitingForInput() const { return waitingForInput_; }
  bool readyForUse() const { return _readyForUse; }

  void Init();
  // Selects firstSelected (without force only when nothing is selected).
  void SelectFirst(bool force);
  // The highlight colour every selectable of the app gets now.
  engine::Color HighlightColor() const;
  void ApplyHighlightColors();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Routine InitWhenReady();

  bool waitingForInput_ = false;
  bool initOnEnable_ = false;
  bool wasControllerUsed_ = false;
  bool _readyForUse = false;
};

}  // namespace Zentor
