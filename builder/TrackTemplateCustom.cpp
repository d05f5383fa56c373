/*
 * Shapes one laid piece from four sliders. Laying a preview calls Regen, which records the piece's
 * angles as the reference; each slider change then sets one angle, or the length, from that
 * reference, and Bend applies the whole state to the instance's first piece. The sign of
 * workDirection chooses which end of the piece moves.
 */
#include "builder/TrackTemplateCustom.h"

#include "builder/BuilderManager.h"
#include "builder/TrackTemplateInstance.h"
#include "engine/core/MathCodecs.h"
#include "engine/core/Reflect.h"

namespace TRX {

using engine::Quaternion;
using engine::Vector3;
using track::TrackPiece;

TrackPiece* TrackTemplateCustom::OnCreatePreview(TrackPiece* connectTo) { return LayAndRegen(*this, connectTo); }

// Must run after laying, before any slider is used. Wrapping puts the reference angles in [-180,
// 180). The shim of 25 matches the length slider at its middle: 0.5 * 40 + 5.
void TrackTemplateCustom::Regen(TrackPiece* track) {
  const track::TrackPose reference = workDirection > 0 ? track->GetAbsoluteEnd() : track->GetAbsoluteStart();
  const Vector3 e = reference.rotation.eulerAngles();
  bendRef = Vector3(WrapAngle(e.x), WrapAngle(e.y), WrapAngle(e.z));
  bend = bendRef;
  shim = Vector3(0.0f, 0.0f, 25.0f);
}

TrackTemplateProperties TrackTemplateCustom::OnGetProperties(TrackTemplateInstance* instance) {
  return {ShapingProperty(instance, STANDARD_PROP_LENGTH, "Length"),
          ShapingProperty(instance, STANDARD_PROP_CORNER, "Corner LEFT/RIGHT"),
          ShapingProperty(instance, STANDARD_PROP_TILT, "Tilt"),
          ShapingProperty(instance, STANDARD_PROP_UPDOWN, "DOWN/UP"), StandardProperty(instance)};
}

void TrackTemplateCustom::OnSetProperty(const TrackTemplateProperty& property, float value) {
  // Speed and brake leave the shape alone, so they return before the bend and the session's
  // notice.
  if (property.id == STANDARD_PROP_SPEED || property.id == STANDARD_PROP_BRAKE) {
    SetStandardProperty(property, value);
    return;
  }
  // Offsets are taken from bendRef, not from the current bend, so repeated changes do not add up.
  // Tilt at 0.75 gives 0.25 * -180 = -45 degrees from the reference; length runs from 5 to 45.
  const float d = value - 0.5f;
  if (property.id == STANDARD_PROP_TILT)
    bend.z = bendRef.z + d * -180.0f;
  else if (property.id == STANDARD_PROP_CORNER)
    bend.y = bendRef.y + d * 180.0f;
  else if (property.id == STANDARD_PROP_UPDOWN)
    bend.x = bendRef.x + d * -180.0f;
  else if (property.id == STANDARD_PROP_LENGTH)
    shim = Vector3(0.0f, 0.0f, value * 40.0f + 5.0f);
  TrackTemplateInstance* instance = property.instance.get();
  if (instance && instance->GetFirstTrack()) Bend(instance->GetFirstTrack(), bend);
  // The session is told even when there was no piece to bend.
  if (BuilderManager* bm = Session()) bm->NotifyPropertyChange();
}

// With a positive workDirection the start is held and the end moves; otherwise the end is held and
// the start moves.
void TrackTemplateCustom::Bend(TrackPiece* track, const Vector3& b) {
  if (!track) return;
  const Quaternion turn = Quaternion::AngleAxis(180.0f, Vector3::up);
  if (workDirection > 0) {
    BendForward(track, b, shim);
    return;
  }
  // Bending backwards is done as a forward bend from the end: both rotations are given a half turn
  // about the up axis so that the shim points back along the track.
  const Quaternion r = Quaternion::Euler(b) * turn;
  track::TrackPose e = track->GetAbsoluteEnd();
  e.rotation = e.rotation * turn;
  const Vector3 start = e.position + Vector3::Lerp(e.rotation * shim, r * shim, 0.5f);
  // The second half turn undoes the first, so the start faces along `b` again.
  track->SetAbsoluteStart({start, r * turn});
  track->Update();
  // The start has moved, so the piece before must have its end drawn to it or the track would show
  // a gap.
  if (TrackPiece* before = track->GetPrevious()) {
    before->SetAbsoluteEnd(track->GetAbsoluteStart());
    before->Update();
  }
}

KIVRA_REGISTER_COMPONENT(TrackTemplateCustom, TRX::TrackTemplate) {
  type.Field("bendRef", &TrackTemplateCustom::bendRef)
      .Field("bend", &TrackTemplateCustom::bend)
      .Field("shim", &TrackTemplateCustom::shim)
      .Field("workDirection", &TrackTemplateCustom::workDirection);
}

}  // namespace TRX
