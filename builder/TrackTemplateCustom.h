#pragma once
// A bending template: its one piece is shaped by length, corner, tilt and up/down sliders,
// each ±90 degrees around the angles it was laid with. The bending state describes the
// instance this template laid last (the shaping properties are preview-only).

#include "builder/TrackTemplate.h"
#include "engine/math/Vector3.h"

namespace TRX {

class TrackTemplateCustom : public TrackTemplate {
 public:
  static constexpr const char* STANDARD_PROP_LENGTH = "custom_length";
  static constexpr const char* STANDARD_PROP_CORNER = "custom_corner";
  static constexpr const char* STANDARD_PROP_TILT = "custom_tilt";
  static constexpr const char* STANDARD_PROP_UPDOWN = "custom_updown";

  engine::Vector3 bendRef;
  engine::Vector3 bend;
  engine::Vector3 shim{0.0f, 0.0f, 20.0f};
  int workDirection = 1;

  track::TrackPiece* OnCreatePreview(track::TrackPiece* connectTo) override;
  TrackTemplateProperties OnGetProperties(TrackTemplateInstance* instance) override;
  void OnSetProperty(const TrackTemplateProperty& property, float value) override;
  void Regen(track::TrackPiece* track);
  void Bend(track::TrackPiece* track, const engine::Vector3& b);
};

}  // namespace TRX
