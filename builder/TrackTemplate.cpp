/*
 * Lays a template's prototype pieces onto the circuit and applies the slider every template has.
 * LayTrack walks the prototypes; for each one AddTrack clones the piece laid last and CopyTrack
 * gives the clone the prototype's shape, so every clone starts where the one before it ends.
 * Properties are made per instance by OnGetProperties, and their values come back through
 * OnSetProperty. The angle and bend helpers here serve the bending templates.
 */
#include "builder/TrackTemplate.h"

#include <cctype>
#include <cmath>

#include "builder/BuilderManager.h"
#include "builder/TrackTemplateInstance.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/rendering/Renderer.h"

namespace TRX {

using track::TrackPiece;

// The cast to unsigned char matters: tolower is undefined for negative values, which a plain char
// can hold.
bool IsMarkerName(const std::string& name) {
  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("marker") != std::string::npos;
}

// fmod keeps the sign of its input, hence the correction. 190 gives 370, then 10, then -170; -190
// gives -10, then 350, then 170. 180 itself becomes -180.
float WrapAngle(float degrees) {
  float a = std::fmod(degrees + 180.0f, 360.0f);
  if (a < 0.0f) a += 360.0f;
  return a - 180.0f;
}

// The start stays put. Averaging the two turned shims shortens the chord as the bend grows: with a
// shim 20 long and a 90 degree bend, the end lies about 14.1 from the start.
void BendForward(TrackPiece* track, const engine::Vector3& euler, const engine::Vector3& shim) {
  if (!track) return;
  const engine::Quaternion r = engine::Quaternion::Euler(euler);
  const track::TrackPose s = track->GetAbsoluteStart();
  const engine::Vector3 end = s.position + engine::Vector3::Lerp(s.rotation * shim, r * shim, 0.5f);
  track->SetAbsoluteEnd({end, r});
  track->Update();
}

// The object's name replaces whatever id was set before. The prototypes serve only as patterns, so
// their renderers are switched off.
void TrackTemplate::Awake() {
  id = gameObject()->name();
  track::ChainWalk(GetTrackStart(), [](TrackPiece* piece) {
    if (auto* r = piece->GetComponent<engine::Renderer>()) r->SetEnabled(false);
    return true;
  });
}

// Only the first child is looked at; null when there are no children or that child carries no
// track piece.
TrackPiece* TrackTemplate::GetTrackStart() const {
  engine::GameObject* go = gameObject();
  if (go->childCount() == 0) return nullptr;
  return go->GetChild(0)->GetComponent<TrackPiece>();
}

// The found manager is kept; while there is none, each call searches again, so callers must handle
// null.
BuilderManager* TrackTemplate::Session() {
  if (!_bm) _bm = engine::Ref<BuilderManager>(engine::FindObjectOfType<BuilderManager>());
  return _bm.get();
}

// The clone goes under the same parent as `track` and takes over its next link, replacing any
// earlier one. Its shape is still that of `track` until CopyTrack runs.
TrackPiece* TrackTemplate::AddTrack(TrackPiece* track) {
  if (!track) return nullptr;
  const track::TrackPose end = track->GetAbsoluteEnd();
  engine::GameObject* source = track->gameObject();
  engine::GameObject* copy = engine::Instantiate(source, end.position, end.rotation, source->parent());
  if (!copy) return nullptr;
  copy->SetName(source->name());
  copy->transform()->SetLocalScale(source->transform()->localScale());
  copy->transform()->SetPositionAndRotation(end.position, end.rotation);
  auto* clone = copy->GetComponent<TrackPiece>();
  clone->SetPrevious(track);
  clone->SetNext(nullptr);  // the new end of the chain
  track->SetNext(clone);
  clone->SetDirty();
  // The cloned markers belong to the old piece's shape; CopyTrack adds the prototype's own.
  // Counting down keeps the remaining indices right when a child goes.
  for (int i = copy->childCount() - 1; i >= 0; --i)
    if (IsMarkerName(copy->GetChild(i)->name())) engine::Destroy(copy->GetChild(i));
  return clone;
}

// The end is copied relative to the piece, so the shape fits wherever the target lies. Markers are
// added, not replaced, so the target should come without any, as AddTrack leaves it.
void TrackTemplate::CopyTrack(const TrackPiece* source, TrackPiece* target) {
  target->SetRelativeEnd(source->relativeEndPosition, source->relativeEndRotation);
  target->curveEndStrength = source->curveEndStrength;
  target->curveStartStrength = source->curveStartStrength;
  target->curveType = source->curveType;
  target->SetDirty();
  engine::GameObject* from = source->gameObject();
  for (int i = 0; i < from->childCount(); ++i) {
    engine::GameObject* child = from->GetChild(i);
    if (!IsMarkerName(child->name())) continue;
    engine::GameObject* marker = engine::GameObject::Create("marker", target->gameObject());
    marker->transform()->SetLocalPosition(child->transform()->localPosition());
    marker->transform()->SetLocalRotation(child->transform()->localRotation());
  }
}

// Clones are named after the template with a running number: name_0, name_1 and so on. Null means
// nothing was laid, as with a null connectTo, which stops the walk at the first prototype.
TrackPiece* TrackTemplate::LayTrack(TrackPiece* connectTo, TrackPiece* templateStart) {
  int k = 0;
  TrackPiece* last = connectTo;
  track::ChainWalk(templateStart, [&](TrackPiece* prototype) {
    TrackPiece* clone = AddTrack(last);
    if (!clone) return false;
    clone->gameObject()->SetName(gameObject()->name() + "_" + std::to_string(k++));
    CopyTrack(prototype, clone);
    // Brought up to date before the walk goes on, because the next AddTrack places its clone at
    // this piece's end.
    clone->Update();
    last = clone;
    return true;
  });
  return last == connectTo ? nullptr : last;
}

TrackPiece* TrackTemplate::OnCreatePreview(TrackPiece* connectTo) { return LayTrack(connectTo, GetTrackStart()); }

// The accelerate flag picks which of the two sliders a template offers; unlike the shaping ones,
// it is not limited to the preview.
std::shared_ptr<TrackTemplateProperty> TrackTemplate::StandardProperty(TrackTemplateInstance* instance) const {
  auto p = std::make_shared<TrackTemplateProperty>();
  p->instance = engine::Ref<TrackTemplateInstance>(instance);
  p->id = accelerate ? STANDARD_PROP_SPEED : STANDARD_PROP_BRAKE;
  p->displayName = accelerate ? "Engine Power (Speed)" : "Brake Power";
  p->previewMode = false;
  return p;
}

std::shared_ptr<TrackTemplateProperty> TrackTemplate::ShapingProperty(TrackTemplateInstance* instance, const char* id,
                                                                      const char* displayName) {
  auto p = std::make_shared<TrackTemplateProperty>();
  p->instance = engine::Ref<TrackTemplateInstance>(instance);
  p->id = id;
  p->displayName = displayName;
  p->previewMode = true;
  return p;
}

TrackTemplateProperties TrackTemplate::OnGetProperties(TrackTemplateInstance* instance) {
  return {StandardProperty(instance)};
}

// The property's id decides, not the accelerate flag; other ids are ignored, as is a property
// whose instance is gone.
void TrackTemplate::SetStandardProperty(const TrackTemplateProperty& property, float value) {
  TrackTemplateInstance* instance = property.instance.get();
  if (!instance) return;
  const bool speed = property.id == STANDARD_PROP_SPEED;
  const bool brake = property.id == STANDARD_PROP_BRAKE;
  if (!speed && !brake) return;
  // Both pairs are written each time, so no earlier setting lingers. At value 0.5 the speed branch
  // sets the second acceleration number to 8.5, and the brake branch sets the first brakes number
  // to 11.
  for (TrackPiece* piece : instance->Pieces()) {
    if (speed) {
      piece->brakes = {0.0f, 0.0f};
      piece->acceleration = {11.0f, value * 15.0f + 1.0f};
    } else {
      piece->brakes = {value * 20.0f + 1.0f, 1.0f};
      piece->acceleration = {1.0f, 1.0f};
    }
  }
}

void TrackTemplate::OnSetProperty(const TrackTemplateProperty& property, float value) {
  SetStandardProperty(property, value);
}

KIVRA_REGISTER_COMPONENT(TrackTemplate, engine::Behaviour) {
  type.Field("id", &TrackTemplate::id)
      .Field("active", &TrackTemplate::active)
      .Field("group", &TrackTemplate::group)
      .Field("contentVersion", &TrackTemplate::contentVersion)
      .Field("displayName", &TrackTemplate::displayName)
      .Field("description", &TrackTemplate::description)
      .Field("accelerate", &TrackTemplate::accelerate)
      .Method("GetTrackStart", &TrackTemplate::GetTrackStart);
}

}  // namespace TRX
