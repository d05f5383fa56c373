#pragma once
// The base of every widget a user can interact with. It keeps the interaction state the
// event system reports (pointer inside, pointer down, selected), turns it into a selection
// state, and shows that state through its transition: tinting the target graphic, swapping
// the target image's sprite, or playing a clip of the object's Animation.
//
// Interactable means the own flag is set and no canvas group above forbids it. The pointer
// and selection hooks are called by the event system; without one, tests call them.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Codec.h"
#include "engine/core/Ref.h"
#include "engine/eventsystems/EventHandlers.h"
#include "engine/ui/AnimationTriggers.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/SpriteState.h"

namespace engine {

class Image;
template <class T>
class TypeBuilder;

enum class SelectableTransition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
KIVRA_ENUM_NAMES(SelectableTransition, {"None", SelectableTransition::None},
                 {"ColorTint", SelectableTransition::ColorTint}, {"SpriteSwap", SelectableTransition::SpriteSwap},
                 {"Animation", SelectableTransition::Animation})

enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
KIVRA_ENUM_NAMES(SelectionState, {"Normal", SelectionState::Normal}, {"Highlighted", SelectionState::Highlighted},
                 {"Pressed", SelectionState::Pressed}, {"Selected", SelectionState::Selected},
                 {"Disabled", SelectionState::Disabled})

class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
 public:
  using Transition = SelectableTransition;

  Navigation navigation;
  SelectableTransition transition = SelectableTransition::ColorTint;
  ColorBlock colors;
  SpriteState spriteState;
  AnimationTriggers animationTriggers;
  // The graphic the transition acts on; the object's own graphic when none is given.
  Ref<Graphic> targetGraphic;

  bool interactable() const { return interactable_; }
  // Turning it off while selected leaves clearing the selection to the event system.
  void SetInteractable(bool value);

  // The own flag and every canvas group above allow it.
  virtual bool IsInteractable() const;
  // Enabled on an active object.
  bool IsActive() const { return isActiveAndEnabled(); }

  SelectionState currentSelectionState() const;
  bool isPointerInside() const { return isPointerInside_; }
  bool isPointerDown() const { return isPointerDown_; }
  bool hasSelection() const { return hasSelection_; }

  // Target graphic as an image, for sprite swaps.
  Image* image() const;

  // Every selectable that is enabled on an active object, in the order they were enabled.
  static std::vector<Selectable*> allSelectables();
  static int allSelectableCount();

  // Makes this the current event system's selected object.
  void Select();

  // Where navigation leaves this selectable in a direction: the explicit target in Explicit
  // mode, else (when the mode allows that axis) the best placed interactable selectable.
  Selectable* FindSelectable(Vector3 dir);
  Selectable* FindSelectableOnLeft();
  Selectable* FindSelectableOnRight();
  Selectable* FindSelectableOnUp();
  Selectable* FindSelectableOnDown();

  // ---- Hooks the event system calls (the plain forms are the state changes) ----
  virtual void OnSelect();
  virtual void OnDeselect();
  virtual void OnPointerEnter();
  virtual void OnPointerExit();
  virtual void OnPointerDown();
  virtual void OnPointerUp();
  void OnSelect(BaseEventData& eventData) override { OnSelect(); }
  void OnDeselect(BaseEventData& eventData) override { OnDeselect(); }
  void OnPointerEnter(PointerEventData& eventData) override { OnPointerEnter(); }
  void OnPointerExit(PointerEventData& eventData) override { OnPointerExit(); }
  // A left press selects the selectable (unless it does not navigate) and shows it pressed.
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnMove(AxisEventData& eventData) override;

  // A canvas group above changed; the look follows the new interactability.
  void OnCanvasGroupChanged();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void DescribeType(TypeBuilder<Selectable>& type);

 protected:
  // Shows a state through the transition; instant skips the fade (there is none headless).
  virtual void DoStateTransition(SelectionState state, bool instant);
  void EvaluateAndTransitionToSelectionState();
  // Back to the look of no state at all: untinted, the image's own sprite, the normal clip.
  void InstantClearState();

 private:
  void PlayTrigger(const std::string& trigger);

  bool interactable_ = true;
  bool isPointerInside_ = false;
  bool isPointerDown_ = false;
  bool hasSelection_ = false;
};

}  // namespace engine
