/*
 * Shapes a track piece that has one length setting, held in shim.z. Regen resets the template's
 * bend and length for a piece, and a later length change bends the instance's first piece again
 * with the bend stored here. Speed and brake changes go to the standard property handling instead.
 */
#include "builder/TrackTemplateLevel.h"

#include "builder/BuilderManager.h"
#include "builder/TrackTemplateInstance.h"
#include "engine/core/MathCodecs.h"
#include "engine/core/Reflect.h"

namespace TRX {

using engine::Quaternion;
using engine::Vector3;
using track::TrackPiece;

TrackPiece* TrackTemplateLevel::OnCreatePreview(TrackPiece* connectTo) { return LayAndRegen(*this, connectTo); }

void TrackTemplateLevel::Regen(TrackPiece* track) {
  bend.x = WrapAngle(bend.x);
  bend.z = WrapAngle(bend.z);
  // The end's heading must be read before Bend reshapes the piece.
  bend.y = track->GetAbsoluteEnd().rotation.eulerAngles().y;
  shim = Vector3(0.0f, 0.0f, 25.0f);
  Bend(track, bend);
}

TrackTemplateProperties TrackTemplateLevel::OnGetProperties(TrackTemplateInstance* instance) {
  return {ShapingProperty(instance, STANDARD_PROP_LENGTH, "Length"), StandardProperty(instance)};
}

void TrackTemplateLevel::OnSetProperty(const TrackTemplateProperty& property, float value) {
  if (property.id == STANDARD_PROP_SPEED || property.id == STANDARD_PROP_BRAKE) {
    SetStandardProperty(property, value);
    return;
  }
  if (property.id == STANDARD_PROP_LENGTH) {
    // A value of 0 gives 5, 0.5 gives 25 (the length Regen also sets) and 1 gives 45.
    shim = Vector3(0.0f, 0.0f, value * 40.0f + 5.0f);
    TrackTemplateInstance* instance = property.instance.get();
    if (instance && instance->GetFirstTrack()) Bend(instance->GetFirstTrack(), bend);
  }
  if (BuilderManager* bm = Session()) bm->NotifyPropertyChange();
}

void TrackTemplateLevel::Bend(TrackPiece* track, const Vector3& b) { BendForward(track, b, shim); }

KIVRA_REGISTER_COMPONENT(TrackTemplateLevel, TRX::TrackTemplate) {
  type.Field("bend", &TrackTemplateLevel::bend).Field("shim", &TrackTemplateLevel::shim);
}

}  // namespace TRX
