#pragma once
// A bending template whose one piece ends level at the prototype's heading; only its length
// is a slider.

#include "builder/TrackTemplate.h"
#include "engine/math/Vector3.h"

namespace TRX {

class TrackTemplateLevel : public TrackTemplate {
 public:
  static constexpr const char* STANDARD_PROP_LENGTH = "custom_length";

  engine::Vector3 bend;
  engine::Vector3 shim{0.0f, 0.0f, 25.0f};

  track::TrackPiece* OnCreatePreview(track::TrackPiece* connectTo) override;
  TrackTemplateProperties OnGetProperties(TrackTemplateInstance* instance) override;
  void OnSetProperty(const TrackTemplateProperty& property, float value) override;
  void Regen(track::TrackPiece* track);
  void Bend(track::TrackPiece* track, const engine::Vector3& b);
};

}  // namespace TRX
