#pragma once
// The engine's own input module for mouse, touch, keyboard and controller: pointer events from
// the mouse or the fingers, navigation between selectables from the horizontal and vertical
// axes (repeating while held), submit and cancel to the selected object. Derived modules read
// the axes and buttons from elsewhere by overriding the Read* hooks.

#include <string>

#include "engine/eventsystems/PointerInputModule.h"

namespace engine {

template <class T>
class TypeBuilder;

class StandaloneInputModule : public PointerInputModule {
 public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  std::string submitButton = "Submit";
  std::string cancelButton = "Cancel";
  float inputActionsPerSecond = 10.0f;
  float repeatDelay = 0.5f;
  bool forceModuleActive = false;

  bool ShouldActivateModule() override;
  void ActivateModule() override;
  void DeactivateModule() override;
  void UpdateModule() override;
  void Process() override;

  static void DescribeType(TypeBuilder<StandaloneInputModule>& type);

 protected:
  // Where navigation and buttons are read; the engine's input by default.
  virtual float ReadAxisRaw(const std::string& axis);
  virtual bool ReadButtonDown(const std::string& button);
  // Whether the mouse is seen at all; touches take precedence either way.
  virtual bool UseMouse() { return true; }

  bool SendUpdateEventToSelectedObject();
  virtual bool SendMoveEventToSelectedObject();
  bool SendSubmitEventToSelectedObject();
  Vector2 GetRawMoveVector();
  // Sends a move event in the movement's direction to the selected object; true when a handler
  // used it. False without a direction.
  bool SendMoveEvent(const Vector2& movement, bool& moved);
  // Pointer processing: the fingers, else the mouse.
  void ProcessPointers();

 private:
  float prevActionTime_ = 0.0f;
  Vector2 lastMoveVector_;
  int consecutiveMoveCount_ = 0;
  Vector2 mousePosition_;
  Vector2 lastMousePosition_;
};

}  // namespace engine
