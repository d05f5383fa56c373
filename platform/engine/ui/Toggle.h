#pragma once
// An on/off selectable. Changing isOn raises onValueChanged(bool); its graphic (the check
// mark) is enabled while it is on. In a toggle group, turning one on turns the others off,
// and a group that does not allow switching off keeps one on.

#include "engine/core/Codec.h"
#include "engine/core/Ref.h"
#include "engine/messaging/EventList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;
template <class T>
class TypeBuilder;

enum class ToggleTransition { None = 0, Fade = 1 };
KIVRA_ENUM_NAMES(ToggleTransition, {"None", ToggleTransition::None}, {"Fade", ToggleTransition::Fade})

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  ToggleTransition toggleTransition = ToggleTransition::Fade;
  Ref<Graphic> graphic;
  EventListOf<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Raises onValueChanged when the value ends up changed.
  void SetIsOn(bool value);
  // The same without onValueChanged (the group still turns the others off, quietly).
  void SetIsOnWithoutNotify(bool value);

  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* newGroup);

  // Flips isOn when the toggle is active and interactable.
  void Press();
  virtual void OnPointerClick();
  virtual void OnSubmit();
  void OnPointerClick(PointerEventData& eventData) override { OnPointerClick(); }
  void OnSubmit(BaseEventData& eventData) override { OnSubmit(); }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  static void DescribeType(TypeBuilder<Toggle>& type);

 private:
  void Set(bool value, bool sendCallback);
  void SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue);
  void PlayEffect();

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace engine
