/*
 * Turns pointer, selection and interactability flags into one selection state and shows it as a
 * tint, a sprite or a clip. The hooks record a flag and then re-evaluate, which ends in
 * DoStateTransition while the component is active. Enabled instances also sit in a shared list,
 * filled by OnEnable and emptied by OnDisable, and directional navigation searches that list for
 * the best neighbour. OnMove ties the two together by handing the neighbour it finds to the event
 * data as the new selected object.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/eventsystems/AxisEventData.h"
#include "engine/eventsystems/EventSystem.h"
#include "engine/eventsystems/PointerEventData.h"
#include "engine/ui/Animation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// The enabled selectables of the running engine, in the order they were enabled.
struct EnabledSelectables {
  // Raw pointers that own nothing: an entry is valid because OnDisable takes it out again.
  std::vector<Selectable*> items;
};

// The one of five values that goes with a state.
template <class T>
const T& ForState(SelectionState state, const T& normal, const T& highlighted, const T& pressed, const T& selected,
                  const T& disabled) {
  // The result refers to one of the arguments. A temporary passed in, as the sprite swap does for
  // the normal state, lasts only to the end of the calling expression, so use the result there.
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

// The pointer and selection flags are left alone, so turning this back on during a press shows
// Pressed again.
void Selectable::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  EvaluateAndTransitionToSelectionState();
}

// Without a game object there is no group to ask, and the own flag decides alone.
bool Selectable::IsInteractable() const {
  return interactable_ && (!gameObject() || CanvasGroup::AllowsInteraction(gameObject()));
}

// The order of the tests is the priority. After a click with the pointer still inside, both the
// selected and the inside flag are set, and the result is Selected, not Highlighted.
SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (isPointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (isPointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

// Null when the target is empty or another kind of graphic; a sprite swap then does nothing.
Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic.get()); }

// Returns a copy, so a caller can loop over it while selectables are enabled or disabled. Without
// a running engine it is empty.
std::vector<Selectable*> Selectable::allSelectables() {
  if (!Engine::CurrentOrNull()) return {};
  return Static<EnabledSelectables>().items;
}

int Selectable::allSelectableCount() { return static_cast<int>(allSelectables().size()); }

// As in the other hooks, the flag is recorded even when the component is inactive or not
// interactable; only the look waits.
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

// The press is recorded even if nothing gets selected, whether for lack of an event system, for
// mode None or because the widget is not interactable. In that last case the state stays Disabled,
// since it outranks Pressed.
void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  EventSystem* es = EventSystem::current();
  if (IsInteractable() && navigation.mode != NavigationMode::None && es)
    es->SetSelectedGameObject(gameObject(), &eventData);
  OnPointerDown();
}

// Matches the press: releasing another button during a left press leaves the widget pressed.
void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  OnPointerUp();
}

// A call made during a selection change is dropped, not queued.
void Selectable::Select() {
  EventSystem* es = EventSystem::current();
  if (!es || es->alreadySelecting()) return;
  es->SetSelectedGameObject(gameObject());
}

namespace {
// The point on the rectangle's edge in a direction from its centre (the engine's rule).
Vector3 PointOnRectEdge(const RectTransform* rect, Vector2 dir) {
  if (!rect) return Vector3::zero;
  // Dividing by the larger component stretches the direction to the edge of a square: (0.6, 0.8)
  // becomes (0.75, 1), and on a 100 by 100 rectangle centred at the origin the point is (37.5,
  // 50), on the top edge. A zero direction skips the division and yields the centre.
  if (dir != Vector2::zero) dir = dir / std::max(std::fabs(dir.x), std::fabs(dir.y));
  const Rect r = rect->rect();
  const Vector2 p = r.center() + Vector2::Scale(r.size(), dir * 0.5f);
  return Vector3(p.x, p.y, 0.0f);
}

// The centre differs from the transform's position when the pivot is off-centre. A plain transform
// uses its own origin.
Vector3 CentreOf(const Selectable& s) {
  const auto* rt = dynamic_cast<const RectTransform*>(s.transform());
  const Vector2 c = rt ? rt->rect().center() : Vector2::zero;
  return s.transform()->TransformPoint(Vector3(c.x, c.y, 0.0f));
}
}  // namespace

// The search starts at this rectangle's edge and scores each candidate's centre by dot / squared
// distance, which is the cosine of the angle over the distance. Going right, a centre at (100, 0)
// scores 100 / 10000 = 0.01, while one at (50, 40) scores 50 / 4100, about 0.012, and wins by
// being nearer. It returns null when nothing lies ahead.
Selectable* Selectable::FindSelectable(Vector3 dir) {
  dir = dir.normalized();
  const Transform* t = transform();
  // The edge point is worked out in local space, so the rotation is undone for it; the scoring
  // below stays in world space.
  const Vector3 localDir = Quaternion::Inverse(t->rotation()) * dir;
  const Vector3 pos =
      t->TransformPoint(PointOnRectEdge(dynamic_cast<const RectTransform*>(t), Vector2(localDir.x, localDir.y)));
  float maxScore = -std::numeric_limits<float>::infinity();
  Selectable* best = nullptr;
  for (Selectable* sel : allSelectables()) {
    if (sel == this || !sel->IsInteractable() || sel->navigation.mode == NavigationMode::None) continue;
    const Vector3 v = CentreOf(*sel) - pos;
    const float dot = Vector3::Dot(dir, v);
    // Drops what lies behind or exactly sideways, and also a centre on the start point, where the
    // division would be 0 / 0.
    if (dot <= 0.0f) continue;
    const float score = dot / v.sqrMagnitude();
    // Strictly greater, so on a tie the selectable enabled first wins.
    if (score > maxScore) {
      maxScore = score;
      best = sel;
    }
  }
  return best;
}

namespace {
// None matches neither axis and gives false. Explicit is dealt with by the callers before they
// ask.
bool Allows(NavigationMode mode, bool horizontal) {
  if (mode == NavigationMode::Automatic) return true;
  return horizontal ? mode == NavigationMode::Horizontal : mode == NavigationMode::Vertical;
}
}  // namespace

// An explicit target is returned as it is, possibly null and without a check that it is
// interactable. The search direction turns with the element, so left means its own left; the other
// three directions work alike.
Selectable* Selectable::FindSelectableOnLeft() {
  if (navigation.mode == NavigationMode::Explicit) return navigation.selectOnLeft.get();
  return Allows(navigation.mode, true) ? FindSelectable(transform()->rotation() * Vector3::left) : nullptr;
}

Selectable* Selectable::FindSelectableOnRight() {
  if (navigation.mode == NavigationMode::Explicit) return navigation.selectOnRight.get();
  return Allows(navigation.mode, true) ? FindSelectable(transform()->rotation() * Vector3::right) : nullptr;
}

Selectable* Selectable::FindSelectableOnUp() {
  if (navigation.mode == NavigationMode::Explicit) return navigation.selectOnUp.get();
  return Allows(navigation.mode, false) ? FindSelectable(transform()->rotation() * Vector3::up) : nullptr;
}

Selectable* Selectable::FindSelectableOnDown() {
  if (navigation.mode == NavigationMode::Explicit) return navigation.selectOnDown.get();
  return Allows(navigation.mode, false) ? FindSelectable(transform()->rotation() * Vector3::down) : nullptr;
}

void Selectable::OnMove(AxisEventData& eventData) {
  Selectable* next = nullptr;
  switch (eventData.moveDir) {
    case MoveDirection::Right: next = FindSelectableOnRight(); break;
    case MoveDirection::Up: next = FindSelectableOnUp(); break;
    case MoveDirection::Left: next = FindSelectableOnLeft(); break;
    case MoveDirection::Down: next = FindSelectableOnDown(); break;
    case MoveDirection::None: break;
  }
  // With no target or an inactive one, the event data is left untouched.
  if (next && next->IsActive()) eventData.SetSelectedObject(next->gameObject());
}

void Selectable::OnCanvasGroupChanged() { EvaluateAndTransitionToSelectionState(); }

// A target that is already set is kept; the lookup only fills an empty one.
void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

// A press does not survive into a new enabling, but the inside and selected flags are kept and
// count at once. The state is shown without a fade.
void Selectable::OnEnable() {
  Static<EnabledSelectables>().items.push_back(this);
  isPointerDown_ = false;
  DoStateTransition(currentSelectionState(), true);
}

// The list belongs to the running engine, so it is left alone when there is none. The look is
// reset through InstantClearState because DoStateTransition returns early once the object is
// inactive in the hierarchy.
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

// While inactive only the flags change; OnEnable shows the resulting state later.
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
        // The multiplier scales the tint before the fade starts; a duration of zero makes the
        // change immediate.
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

// The trigger text is used directly as the clip name.
void Selectable::PlayTrigger(const std::string& trigger) {
  // Clips the object's Animation does not know are skipped, as unknown animator triggers are.
  Animation* anim = GetComponent<Animation>();
  if (anim && anim->HasClip(trigger)) anim->Play(trigger);
}

// The hooks have a plain and an event-data overload, so each cast picks the plain one. The
// interactable property goes through its setter, so writing a different value also updates the
// look of an active widget.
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
      .Method("Select", &Selectable::Select)
      .Method("OnSelect", static_cast<void (Selectable::*)()>(&Selectable::OnSelect))
      .Method("OnDeselect", static_cast<void (Selectable::*)()>(&Selectable::OnDeselect))
      .Method("OnPointerEnter", static_cast<void (Selectable::*)()>(&Selectable::OnPointerEnter))
      .Method("OnPointerExit", static_cast<void (Selectable::*)()>(&Selectable::OnPointerExit))
      .Method("OnPointerDown", static_cast<void (Selectable::*)()>(&Selectable::OnPointerDown))
      .Method("OnPointerUp", static_cast<void (Selectable::*)()>(&Selectable::OnPointerUp));
}

KIVRA_REGISTER_COMPONENT(Selectable, engine::Behaviour) { Selectable::DescribeType(type); }

}  // namespace engine
