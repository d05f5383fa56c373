#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Animation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {
// The enabled selectables of the running engine, in the order they were enabled.
struct EnabledSelectables {
  std::vector<Selectable*> items;
};

// The one of five values that goes with a state.
template <class T>
const T& ForState(SelectionState state, const T& normal, const T& highlighted, const T& pressed, const T& selected,
                  const T& disabled) {
  switch (state) {
    case SelectionState::Highlighted: return highlighted;
    case SelectionState::Pressed: return pressed;
    case SelectionState::Selected: return selected;
    case SelectionState::Disabled: return disabled;
    case SelectionState::Normal: break;
  }
  return normal;
}
}  // namespace

void Selectable::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const {
  return interactable_ && (!gameObject() || CanvasGroup::AllowsInteraction(gameObject()));
}

SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (isPointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (isPointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic.get()); }

std::vector<Selectable*> Selectable::allSelectables() {
  if (!Engine::CurrentOrNull()) return {};
  return Static<EnabledSelectables>().items;
}

int Selectable::allSelectableCount() { return static_cast<int>(allSelectables().size()); }

void Selectable::OnSelect() {
  hasSelection_ = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect() {
  hasSelection_ = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter() {
  isPointerInside_ = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit() {
  isPointerInside_ = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerDown() {
  isPointerDown_ = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp() {
  isPointerDown_ = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnCanvasGroupChanged() { EvaluateAndTransitionToSelectionState(); }

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
  Static<EnabledSelectables>().items.push_back(this);
  isPointerDown_ = false;
  DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() {
  if (Engine::CurrentOrNull()) {
    auto& items = Static<EnabledSelectables>().items;
    items.erase(std::remove(items.begin(), items.end(), this), items.end());
  }
  isPointerInside_ = false;
  isPointerDown_ = false;
  hasSelection_ = false;
  InstantClearState();
}

void Selectable::EvaluateAndTransitionToSelectionState() {
  if (!IsActive()) return;
  DoStateTransition(currentSelectionState(), false);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (!gameObject() || !gameObject()->activeInHierarchy()) return;
  switch (transition) {
    case SelectableTransition::None: break;
    case SelectableTransition::ColorTint:
      if (targetGraphic) {
        const Color tint = ForState(state, colors.normalColor, colors.highlightedColor, colors.pressedColor,
                                    colors.selectedColor, colors.disabledColor);
        targetGraphic->CrossFadeColor(tint * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true, true);
      }
      break;
    case SelectableTransition::SpriteSwap:
      if (Image* img = image()) {
        // The normal state shows the image's own sprite.
        img->SetOverrideSprite(ForState(state, Ref<Sprite>(), spriteState.highlightedSprite, spriteState.pressedSprite,
                                        spriteState.selectedSprite, spriteState.disabledSprite)
                                   .get());
      }
      break;
    case SelectableTransition::Animation:
      PlayTrigger(ForState(state, animationTriggers.normalTrigger, animationTriggers.highlightedTrigger,
                           animationTriggers.pressedTrigger, animationTriggers.selectedTrigger,
                           animationTriggers.disabledTrigger));
      break;
  }
}

void Selectable::InstantClearState() {
  switch (transition) {
    case SelectableTransition::None: break;
    case SelectableTransition::ColorTint:
      if (targetGraphic) targetGraphic->CrossFadeColor(Color::white, 0.0f, true, true);
      break;
    case SelectableTransition::SpriteSwap:
      if (Image* img = image()) img->SetOverrideSprite(nullptr);
      break;
    case SelectableTransition::Animation: PlayTrigger(animationTriggers.normalTrigger); break;
  }
}

void Selectable::PlayTrigger(const std::string& trigger) {
  // Clips the object's Animation does not know are skipped, as unknown animator triggers are.
  Animation* anim = GetComponent<Animation>();
  if (anim && anim->HasClip(trigger)) anim->Play(trigger);
}

void Selectable::DescribeType(TypeBuilder<Selectable>& type) {
  type.Field("navigation", &Selectable::navigation)
      .Field("transition", &Selectable::transition)
      .Field("colors", &Selectable::colors)
      .Field("spriteState", &Selectable::spriteState)
      .Field("animationTriggers", &Selectable::animationTriggers)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
      .Method("IsInteractable", &Selectable::IsInteractable)
      .Method("SetInteractable", &Selectable::SetInteractable)
      .Method("OnSelect", &Selectable::OnSelect)
      .Method("OnDeselect", &Selectable::OnDeselect)
      .Method("OnPointerEnter", &Selectable::OnPointerEnter)
      .Method("OnPointerExit", &Selectable::OnPointerExit)
      .Method("OnPointerDown", &Selectable::OnPointerDown)
      .Method("OnPointerUp", &Selectable::OnPointerUp);
}

KIVRA_REGISTER_COMPONENT(Selectable, engine::Behaviour) { Selectable::DescribeType(type); }

}  // namespace engine
