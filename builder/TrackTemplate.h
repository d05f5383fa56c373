#pragma once
// A track template: a short run of prototype track pieces (the object's children, linked by
// next links from the first child's piece) that the builder lays onto the end of the circuit.
// Laying clones the piece before it and reshapes the clone to each prototype in turn. Every
// template has one standard property: engine power ("speed") or brake power ("brake").

#include <string>

#include "builder/TrackTemplateProperty.h"
#include "engine/core/Behaviour.h"
#include "track/TrackPiece.h"

namespace TRX {

class BuilderManager;
class TrackTemplateInstance;

class TrackTemplate : public engine::Behaviour {
 public:
  static constexpr const char* STANDARD_PROP_SPEED = "speed";
  static constexpr const char* STANDARD_PROP_BRAKE = "brake";

  std::string id;
  bool active = true;
  std::string group;
  int contentVersion = 0;
  std::string displayName;
  std::string description;
  bool accelerate = true;

  void Awake() override;

  track::TrackPiece* GetTrackStart() const;
  // Lays a copy of every prototype piece from templateStart after connectTo; the last copy.
  track::TrackPiece* LayTrack(track::TrackPiece* connectTo, track::TrackPiece* templateStart);
  // A clone of `track` at its end, following it.
  track::TrackPiece* AddTrack(track::TrackPiece* track);
  static void CopyTrack(const track::TrackPiece* source, track::TrackPiece* target);
  // "speed" and "brake" set the zones of every piece of the property's instance.
  void SetStandardProperty(const TrackTemplateProperty& property, float value);

  virtual track::TrackPiece* OnCreatePreview(track::TrackPiece* connectTo);
  virtual void OnBuild(TrackTemplateInstance* instance) {}
  virtual void OnDelete(TrackTemplateInstance* instance) {}
  virtual TrackTemplateProperties OnGetProperties(TrackTemplateInstance* instance);
  virtual void OnSetProperty(const TrackTemplateProperty& property, float value);

 protected:
  std::shared_ptr<TrackTemplateProperty> StandardProperty(TrackTemplateInstance* instance) const;
  // A preview-only slider of the bending kinds.
  static std::shared_ptr<TrackTemplateProperty> ShapingProperty(TrackTemplateInstance* instance, const char* id,
                                                                const char* displayName);
  // The bending kinds' preview: lay the pieces, then take the bending state from the last one.
  template <class Bending>
  static track::TrackPiece* LayAndRegen(Bending& bending, track::TrackPiece* connectTo) {
    bending.Session();
    track::TrackPiece* last = bending.LayTrack(connectTo, bending.GetTrackStart());
    if (last) bending.Regen(last);
    return last;
  }
  BuilderManager* Session();

 private:
  engine::Ref<BuilderManager> _bm;
};

// Names that hold "marker" (any case) mark points beside the track.
bool IsMarkerName(const std::string& name);
// The forward bend of both bending kinds: the piece's end turns to Euler angles `euler` and moves
// to its start plus the average of the shim turned by the start's and by the new rotation.
void BendForward(track::TrackPiece* track, const engine::Vector3& euler, const engine::Vector3& shim);
// ((a + 180) mod 360) - 180: an angle in [-180, 180).
float WrapAngle(float degrees);

}  // namespace TRX
