#pragma once
// The framework's input service: the component on the framework's "[input]" child
// (ZtApi::Input()). Every screen and ride reads buttons and axes from it by logical name. A
// read asks, in order, and the first that answers wins:
//   1. the override supplier, when there is one and it is active (an exclusive one answers
//      for everything, also 0 and false);
//   2. for the button reads of "Back" and "Cancel": the Escape key (answers only when true);
//   3. for the button reads of "Back": the VR runtime's exit request (only when true);
//   4. player 0 of the game-input package when the package is used, else the engine's axis or
//      button of that name (names the engine's input does not define read 0 and false).
// It also feeds the package's keyboard fallback controller, patches the UI event systems of
// every loaded scene with the framework's gaze-capable input module, and keeps button labels.

#include <map>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "framework/core/SystemInitRecord.h"
#include "framework/input/InputSupplier.h"

namespace engine {
class EventSystem;
class GameObject;
class StandaloneInputModule;
namespace gameinput {
class CustomController;
class Player;
}  // namespace gameinput
}  // namespace engine

namespace Zentor {

class BuildProfile;
class Settings;

class ControlInput : public engine::Behaviour {
 public:
  // The logical input names (documented with a leading underscore, which C++ reserves).
  static constexpr const char* HORIZONTAL = "Horizontal";
  static constexpr const char* VERTICAL = "Vertical";
  static constexpr const char* SUBMIT = "Submit";
  static constexpr const char* BACK = "Back";
  static constexpr const char* CANCEL = "Cancel";
  static constexpr const char* CONTROLLER_DPAD_RIGHT = "Controller.DPad.Right";
  static constexpr const char* CONTROLLER_DPAD_UP = "Controller.DPad.Up";
  static constexpr const char* CONTROLLER_DPAD_LEFT = "Controller.DPad.Left";
  static constexpr const char* CONTROLLER_DPAD_DOWN = "Controller.DPad.Down";
  static constexpr const char* CONTROLLER_START = "Controller.Start";
  static constexpr const char* CONTROLLER_BACK = "Controller.Back";
  static constexpr const char* JOYSTICK_DPAD_RIGHT = "Joystick.DPad.Right";
  static constexpr const char* JOYSTICK_DPAD_UP = "Joystick.DPad.Up";
  static constexpr const char* JOYSTICK_DPAD_LEFT = "Joystick.DPad.Left";
  static constexpr const char* JOYSTICK_DPAD_DOWN = "Joystick.DPad.Down";
  static constexpr const char* JOYSTICK_LEFTSTICK_HORIZONTAL = "Joystick.LeftStick.Horizontal";
  static constexpr const char* JOYSTICK_LEFTSTICK_VERTICAL = "Joystick.LeftStick.Vertical";
  static constexpr const char* JOYSTICK_RIGHTSTICK_HORIZONTAL = "Joystick.RightStick.Horizontal";
  static constexpr const char* JOYSTICK_RIGHTSTICK_VERTICAL = "Joystick.RightStick.Vertical";
  static constexpr const char* JOYSTICK_LEFTTRIGGER = "Joystick.LeftTrigger";
  static constexpr const char* JOYSTICK_RIGHTTRIGGER = "Joystick.RightTrigger";
  static constexpr const char* JOYSTICK_X_BUTTON = "Joystick.X";
  static constexpr const char* JOYSTICK_Y_BUTTON = "Joystick.Y";
  static constexpr const char* JOYSTICK_B_BUTTON = "Joystick.B";
  static constexpr const char* JOYSTICK_A_BUTTON = "Joystick.A";
  static constexpr const char* JOYSTICK_LEFTBUMPER = "Joystick.LeftBump";
  static constexpr const char* JOYSTICK_RIGHTBUMPER = "Joystick.RightBump";
  static constexpr const char* REMOTE_ALTBUTTON = "Remote.AltButton";
  static constexpr const char* kFallbackTag = "Zentor_Fallback";

  std::map<std::string, std::string> labels;

  ~ControlInput() override;

  // Message from the framework object, with its settings object.
  void SystemInit(Settings* settings);

  float GetAxis(const std::string& axis);
  bool GetButton(const std::string& button);
  bool GetButtonDown(const std::string& button);
  bool GetButtonUp(const std::string& button);

  std::string GetLabel(const std::string& labelTag) const;
  void SetLabel(const std::string& labelTag, const std::string& labelText);
  void ClearLabel(const std::string& labelTag);
  void ClearAllLabels() { labels.clear(); }

  void BlockFallbackController(bool block) { _blockCustom = block; }
  bool IsUsingGameInput() const { return _gameInputOn; }
  // The package is used and player 0 has used some controller since start.
  bool WasControllerUsed() const;

  // Puts the framework's input module on every event system of the loaded scenes.
  void PatchEventSystems(bool alwaysUpdateModules);
  void PatchEventSystem(engine::EventSystem* eventSystem, bool alwaysUpdateModules);
  // The engine's own standard input module on that object (not one derived from it), or none.
  static engine::StandaloneInputModule* EngineStandaloneModule(engine::GameObject* go);

  // The override supplier (none removes it); SystemInit installs the Daydream one.
  void SetOverrideInput(std::unique_ptr<InputSupplier> supplier) { _overideInput = std::move(supplier); }
  InputSupplier* overrideInput() const { return _overideInput.get(); }
  int backVRstate() const { return _backVRstate; }

  const SystemInitRecord& systemInit() const { return systemInit_; }

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void InitGameInput();
  void OnUpdateFallbackInput();
  engine::gameinput::Player* player() const;
  engine::gameinput::CustomController* controller() const;
  const BuildProfile* profile() const;
  // Rules 1 to 3 for a button read; true when one of them answered (with `value`).
  enum class Read { Held, Down, Up };
  bool EarlyButton(const std::string& name, Read read, bool& value);
  bool ReadButton(const std::string& name, Read read);
  engine::Routine PatchAfterStart();

  engine::Ref<Settings> _settings;
  bool _playerFound = false;
  bool _controllerFound = false;
  bool _gameInputOn = false;
  std::unique_ptr<InputSupplier> _overideInput;
  bool _blockCustom = false;
  int _backVRstate = 0;
  int fallbackToken_ = 0;
  int sceneLoadedToken_ = 0;
  SystemInitRecord systemInit_;
};

}  // namespace Zentor
