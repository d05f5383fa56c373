/*
 * Ties a run of laid pieces to its template, from preview through build to deletion. CreatePreview
 * has the template lay the pieces and records the first and last; Build marks them built and may
 * reserve their price; OnDelete gives the reserve back. Slider values are stored here by property
 * id and passed on to the template, which changes the pieces. Update picks the material from the
 * view mode and the instance's state, using three materials shared by all instances.
 */
#include "builder/TrackTemplateInstance.h"

#include <cmath>

#include "builder/BuilderManager.h"
#include "builder/TrackTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/rendering/Renderer.h"
#include "engine/resources/ResourceCache.h"
#include "online/rides/TRXO.h"

namespace TRX {

using track::TrackPiece;

namespace {

struct TrackMaterials {
  std::unique_ptr<engine::Material> selected;
  std::unique_ptr<engine::Material> preview;
  std::unique_ptr<engine::Material> standard;
};

// The standard material is set last and is the one tested, so a first call loads all three
// together and later calls just return them.
TrackMaterials& Materials() {
  TrackMaterials& m = engine::Static<TrackMaterials>();
  if (!m.standard) {
    m.selected = engine::Material::CopyOf(engine::Resources::Load<engine::Material>("Materials/SelectedTrack"));
    m.preview = engine::Material::CopyOf(engine::Resources::Load<engine::Material>("Materials/PreviewTrack"));
    m.standard = engine::Material::CopyOf(engine::Resources::Load<engine::Material>("Materials/Track"));
  }
  return m;
}

}  // namespace

// These three hand out plain pointers; the shared TrackMaterials keeps ownership, so callers must
// not delete them.
engine::Material* TrackTemplateInstance::matSelected() { return Materials().selected.get(); }
engine::Material* TrackTemplateInstance::matPreview() { return Materials().preview.get(); }
engine::Material* TrackTemplateInstance::matDefault() { return Materials().standard.get(); }

void TrackTemplateInstance::Awake() {
  _bm = engine::Ref<BuilderManager>(engine::FindObjectOfType<BuilderManager>());
  Materials();
}

// The callback adds a piece before comparing it, so the last one is included and the walk ends
// there. Without that stop it would run on into pieces laid after this instance.
std::vector<TrackPiece*> TrackTemplateInstance::Pieces() const {
  std::vector<TrackPiece*> out;
  TrackPiece* last = _lastTrack.get();
  track::ChainWalk(_firstTrack.get(), [&](TrackPiece* p) {
    out.push_back(p);
    return p != last;
  });
  return out;
}

void TrackTemplateInstance::CreatePreview(TrackPiece* connectTo, TrackTemplate* tmpl) {
  // The selected instance is put back to the default material before the new pieces are laid.
  if (_bm)
    if (TrackTemplateInstance* selected = _bm->GetSelectedInstance()) selected->ApplyMaterial(matDefault());
  _template = engine::Ref<TrackTemplate>(tmpl);
  _connectTo = engine::Ref<TrackPiece>(connectTo);
  _lastTrack = engine::Ref<TrackPiece>(tmpl ? tmpl->OnCreatePreview(connectTo) : nullptr);
  // Read only after laying, since that is what links the first new piece behind connectTo. If
  // nothing was laid, both ends stay empty.
  _firstTrack = engine::Ref<TrackPiece>(_lastTrack && connectTo ? connectTo->GetNext() : nullptr);
  _build = false;
}

// The template's OnBuild runs before the price is taken, so any change it makes to the pieces is
// counted. Without a reserve cashReserved is 0, which AddTrackInstance saves as paid.
void TrackTemplateInstance::Build(bool reserveCash) {
  _build = true;
  if (_template) _template->OnBuild(this);
  if (reserveCash) {
    cashReserved = GetPrice();
    Online::TRXO::ReserveCash(cashReserved);
  } else {
    cashReserved = 0;
  }
}

// The template is told while the instance still refers to it, and only then let go. A reserve of
// 150 is returned as ReserveCash(-150); clearing the amount keeps a second call from returning it
// again.
void TrackTemplateInstance::OnDelete() {
  if (_template) _template->OnDelete(this);
  _template.reset();
  if (_build && cashReserved > 0) Online::TRXO::ReserveCash(-cashReserved);
  cashReserved = 0;
}

// The cast is needed because a property holds a non-const reference to its instance, through which
// the template later changes the pieces.
TrackTemplateProperties TrackTemplateInstance::GetProperties() const {
  if (!_template) return {};
  return _template->OnGetProperties(const_cast<TrackTemplateInstance*>(this));
}

// The value is stored as given, with no clamping, and before the template acts, so
// GetPropertyValue already returns it during OnSetProperty. It is stored even without a template.
void TrackTemplateInstance::SetProperty(const TrackTemplateProperty& property, float value) {
  propValues[property.id] = value;
  if (_template) _template->OnSetProperty(property, value);
}

// An id the template does not offer gives false and stores nothing.
bool TrackTemplateInstance::SetPropertyById(const std::string& id, float value) {
  for (const auto& p : GetProperties())
    if (p->id == id) {
      SetProperty(*p, value);
      return true;
    }
  return false;
}

// -1 lies outside the slider range of 0 to 1, so it cannot be mistaken for a slider set to 0.
float TrackTemplateInstance::GetPropertyValue(const std::string& property) const {
  auto it = propValues.find(property);
  return it == propValues.end() ? -1.0f : it->second;
}

// Each length is cut to a whole number before it is priced: pieces of 12.9 and 7.8 cost 600 + 350
// = 950, not the 1000 their total length of 20.7 would give.
int TrackTemplateInstance::GetPrice() const {
  int price = 0;
  for (const TrackPiece* p : Pieces()) price += static_cast<int>(std::trunc(p->GetAbsoluteLength())) * 50;
  return price;
}

// Compares places among siblings, so both instances are expected under the same parent.
bool TrackTemplateInstance::IsSelected() const {
  if (!_bm) return false;
  const TrackTemplateInstance* selected = _bm->GetSelectedInstance();
  return selected && selected->gameObject()->GetSiblingIndex() == gameObject()->GetSiblingIndex();
}

// Remembering the last material lets Update call this freely: the pieces are walked only when the
// material changes.
void TrackTemplateInstance::ApplyMaterial(engine::Material* m) {
  if (m == _appliedMaterial) return;
  _appliedMaterial = m;
  for (TrackPiece* p : Pieces())
    if (auto* r = p->GetComponent<engine::Renderer>()) r->SetSharedMaterial(m);
}

void TrackTemplateInstance::Update() {
  if (IsEmpty()) return;
  engine::Material* m = matDefault();
  // Highlights belong to the editor; in the other view modes the default material stays. A preview
  // keeps its own look even when it is also selected.
  if (_bm && _bm->GetViewMode() == TRXViewMode::Editor) {
    if (IsPreview())
      m = matPreview();
    else if (IsSelected())
      m = matSelected();
  }
  ApplyMaterial(m);
}

KIVRA_REGISTER_COMPONENT(TrackTemplateInstance, engine::Behaviour) {
  type.Field("_template", &TrackTemplateInstance::_template)
      .Field("_firstTrack", &TrackTemplateInstance::_firstTrack)
      .Field("_lastTrack", &TrackTemplateInstance::_lastTrack)
      .Field("_connectTo", &TrackTemplateInstance::_connectTo)
      .Field("_build", &TrackTemplateInstance::_build)
      .Field("propValues", &TrackTemplateInstance::propValues)
      .Field("cashReserved", &TrackTemplateInstance::cashReserved)
      .Method("Build", &TrackTemplateInstance::Build)
      .Method("OnDelete", &TrackTemplateInstance::OnDelete)
      .Method("GetPropertyValue", &TrackTemplateInstance::GetPropertyValue)
      .Method("GetPrice", &TrackTemplateInstance::GetPrice)
      .Method("IsPaid", &TrackTemplateInstance::IsPaid)
      .Method("IsEmpty", &TrackTemplateInstance::IsEmpty)
      .Method("IsPreview", &TrackTemplateInstance::IsPreview)
      .Method("IsBuild", &TrackTemplateInstance::IsBuild)
      .Method("IsSelected", &TrackTemplateInstance::IsSelected)
      .Method("GetTemplate", &TrackTemplateInstance::GetTemplate)
      .Method("GetFirstTrack", &TrackTemplateInstance::GetFirstTrack)
      .Method("GetLastTrack", &TrackTemplateInstance::GetLastTrack)
      .Method("GetConnectedToTrack", &TrackTemplateInstance::GetConnectedToTrack);
}

}  // namespace TRX
