#pragma once
// One laid template on the circuit, a child of "TrackInstances": its template (none once
// deleted: the instance is empty), its first and last piece, the piece it was laid after,
// whether it is built (else a preview), its property values and the cash reserved for it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "builder/TrackTemplateProperty.h"
#include "engine/core/Behaviour.h"
#include "engine/rendering/Material.h"
#include "track/TrackPiece.h"

namespace TRX {

class BuilderManager;
class TrackTemplate;

class TrackTemplateInstance : public engine::Behaviour {
 public:
  engine::Ref<TrackTemplate> _template;
  engine::Ref<track::TrackPiece> _firstTrack;
  engine::Ref<track::TrackPiece> _lastTrack;
  engine::Ref<track::TrackPiece> _connectTo;
  bool _build = false;
  std::map<std::string, float> propValues;
  int cashReserved = 0;

  // The three track materials, copied once per engine from "Materials/SelectedTrack",
  // "Materials/PreviewTrack" and "Materials/Track".
  static engine::Material* matSelected();
  static engine::Material* matPreview();
  static engine::Material* matDefault();

  void Awake() override;
  void Update() override;

  void CreatePreview(track::TrackPiece* connectTo, TrackTemplate* tmpl);
  void Build(bool reserveCash);
  void OnDelete();
  TrackTemplateProperties GetProperties() const;
  void SetProperty(const TrackTemplateProperty& property, float value);
  // The stored value, -1 when never set.
  float GetPropertyValue(const std::string& property) const;
  // Sum over the pieces of trunc(length) x 50.
  int GetPrice() const;
  bool IsPaid() const { return cashReserved <= 0; }
  bool IsEmpty() const { return !_template; }
  bool IsPreview() const { return !IsEmpty() && !_build; }
  bool IsBuild() const { return !IsEmpty() && _build; }
  bool IsSelected() const;
  TrackTemplate* GetTemplate() const { return _template.get(); }
  track::TrackPiece* GetFirstTrack() const { return _firstTrack.get(); }
  track::TrackPiece* GetLastTrack() const { return _lastTrack.get(); }
  track::TrackPiece* GetConnectedToTrack() const { return _connectTo.get(); }
  // Its pieces, first through last along next links.
  std::vector<track::TrackPiece*> Pieces() const;
  // Sets a property by id (for scripts and tests): false when the template has none so named.
  bool SetPropertyById(const std::string& id, float value);

 private:
  void ApplyMaterial(engine::Material* m);
  engine::Ref<BuilderManager> _bm;
  engine::Material* _appliedMaterial = nullptr;
};

}  // namespace TRX
