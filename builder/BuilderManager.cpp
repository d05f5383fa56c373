/*
 * Runs one session of building or playing a track ride. OpenTRX leaves the ride record and the
 * mode in shared statics and loads the builder scene; there Awake collects the scene's objects,
 * and StartSession picks the saved text, checks that it can be read, has its bundles loaded and
 * only then builds from it. The ride is a chain of template instances whose sibling order is the
 * track order. Adding, building and deleting work at the tail of that chain and keep the
 * selection, floor height and loop-back marker in step with it. Export turns the built instances
 * and the props back into saved text.
 */
#include "builder/BuilderManager.h"

#include <algorithm>
#include <cstdlib>

#include "builder/ContentVersion.h"
#include "builder/TrackTemplate.h"
#include "builder/TrackTemplateInstance.h"
#include "builder/scenery/AssetDownloadManager.h"
#include "builder/scenery/ISceneryManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/quality/QualitySettings.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/AsciiText.h"
#include "engine/util/Random.h"
#include "framework/core/ZtApi.h"
#include "framework/performance/PerformanceCheck.h"
#include "framework/performance/PerformanceLogger.h"
#include "framework/utils/ztPoki.h"
#include "framework/vr/VRSystem.h"
#include "monetization/ads/Ads.h"
#include "monetization/adservice/AdService.h"
#include "monetization/analytics/Analytics.h"
#include "online/cloud/ztCloud.h"
#include "online/rides/TRXO.h"

namespace TRX {

using Online::TRXO;
using track::TrackPiece;

namespace {

std::string Lower(const std::string& s) { return engine::AsciiText::ToLower(s); }

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
  return engine::AsciiText::EqualsIgnoreCase(a, b);
}

// A missing VR system counts as VR being off.
bool IsVROn() {
  const Zentor::VRSystem* vr = Zentor::ZtApi::VR();
  return vr && vr->IsVREnabled();
}

// Awake runs while the scene's later roots are still waking, so the session looks through its
// own scene's roots, awake or not.
engine::GameObject* SceneRoot(const engine::GameObject* self, const std::string& name) {
  // An object outside a scene falls back to the engine-wide search.
  if (!self->scene()) return engine::GameObject::Find(name);
  for (engine::GameObject* root : self->scene()->GetRootGameObjects())
    if (root->name() == name) return root;
  return nullptr;
}

// T may be an interface as well as a component class: Awake asks for ISceneryManager and then
// casts the result to a Component so that a Ref can hold it.
template <class T>
T* FindInScene(const engine::GameObject* self) {
  if (!self->scene()) return engine::FindObjectOfType<T>();
  for (engine::GameObject* root : self->scene()->GetRootGameObjects())
    if (T* t = root->GetComponentInChildren<T>(true)) return t;
  return nullptr;
}

// Without a collider the box has no size, so a Contains test can succeed at most for the object's
// own position. Boundary and connector objects therefore need a collider to cover an area.
engine::Bounds BoundsOf(engine::GameObject* go) {
  if (auto* c = go->GetComponent<engine::Collider>()) return c->bounds();
  return engine::Bounds(go->transform()->position(), engine::Vector3::zero);
}

}  // namespace

// ==== Static entry ====

BuilderManager::Statics& BuilderManager::statics() { return engine::Static<Statics>(); }

// The arguments travel to the new scene's StartSession through the statics, so they must be set
// before the load. A null ride means a new one. The import text is reset here and chosen later
// from the record, and the output flags are cleared so that they describe only the coming session.
void BuilderManager::OpenTRX(RideRecord ride, bool inPlayMode, const std::optional<std::string>& openFrom) {
  Statics& s = statics();
  s._rideData = std::move(ride);
  s.c_importJson.reset();
  s.c_playMode = inPlayMode;
  s.c_openFrom = openFrom.value_or("");
  ClearTRXOutput();
  Zentor::AdService::LoadScene(kSceneName, true);
}

// Leaves the statics untouched, so the same record opens again in the same mode.
void BuilderManager::ReloadTRX() { engine::Engine::Current().scenes().LoadScene(kSceneName); }

// Empty until a ride record exists. StartSession creates a blank record for a new ride, so from
// then on there is a result even if nothing was saved.
std::optional<TRXOutput> BuilderManager::GetTRXOutput() {
  const Statics& s = statics();
  if (!s._rideData) return std::nullopt;
  return TRXOutput{s._rideData, s.o_wasChanged, s.o_wasCached};
}

void BuilderManager::ClearTRXOutput() {
  statics().o_wasChanged = false;
  statics().o_wasCached = false;
}

int BuilderManager::GetRuntimeVersion() { return kRuntimeContentVersion; }

// ==== Lifecycle ====

void BuilderManager::Awake() {
  _cart = engine::Ref<track::TrackCart>(FindInScene<track::TrackCart>(gameObject()));
  // The cart stays frozen until StartRidePlay or StartRidePreview releases it; otherwise physics
  // could move it while the ride is still being loaded.
  HoldCart(true);
  if (auto* sm = FindInScene<ISceneryManager>(gameObject()))
    _sm = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(sm));
  _sceneryTemplates = engine::Ref<engine::GameObject>(SceneRoot(gameObject(), "SceneryTemplates"));
  _trackInstances = engine::Ref<engine::GameObject>(SceneRoot(gameObject(), "TrackInstances"));
  _trackTemplates = engine::Ref<engine::GameObject>(SceneRoot(gameObject(), "TrackTemplates"));
  if (_sceneryTemplates)
    for (int i = 0; i < _sceneryTemplates->childCount(); ++i)
      for (const auto& c : _sceneryTemplates->GetChild(i)->components())
        if (dynamic_cast<IScenery*>(c.get())) {
          // One entry for each child: the first component that is an IScenery represents it.
          _sceneries.emplace_back(c.get());
          break;
        }
  if (_trackTemplates) {
    for (const auto& prefab : templatePrefabs) {
      if (!prefab) continue;
      engine::GameObject* copy = engine::Instantiate(prefab.get(), _trackTemplates.get());
      // The copy takes the prefab's name, and that name becomes the template id which
      // GetTrackTemplate compares with the ids in saved rides. Renaming a prefab therefore makes
      // older rides miss it.
      copy->SetName(prefab->name());
      if (auto* t = copy->GetComponent<TrackTemplate>()) t->id = copy->name();
    }
    // Runs after the copying, so the list takes in templates placed in the scene as well as the
    // prefab copies. Where two share an id, GetTrackTemplate returns the earlier one.
    for (int i = 0; i < _trackTemplates->childCount(); ++i)
      if (auto* t = _trackTemplates->GetChild(i)->GetComponent<TrackTemplate>()) _templates.emplace_back(t);
  }
}

void BuilderManager::Start() { StartCoroutine(StartSession(), "StartSession"); }

engine::Routine BuilderManager::StartSession() {
  Statics& s = statics();
  Zentor::ztPoki::GamePlayStart();
  if (Zentor::Ads* ads = Zentor::Ads::Current()) ads->CacheAd();
  Zentor::Analytics::TrackEvent("trx_open", {{"mode", std::string(s.c_playMode ? "play" : "edit")},
                                             {"loaded", !s.c_importJson.value_or("").empty()}});
  // Tells listeners that nothing is selected before the first piece exists.
  OnSelectionChange.Raise(nullptr, nullptr);
  co_await engine::EndOfFrame{};

  if (s._rideData) {
    // A ride that asks for exactly the running version still opens; only a higher demand is turned
    // away.
    if (s._rideData->minCompatibility > GetRuntimeVersion()) {
      // The ride needs a newer app; nothing is built.
      engine::Engine::Current().scenes().LoadScene("trx_upgrade");
      co_return;
    }
    // Play uses the published text even when a draft exists. Editing prefers the draft, and
    // _workingOnDraft then makes Import keep each piece's own paid state and makes IsDirty report
    // true for the whole session.
    if (s.c_playMode) {
      s.c_importJson = s._rideData->jsonData;
    } else if (!s._rideData->jsonDataDraft.empty()) {
      s.c_importJson = s._rideData->jsonDataDraft;
      _workingOnDraft = true;
    } else {
      s.c_importJson = s._rideData->jsonData;
    }
  } else {
    // A blank record spares the later code a special case for new rides: CanEdit and GetTRXOutput
    // have something to read.
    s._rideData = std::make_shared<Online::TRXO_RIDE_DATA>();
  }
  // A session starts with no reservation of its own: nothing left over from one that ended
  // another way than through ExitTRX is ever charged.
  TRXO::ClearReservations();

  const std::string json = s.c_importJson.value_or("");
  const TRXViewMode target = s.c_playMode ? TRXViewMode::Play : TRXViewMode::Editor;
  // No text means a new ride, or a record that holds none for this mode. Scenery is set before the
  // mode, because SwitchMode shows or hides the current one, and the dirty flag is cleared after
  // SetScenery, which raises it.
  if (json.empty()) {
    SetScenery(kStockScenery);
    _isDirty = false;
    SwitchMode(target);
    if (s.c_playMode) SelectFirstInstance();
    _isLoading = false;
    co_return;
  }
  if (s.c_playMode) MoveCartTo(endTrack.get(), true);
  // This first pass only reads the text. It catches an unreadable ride and supplies the list of
  // needed bundles before anything is built; OnRequiredAssets imports the same text again with
  // commit on.
  std::optional<PersistentData> ride = Import(json, false);
  if (!ride) {
    // A ride that cannot be read leaves the builder rather than opening it half built.
    engine::Log::Warning("Failed to open ride: its saved data cannot be read");
    _isLoading = false;
    ExitTRX();
    co_return;
  }
  // Held as a Ref because the manager may be destroyed while this routine waits below.
  engine::Ref<AssetDownloadManager> downloads(FindInScene<AssetDownloadManager>(gameObject()));
  if (!downloads) engine::Log::Warning("The builder scene holds no AssetDownloadManager: bundles are not loaded");
  const bool willDownload = downloads && downloads->WillDownloadOnline(*ride);
  engine::Ref<BuilderManager> self(this);
  if (IsVROn() && willDownload) {
    // In VR a ride whose bundles must be downloaded waits in Loading mode and then always plays.
    SwitchMode(TRXViewMode::Loading);
    downloads->DownloadRequiredAssets(*ride, [self, json](bool ok) {
      if (self) self->OnRequiredAssets(ok, json, TRXViewMode::Play);
    });
    co_return;
  }
  // (With a download ahead the intro overlay would go here; the builder scene has none yet.)
  const bool hadDownloads = static_cast<bool>(downloads);
  co_await engine::EndOfFrame{};
  // hadDownloads was taken before the wait, which tells two cases apart: a scene that never had a
  // download manager builds right away, while one whose manager vanished during the wait is
  // closing and must build nothing.
  if (!hadDownloads) {
    OnRequiredAssets(true, json, target);
    co_return;
  }
  if (!downloads) co_return;  // the scene is ending
  downloads->DownloadRequiredAssets(*ride, [self, json, target](bool ok) {
    if (self) self->OnRequiredAssets(ok, json, target);
  });
}

// Where both paths of StartSession meet once the bundles are settled. Failure leaves the builder
// with nothing built; success builds the ride and then changes the mode.
void BuilderManager::OnRequiredAssets(bool ok, const std::string& json, TRXViewMode mode) {
  if (!ok) {
    // Looked up again only to add its error text to the warning, and the lookup may find nothing.
    const auto* downloads = FindInScene<AssetDownloadManager>(gameObject());
    engine::Log::Warning("The ride's bundles could not be loaded (" + (downloads ? downloads->error : std::string()) +
                         "): leaving the builder");
    _isLoading = false;
    ExitTRX();
    return;
  }
  Import(json, true);
  StartCoroutine(DelayedSwitch(mode), "DelayedSwitch");
}

// Waits for the end of the frame in which Import built the pieces. The loading flag falls last,
// when mode and selection are already settled.
engine::Routine BuilderManager::DelayedSwitch(TRXViewMode mode) {
  co_await engine::EndOfFrame{};
  SwitchMode(mode);
  // Import leaves the last piece it added selected, so Play moves the selection back to the start
  // of the ride.
  if (mode == TRXViewMode::Play) SelectFirstInstance();
  _isLoading = false;
}

void BuilderManager::Update() {
  if (!loopBackConnector) return;
  // The marker shows where the track would close, so it appears only in Editor or Loading mode and
  // only while the ride is open. SetActive is called just when the state differs, not on every
  // frame.
  const bool editing = viewmode == TRXViewMode::Editor || viewmode == TRXViewMode::Loading;
  const bool show = editing && !IsRideLoopedToStart();
  if (loopBackConnector->activeSelf() != show) loopBackConnector->SetActive(show);
}

// Covers scene changes that do not pass through ExitTRX, so that no reserved cash outlives the
// session.
void BuilderManager::OnDestroy() { TRXO::ClearReservations(); }

// ==== Session ====

void BuilderManager::HoldCart(bool hold) {
  if (!_cart) return;
  // Releasing sets the constraints to None, which also drops any that the scene itself had put on
  // the body.
  if (auto* body = _cart->GetComponent<engine::Rigidbody>())
    body->constraints = hold ? engine::RigidbodyConstraints::FreezeAll : engine::RigidbodyConstraints::None;
}

// Changes what is visible for a mode, but neither moves nor releases the cart; the callers do that
// themselves. Calling it again with the current mode repeats the scenery calls and the event.
void BuilderManager::SwitchMode(TRXViewMode mode) {
  viewmode = mode;
  switch (mode) {
    case TRXViewMode::Preview:
    case TRXViewMode::Play:
      ShowScenery(true);
      if (cartModel) cartModel->SetActive(true);
      break;
    case TRXViewMode::Loading:
      ShowScenery(false);
      if (cartModel) cartModel->SetActive(true);
      break;
    case TRXViewMode::Editor:
      // Licences are fetched on entering the editor only if none are held yet. The flag is raised
      // before the request, so even an immediate reply leaves it lowered, and both replies lower
      // it so that a failure does not look like endless loading.
      if (!TRXO::contentLicenses()) {
        _processingLicenses = true;
        engine::Ref<BuilderManager> self(this);
        TRXO::RefreshContentLicenses(
            [self] {
              if (self) self->_processingLicenses = false;
            },
            [self](const Online::TRXO_ERROR&) {
              if (self) self->_processingLicenses = false;
            });
      }
      ShowScenery(false);
      if (cartModel) cartModel->SetActive(false);
      break;
  }
  if (engine::QualitySettings::GetQualityLevel() != 2) engine::QualitySettings::SetQualityLevel(2);
  // Raised last, so listeners find the new mode, scenery and cart model already in place.
  OnSwitchMode.Raise(mode);
}

// A missing cart or track makes this a no-op, so callers may pass a piece they have not checked,
// as they do with GetLastTrack.
void BuilderManager::MoveCartTo(TrackPiece* track, bool end) {
  if (!_cart || !track) return;
  const track::TrackPose pose = end ? track->GetAbsoluteEnd() : track->GetAbsoluteStart();
  // The position has to be set before the track, because the cart's place on the curve is derived
  // from it.
  _cart->transform()->SetPosition(pose.position);
  // On the piece at the curve's point nearest that position, turned about when running reversed.
  _cart->SetCurrentTrack(track);
  _cart->ApplyPose();
}

void BuilderManager::StartRidePlay() {
  const Statics& s = statics();
  const bool vr = IsVROn();
  // Views are counted only for rides this user cannot edit, so owners testing their own ride do
  // not raise its count.
  if (!CanEdit()) {
    // A record without an online id (an example ride, a device draft) has nobody to count for.
    if (HasOnlineRideId()) TRXO::PostRideView(s._rideData->rideDataId, s.c_openFrom == "favs");
    Zentor::Analytics::TrackEvent("trx_view", {{"listing", s.c_openFrom}, {"price", 0}, {"vr", vr ? 1 : 0}});
  }
  // The cart is put in place before it is released, so physics starts from the right pose.
  MoveCartTo(endTrack.get(), true);
  HoldCart(false);
  EnableBillboardAds(vr);
  if (auto* logger = GetComponent<Zentor::PerformanceLogger>()) logger->SetEnabled(true);
}

// Play was built from the published text, so a ride with a draft cannot just change mode: it is
// opened afresh, which reloads the scene with the draft. Without a draft the pieces already built
// are kept and only the mode changes.
void BuilderManager::SwicthToEditMode(bool moveToEnd) {
  const RideRecord ride = statics()._rideData;
  if (ride && !ride->jsonDataDraft.empty()) {
    OpenTRX(ride, false, "featured");
    return;
  }
  SwitchMode(TRXViewMode::Editor);
  // The base track is the fallback position; a selected instance overrides it below.
  MoveCartTo(baseTrack.get(), true);
  HoldCart(true);
  if (moveToEnd) SelectLastInstance();
  if (TrackTemplateInstance* sel = GetSelectedInstance()) MoveCartTo(sel->GetLastTrack(), true);
}

void BuilderManager::StartRidePreview() {
  // An unbuilt preview also counts as a child, so a single one is enough to start a preview ride.
  if (!_trackInstances || _trackInstances->childCount() == 0) return;
  SwitchMode(TRXViewMode::Preview);
  // The end of the base track is where the first instance attaches, so the run starts at the first
  // piece of the ride.
  MoveCartTo(baseTrack.get(), true);
  HoldCart(false);
}

void BuilderManager::ExitRidePreview() {
  SwitchMode(TRXViewMode::Editor);
  HoldCart(true);
  if (TrackTemplateInstance* sel = GetSelectedInstance()) MoveCartTo(sel->GetLastTrack(), true);
}

// The in-cart ad appears only in VR, while the billboards are switched on in either mode. With ads
// disabled the in-cart ad is hidden and the billboards are left as they stand.
void BuilderManager::EnableBillboardAds(bool vrMode) {
  if (!Zentor::AdService::AreAdsEnabled()) {
    if (inCartAd) inCartAd->SetActive(false);
    return;
  }
  if (inCartAd) inCartAd->SetActive(vrMode);
  for (const auto& billboard : ads)
    if (billboard && billboard->gameObject()) billboard->gameObject()->SetActive(true);
}

// Leaves without exporting. Reservations are dropped before the scene changes, and VR returns to a
// different scene from the flat menu.
void BuilderManager::ExitTRX() {
  Zentor::ztPoki::GamePlayStop();
  Zentor::Analytics::TrackEvent("trx_close", {{"export", false}, {"viewOnSaved", false}});
  TRXO::ClearReservations();
  if (IsVROn())
    Zentor::AdService::LoadScene("channels-vr", true);
  else
    engine::Engine::Current().scenes().LoadScene("menu");
}

// True for a draft cached on this device or a ride owned by the signed-in cloud user.
// PerformanceReduceProps and StartRidePlay also use it to tell an editor from a visitor.
bool BuilderManager::CanEdit() const {
  const RideRecord& ride = statics()._rideData;
  if (!ride) return false;
  return TRXO::IsDraftRideCached(ride->rideDataId) || ride->owner == ZT::Cloud::API::ztCloud::CloudUserId();
}

// An id must be present and must not be a temporary one.
bool BuilderManager::HasOnlineRideId() const {
  const RideRecord& ride = statics()._rideData;
  return ride && !ride->rideDataId.empty() && !TRXO::IsTemporaryId(ride->rideDataId);
}

// Depends on the text chosen for import, so it is false for a new ride and before StartSession has
// picked the text.
bool BuilderManager::IsLoadedScene() const { return !statics().c_importJson.value_or("").empty(); }

// Changes count only once the chain holds an instance: picking another scenery for an empty ride
// is not dirty. A session opened from a draft is dirty regardless, since the draft itself has yet
// to be published.
bool BuilderManager::IsDirty() const { return (_isDirty && GetTrackCount() > 0) || _workingOnDraft; }

// False as well while the licence list has not arrived; IsLoadingLicenses helps a caller tell that
// from a licence not owned.
bool BuilderManager::HasContentLicense(const std::string& licenseId) const {
  const auto* licenses = TRXO::contentLicenses();
  return licenses && licenses->count(licenseId) > 0;
}

// Ids match without regard to case. Entries whose component is gone fail the cast and are passed
// over.
IScenery* BuilderManager::FindScenery(const std::string& sceneryId) const {
  for (const auto& c : _sceneries)
    if (auto* s = dynamic_cast<IScenery*>(c.get()); s && engine::AsciiText::EqualsIgnoreCase(s->GetId(), sceneryId))
      return s;
  return nullptr;
}

ISceneryManager* BuilderManager::SceneryManagerOf() const { return dynamic_cast<ISceneryManager*>(_sm.get()); }

// An unknown id falls back to the stock scenery. The chosen one is activated only if it is not
// active yet, and the other active ones are turned off. The ride is marked dirty even when nothing
// changes, which is why loading code clears the flag afterwards.
void BuilderManager::SetScenery(const std::string& sceneryId) {
  IScenery* chosen = FindScenery(sceneryId);
  if (!chosen) chosen = FindScenery(kStockScenery);
  for (const auto& c : _sceneries) {
    auto* s = dynamic_cast<IScenery*>(c.get());
    if (!s) continue;
    if (s == chosen) {
      if (!s->IsActive()) s->Active();
    } else if (s->IsActive()) {
      s->Deactivate();
    }
  }
  // Stores the scenery's own id, not the requested text, so a fallback or a difference in case
  // does not reach the export.
  _scenery = chosen ? chosen->GetId() : "";
  _isDirty = true;
}

std::string BuilderManager::GetScenery() const { return _scenery.empty() ? kStockScenery : _scenery; }

void BuilderManager::ShowScenery(bool on) {
  // The plain ground stands in for hidden scenery, so the two are always switched opposite ways,
  // even when no scenery is set.
  if (ground) ground->SetActive(!on);
  IScenery* scenery = _scenery.empty() ? nullptr : FindScenery(_scenery);
  if (!scenery) return;
  scenery->Show(on);
  // The manager hears of it after the scenery has been switched and receives the current props
  // along with it.
  if (ISceneryManager* sm = SceneryManagerOf()) {
    if (on)
      sm->SceneryActivated(scenery, props);
    else
      sm->SceneryDeactived(scenery);
  }
}

bool BuilderManager::IsShowingScenery() const {
  IScenery* scenery = _scenery.empty() ? nullptr : FindScenery(_scenery);
  return scenery && scenery->IsShowing();
}

// Sends the props again after they change. Hidden scenery needs no call, because the next
// ShowScenery(true) passes the current list anyway.
void BuilderManager::RefreshScenery() {
  IScenery* scenery = _scenery.empty() ? nullptr : FindScenery(_scenery);
  if (!scenery || !scenery->IsShowing()) return;
  if (ISceneryManager* sm = SceneryManagerOf()) sm->SceneryActivated(scenery, props);
}

// An unknown id gives an empty string, which the bundle list leaves out.
std::string BuilderManager::GetSceneryAssetBundleUrl(const std::string& sceneryId) const {
  IScenery* s = FindScenery(sceneryId);
  return s ? s->GetAssetBundleUrl() : "";
}

// An unknown scenery reads as needing 0 XP, just as GetSceneryUnlockPrice reads 0 for it, so
// neither result proves that the id exists.
int BuilderManager::GetSceneryRequiredXp(const std::string& sceneryId) const {
  IScenery* s = FindScenery(sceneryId);
  return s ? s->RequiredXp() : 0;
}

int BuilderManager::GetSceneryUnlockPrice(const std::string& sceneryId) const {
  IScenery* s = FindScenery(sceneryId);
  return s ? s->UnlockPrice() : 0;
}

engine::GameObject* BuilderManager::GetPropInstance(int index) const {
  ISceneryManager* sm = SceneryManagerOf();
  return sm ? sm->FindPropInstance(index) : nullptr;
}

float BuilderManager::GetGroundLevel() const { return ground ? ground->transform()->position().y : 0.0f; }

// ==== Template chain ====

std::vector<TrackTemplate*> BuilderManager::GetTrackTemplates(const std::string& group, bool mustBeActive) const {
  std::vector<TrackTemplate*> out;
  const std::string wanted = Lower(group);
  for (const auto& t : _templates) {
    if (!t || (mustBeActive && !t->active)) continue;
    // Matches part of the group name, ignoring case: "hill" finds a template in group "Big Hills".
    // An empty group matches every template.
    if (Lower(t->group).find(wanted) != std::string::npos) out.push_back(t.get());
  }
  return out;
}

TrackTemplate* BuilderManager::GetTrackTemplate(const std::string& id) const {
  for (const auto& t : _templates)
    if (t && EqualsIgnoringCase(t->id, id)) return t.get();
  return nullptr;
}

// Any index is accepted; out of range gives null, and so does a child without the component.
TrackTemplateInstance* BuilderManager::InstanceAt(int index) const {
  if (!_trackInstances || index < 0 || index >= _trackInstances->childCount()) return nullptr;
  return _trackInstances->GetChild(index)->GetComponent<TrackTemplateInstance>();
}

// Searches from the tail and skips children that are neither built nor in preview.
// AddTemplateInstance relies on this, as its new child is in neither state until CreatePreview has
// run.
TrackTemplateInstance* BuilderManager::GetLastInstance(bool includePreview) const {
  if (!_trackInstances) return nullptr;
  for (int i = _trackInstances->childCount() - 1; i >= 0; --i) {
    TrackTemplateInstance* inst = InstanceAt(i);
    if (inst && (inst->IsBuild() || (includePreview && inst->IsPreview()))) return inst;
  }
  return nullptr;
}

// With no instance to build on, the base track is returned, so the first piece attaches there like
// any other.
TrackPiece* BuilderManager::GetLastTrack(bool includePreview) const {
  TrackTemplateInstance* inst = GetLastInstance(includePreview);
  if (inst && inst->GetLastTrack()) return inst->GetLastTrack();
  return baseTrack.get();
}

// Lays a template at the tail as a preview and selects it. Returns null when there is no template
// or no root object, when the ride is already closed, or when the template lays no pieces.
TrackTemplateInstance* BuilderManager::AddTemplateInstance(TrackTemplate* tmpl) {
  if (!tmpl || !_trackInstances || IsRideLoopedToStart()) return nullptr;
  // A preview still at the tail is replaced rather than built upon. Passing false keeps the
  // selection from jumping to the piece before it, since the new instance is selected below.
  if (TrackTemplateInstance* last = GetLastInstance(true); last && last->IsPreview()) DeleteInstance(last, false);
  // With three children already present, template "hill" gives "hill(3)".
  const std::string name = tmpl->id + "(" + std::to_string(_trackInstances->childCount()) + ")";
  engine::GameObject* go = engine::GameObject::Create(name, _trackInstances.get());
  auto* inst = go->AddComponent<TrackTemplateInstance>();
  // Attaches to the last built piece, leaving previews out.
  inst->CreatePreview(GetLastTrack(false), tmpl);
  if (!inst->GetLastTrack()) {
    // A template without prototype pieces lays nothing: no instance.
    inst->OnDelete();
    engine::Destroy(go);
    return nullptr;
  }
  // Sibling order is the track order that InstanceAt and the next and previous selection rely on,
  // so a new piece must come last.
  go->SetAsLastSibling();
  UpdateFloorLevel();
  SelectInstance(inst);
  // Must follow SelectInstance, because the marker's colour is worked out from the selected
  // instance.
  UpdateLoopBackHighlight();
  return inst;
}

// An empty string means yes; any other text is the reason why not.
std::string BuilderManager::CanBuildCurrentInstance() const {
  const TrackTemplateInstance* sel = GetSelectedInstance();
  if (!sel || !sel->IsPreview()) return "No template created";
  if (!AreAllTracksInBound(true)) return "Track out of area";
  return "";
}

bool BuilderManager::AreAllTracksInBound(bool includePreview) const {
  if (!baseTrack) return true;
  const TrackTemplateInstance* last = GetLastInstance(true);
  // A preview hangs at the tail, so leaving it out only means stopping the walk at its first
  // piece.
  const TrackPiece* previewStart = last && last->IsPreview() && !includePreview ? last->GetFirstTrack() : nullptr;
  bool inside = true;
  // Walks from the piece after the base track and stops at the first one outside. Reaching the
  // base track again also stops it, so a closed chain cannot run in circles. Only the two end
  // points of each piece are tested, not the curve between them.
  track::ChainWalk(
      baseTrack->GetNext(),
      [&](TrackPiece* p) {
        if (p == previewStart || p == baseTrack.get()) return false;
        inside = CheckInBoundry(p->GetAbsoluteStartPosition()) && CheckInBoundry(p->GetAbsoluteEndPosition());
        return inside;
      },
      endTrack.get());
  return inside;
}

bool BuilderManager::CheckInBoundry(const engine::Vector3& position) const {
  // No boundary object, or an inactive one, means building is unlimited.
  if (!editorBoundry || !editorBoundry->activeInHierarchy()) return true;
  return BoundsOf(editorBoundry.get()).Contains(position);
}

void BuilderManager::BuildCurrentInstance(bool paidFor) {
  // Checked again here, so scripts can call this directly; a selection that cannot be built is
  // left as it was.
  if (!CanBuildCurrentInstance().empty()) return;
  TrackTemplateInstance* sel = GetSelectedInstance();
  // Build takes the opposite sense: paidFor true passes false.
  sel->Build(!paidFor);
  // Selects the same instance again so that listeners learn it has turned from preview to built.
  SelectInstance(sel);
  // A last piece that ends inside the connector's box closes the ride by itself. After that
  // AddTemplateInstance refuses further pieces until the loop is opened again.
  if (loopBackConnector && sel->GetLastTrack() &&
      BoundsOf(loopBackConnector.get()).Contains(sel->GetLastTrack()->GetAbsoluteEndPosition()))
    BuildLoopBack();
  _isDirty = true;
}

// The link behind the end track is the only record of a closed ride: there is no separate flag, so
// code that opens the loop has to clear that link.
bool BuilderManager::IsRideLoopedToStart() const { return endTrack && endTrack->GetPrevious() != nullptr; }

void BuilderManager::BuildLoopBack() {
  TrackPiece* last = GetLastBuildTrack();
  // Guards against snapping the end track onto itself.
  if (!last || !endTrack || last == endTrack.get()) return;
  endTrack->SnapTo(last, true, false);
}

void BuilderManager::UpdateLoopBackHighlight() {
  const TrackTemplateInstance* sel = GetSelectedInstance();
  if (!sel || !loopBackConnector) return;
  auto* renderer = loopBackConnector->GetComponent<engine::Renderer>();
  if (!renderer) return;
  // The same test BuildCurrentInstance uses, so green tells the player beforehand that building
  // this piece will close the ride.
  const bool closes =
      sel->GetLastTrack() && BoundsOf(loopBackConnector.get()).Contains(sel->GetLastTrack()->GetAbsoluteEndPosition());
  engine::Material* m = renderer->material();
  // Only the hue changes; the marker keeps the transparency it has.
  const float alpha = m->GetColor("_Color").a;
  m->SetColor("_Color", closes ? engine::Color(0, 1, 0, alpha) : engine::Color(1, 0, 0, alpha));
}

void BuilderManager::DeleteInstance(TrackTemplateInstance* instance, bool selectPrevious) {
  if (!instance) return;
  // Pieces, last track and connection are read before OnDelete, because the steps after it still
  // need them.
  const std::vector<TrackPiece*> pieces = instance->Pieces();
  TrackPiece* last = instance->GetLastTrack();
  TrackPiece* connectTo = instance->GetConnectedToTrack();
  instance->OnDelete();
  // Cuts the link from the piece before, so that chain walks cannot run into destroyed pieces.
  if (connectTo) connectTo->SetNext(nullptr);
  for (TrackPiece* p : pieces) engine::Destroy(p->gameObject());
  engine::Destroy(instance->gameObject());
  // If the ride was closed on this instance, removing it opens the ride again.
  if (endTrack && last && endTrack->GetPrevious() == last) endTrack->SetPrevious(nullptr);
  if (selectPrevious) SelectInstance(GetLastInstance(true));
  _isDirty = true;
}

// Only a preview or the last instance may go, since removing one from the middle would leave a gap
// in the chain.
bool BuilderManager::CanDeleteCurrentInstance() const {
  TrackTemplateInstance* sel = GetSelectedInstance();
  return sel && !sel->IsEmpty() && (sel->IsPreview() || sel == GetLastInstance(true));
}

void BuilderManager::DeleteCurrentInstance() {
  if (!CanDeleteCurrentInstance()) return;
  DeleteInstance(GetSelectedInstance(), true);
  // Runs after the deletion has selected the new tail, which decides the marker's colour.
  UpdateLoopBackHighlight();
}

// ==== Selection ====

void BuilderManager::SelectInstance(TrackTemplateInstance* instance) {
  // Read before the field is overwritten, so the event can carry both the new and the old
  // selection.
  TrackTemplateInstance* old = _currentInstance.get();
  _currentInstance = engine::Ref<TrackTemplateInstance>(instance);
  OnSelectionChange.Raise(instance, old);
}

bool BuilderManager::IsCurrentInstanceInPreview() const {
  const TrackTemplateInstance* sel = GetSelectedInstance();
  return sel && sel->IsPreview();
}

bool BuilderManager::HasNextInstance() const {
  const TrackTemplateInstance* sel = GetSelectedInstance();
  // With four children, index 2 has a next one (2 < 3) and index 3 does not.
  return sel && _trackInstances && sel->gameObject()->GetSiblingIndex() < _trackInstances->childCount() - 1;
}

bool BuilderManager::HasPreviousInstance() const {
  const TrackTemplateInstance* sel = GetSelectedInstance();
  return sel && sel->gameObject()->GetSiblingIndex() > 0;
}

// Null means the selection did not change, not that the ride is empty: it is returned when the
// first instance is already selected and also when none is. SelectLastInstance works the same way
// at the other end.
TrackTemplateInstance* BuilderManager::SelectFirstInstance() {
  if (!HasPreviousInstance()) return nullptr;
  SelectInstance(InstanceAt(0));
  return GetSelectedInstance();
}

TrackTemplateInstance* BuilderManager::SelectLastInstance() {
  if (!HasNextInstance()) return nullptr;
  SelectInstance(InstanceAt(_trackInstances->childCount() - 1));
  return GetSelectedInstance();
}

TrackTemplateInstance* BuilderManager::SelectNextInstance() {
  if (!HasNextInstance()) return nullptr;
  // The check above keeps the index within the children.
  SelectInstance(InstanceAt(GetSelectedInstance()->gameObject()->GetSiblingIndex() + 1));
  return GetSelectedInstance();
}

TrackTemplateInstance* BuilderManager::SelectPreviousInstance() {
  if (!HasPreviousInstance()) return nullptr;
  SelectInstance(InstanceAt(GetSelectedInstance()->gameObject()->GetSiblingIndex() - 1));
  return GetSelectedInstance();
}

// No value means nothing is selected, which differs from a selected instance with an empty
// property list.
std::optional<TrackTemplateProperties> BuilderManager::GetCurrentProperties() const {
  const TrackTemplateInstance* sel = GetSelectedInstance();
  if (!sel) return std::nullopt;
  return sel->GetProperties();
}

// Counts children of the root, so an unbuilt preview is included.
int BuilderManager::GetTrackCount() const { return _trackInstances ? _trackInstances->childCount() : 0; }

// ==== Floor ====

float BuilderManager::CalcTrackLowestPoint() const {
  // Starting at 0 means the result is never above 0: pieces at heights 2 and 5 give 0, while one
  // reaching down to -4 gives -4. Only the ends of a piece count, not a dip between them.
  float lowest = 0.0f;
  for (int i = 0; i < GetTrackCount(); ++i) {
    TrackTemplateInstance* inst = InstanceAt(i);
    if (!inst || inst->IsEmpty()) continue;
    for (TrackPiece* p : inst->Pieces())
      lowest = std::min({lowest, p->GetAbsoluteStartPosition().y, p->GetAbsoluteEndPosition().y});
  }
  return lowest;
}

void BuilderManager::UpdateFloorLevel() {
  if (!ground) return;
  engine::Vector3 p = ground->transform()->position();
  // The gap keeps the floor just under the lowest end: a lowest point of -4 puts it at -4.3, and a
  // ride wholly above 0 at -0.3.
  p.y = CalcTrackLowestPoint() - 0.3f;
  ground->transform()->SetPosition(p);
}

// To be called after a property has reshaped the selected instance. Floor and marker are brought
// up to date before the event, so listeners read current values.
void BuilderManager::NotifyPropertyChange() {
  UpdateFloorLevel();
  UpdateLoopBackHighlight();
  OnTrackPropertyChange.Raise();
  _isDirty = true;
}

// ==== Saved ride ====

std::string BuilderManager::Export(bool exportAsPaid) {
  PersistentData pd;
  pd.rideName = rideName;
  pd.scenery = GetScenery();
  for (const PropRecord& p : props) {
    if (!p) continue;
    // Paid only in what is exported: the session's own records change once a publish succeeds.
    auto copy = std::make_shared<Online::TRXO_CONTENT_PROP>(*p);
    if (exportAsPaid) copy->ps = 1;
    pd.props.push_back(std::move(copy));
  }
  // Only built instances are written, in track order; a piece still in preview is not part of the
  // saved ride.
  for (int i = 0; i < GetTrackCount(); ++i)
    if (TrackTemplateInstance* inst = InstanceAt(i); inst && inst->IsBuild()) pd.AddTrackInstance(*inst, exportAsPaid);
  return pd.JsonExport();
}

// With commit off the text is only parsed and this object stays unchanged. With commit on the ride
// is built on top of what is there: existing instances are not removed, so the chain must be empty
// beforehand.
std::optional<PersistentData> BuilderManager::Import(const std::string& json, bool commit) {
  SavedRideReadResult read = ReadPersistentData(json);
  if (!read.data) {
    engine::Log::Warning("Saved ride not readable: " + read.error);
    return std::nullopt;
  }
  if (!commit) return read.data;
  const PersistentData& pd = *read.data;
  // A stored ride without a name gets the default one, as a new ride does.
  rideName = pd.rideName.empty() ? kDefaultRideName : pd.rideName;
  SetScenery(pd.scenery.empty() ? kStockScenery : pd.scenery);
  props.clear();
  // Copied, so that later edits to the session's props do not alter the returned data.
  for (const PropRecord& p : pd.props) props.push_back(std::make_shared<Online::TRXO_CONTENT_PROP>(*p));
  // Props are thinned out before cash is reserved, so those dropped are not charged.
  PerformanceReduceProps();
  for (const PropRecord& p : props)
    if (p->ps == 0 && p->price > 0) TRXO::ReserveCash(p->price);
  for (const InstanceData& d : pd.instances) {
    // Pieces with no template id or an unknown one are left out, and the next piece attaches to
    // the last one built.
    if (!d.templateId) continue;
    TrackTemplate* tmpl = GetTrackTemplate(*d.templateId);
    if (!tmpl) continue;
    TrackTemplateInstance* inst = AddTemplateInstance(tmpl);
    if (!inst) continue;
    for (const auto& property : inst->GetProperties()) {
      const std::optional<float> stored = d.Config(property->id);
      // A missing or negative stored value takes the property's default: -1 gives the default,
      // while 0 is kept.
      inst->SetProperty(*property, stored && *stored >= 0.0f ? *stored : property->defaultValue);
    }
    // Outside a draft each piece counts as paid, whatever its stored flag says; a draft keeps the
    // difference so that unpaid pieces are still recognised.
    const int ps = _workingOnDraft ? d.ps : 1;
    BuildCurrentInstance(ps == 1);
  }
  // Setting the scenery and building the pieces raised the flag, but a ride just loaded has no
  // changes yet.
  _isDirty = false;
  return read.data;
}

void BuilderManager::PerformanceReduceProps() {
  // Someone who can edit the ride keeps all its props; otherwise saving it would lose the ones
  // dropped here.
  if (CanEdit()) return;
  const int count = Zentor::PerformanceCheck::GetRecommendedPropCount();
  if (static_cast<int>(props.size()) <= count) return;
  std::vector<PropRecord> picked;
  engine::Random& random = engine::Engine::Current().random();
  // Draws at random without repeats by erasing each pick from the source, so the range shrinks
  // along with it. With 50 props and a limit of 20, 20 remain, in the order drawn.
  for (int i = 0; i < count; ++i) {
    const int index = random.NextRange(0, static_cast<int>(props.size()));
    picked.push_back(props[index]);
    props.erase(props.begin() + index);
  }
  props = std::move(picked);
  engine::Log::Info("@@@@@@@@PROPS LOADEDING... " + std::to_string(count));
}

std::vector<std::string> BuilderManager::GetAllRequiredAssetBundleUrls(const PersistentData& pd) const {
  std::vector<std::string> out;
  auto add = [&](const std::string& name) {
    // A pack without a bundle has nothing to load; an empty name would ask for the server root.
    if (!name.empty() && std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
  };
  // The scenery's bundle comes first and the prop packs follow, each name once however many props
  // share the pack.
  add(GetSceneryAssetBundleUrl(pd.scenery));
  // A database placed in the statics takes precedence over the shared one.
  const Online::TRXO_CONTENT_DATABASE* db =
      statics().contentDB ? statics().contentDB.get() : &Online::TRXO::contentDB();
  for (const PropRecord& p : pd.props) {
    if (!p) continue;
    for (const auto& pack : db->propPacks)
      if (pack && pack->packId == p->packId) add(pack->assetBundle);
  }
  return out;
}

// Describes the current session as a ride with only scenery and props, the two things the bundle
// list is derived from.
std::vector<std::string> BuilderManager::GetAllRequiredAssetBundleUrls() const {
  PersistentData pd;
  pd.scenery = GetScenery();
  pd.props = props;
  return GetAllRequiredAssetBundleUrls(pd);
}

// ==== For scripts ====

bool BuilderManager::AddTemplateById(const std::string& id) {
  // An unknown id yields a null template, which AddTemplateInstance turns down, so the result is
  // false.
  return AddTemplateInstance(GetTrackTemplate(id)) != nullptr;
}

bool BuilderManager::SetCurrentProperty(const std::string& idAndValue) {
  TrackTemplateInstance* sel = GetSelectedInstance();
  // Splits at the first equals sign: "custom_length=0.75" sets custom_length to 0.75.
  const size_t eq = idAndValue.find('=');
  if (!sel || eq == std::string::npos) return false;
  char* end = nullptr;
  const std::string number = idAndValue.substr(eq + 1);
  const float value = std::strtof(number.c_str(), &end);
  // An unmoved end pointer means no number was found. Text after a valid number is ignored, so
  // "0.5x" reads as 0.5.
  if (end == number.c_str()) return false;
  return sel->SetPropertyById(idAndValue.substr(0, eq), value);
}

// Gives a line such as "turn(0)[built] hill(1)[preview] open", or "(empty) open" when there are no
// pieces.
std::string BuilderManager::GetChainState() const {
  std::string out;
  for (int i = 0; i < GetTrackCount(); ++i) {
    TrackTemplateInstance* inst = InstanceAt(i);
    if (!inst || inst->IsEmpty()) continue;
    if (!out.empty()) out += " ";
    out += inst->gameObject()->name() + (inst->IsPreview() ? "[preview]" : "[built]");
  }
  return (out.empty() ? std::string("(empty)") : out) + (IsRideLoopedToStart() ? " closed" : " open");
}

// The strings are the names under which members are reached from outside C++, so a renamed member
// should keep its string, including unusual spellings such as SwicthToEditMode.
KIVRA_REGISTER_COMPONENT(BuilderManager, engine::Behaviour) {
  BuilderManager::DescribeSaving(type);
  type.Field("baseTrack", &BuilderManager::baseTrack)
      .Field("endTrack", &BuilderManager::endTrack)
      .Field("cartModel", &BuilderManager::cartModel)
      .Field("ground", &BuilderManager::ground)
      .Field("loopBackConnector", &BuilderManager::loopBackConnector)
      .Field("editorBoundry", &BuilderManager::editorBoundry)
      .Field("ads", &BuilderManager::ads)
      .Field("inCartAd", &BuilderManager::inCartAd)
      .Field("templatePrefabs", &BuilderManager::templatePrefabs)
      .Field("rideName", &BuilderManager::rideName)
      .Field("_isDirty", &BuilderManager::_isDirty)
      .Field("_workingOnDraft", &BuilderManager::_workingOnDraft)
      .Field("_isLoading", &BuilderManager::_isLoading)
      .Field("_isSaving", &BuilderManager::_isSaving)
      .Field("_processingLicenses", &BuilderManager::_processingLicenses)
      .Field("viewmode", &BuilderManager::viewmode)
      .Method("GetViewMode", &BuilderManager::GetViewMode)
      .Method("StartRidePlay", &BuilderManager::StartRidePlay)
      .Method("SwicthToEditMode", &BuilderManager::SwicthToEditMode)
      .Method("StartRidePreview", &BuilderManager::StartRidePreview)
      .Method("ExitRidePreview", &BuilderManager::ExitRidePreview)
      .Method("ExitTRX", &BuilderManager::ExitTRX)
      .Method("EnableBillboardAds", &BuilderManager::EnableBillboardAds)
      .Method("CanEdit", &BuilderManager::CanEdit)
      .Method("HasOnlineRideId", &BuilderManager::HasOnlineRideId)
      .Method("IsLoadingOrSaving", &BuilderManager::IsLoadingOrSaving)
      .Method("IsSaving", &BuilderManager::IsSaving)
      .Method("IsDirty", &BuilderManager::IsDirty)
      .Method("IsLoadedScene", &BuilderManager::IsLoadedScene)
      .Method("HasContentLicense", &BuilderManager::HasContentLicense)
      .Method("IsLoadingLicenses", &BuilderManager::IsLoadingLicenses)
      .Method("SetScenery", &BuilderManager::SetScenery)
      .Method("GetScenery", &BuilderManager::GetScenery)
      .Method("ShowScenery", &BuilderManager::ShowScenery)
      .Method("EnableScenery", &BuilderManager::EnableScenery)
      .Method("IsShowingScenery", &BuilderManager::IsShowingScenery)
      .Method("IsSceneryVisible", &BuilderManager::IsSceneryVisible)
      .Method("RefreshScenery", &BuilderManager::RefreshScenery)
      .Method("GetSceneryRequiredXp", &BuilderManager::GetSceneryRequiredXp)
      .Method("GetSceneryUnlockPrice", &BuilderManager::GetSceneryUnlockPrice)
      .Method("GetPropInstance", &BuilderManager::GetPropInstance)
      .Method("GetGroundLevel", &BuilderManager::GetGroundLevel)
      .Method("GetTrackTemplate", &BuilderManager::GetTrackTemplate)
      .Method("AddTemplateInstance", &BuilderManager::AddTemplateInstance)
      .Method("AddTemplateById", &BuilderManager::AddTemplateById)
      .Method("CanBuildCurrentInstance", &BuilderManager::CanBuildCurrentInstance)
      .Method("BuildCurrentInstance", &BuilderManager::BuildCurrentInstance)
      .Method("BuildCurrentPaid", &BuilderManager::BuildCurrentPaid)
      .Method("BuildCurrentReserved", &BuilderManager::BuildCurrentReserved)
      .Method("CanDeleteCurrentInstance", &BuilderManager::CanDeleteCurrentInstance)
      .Method("DeleteCurrentInstance", &BuilderManager::DeleteCurrentInstance)
      .Method("IsRideLoopedToStart", &BuilderManager::IsRideLoopedToStart)
      .Method("BuildLoopBack", &BuilderManager::BuildLoopBack)
      .Method("UpdateLoopBackHighlight", &BuilderManager::UpdateLoopBackHighlight)
      .Method("AreAllTracksInBound", &BuilderManager::AreAllTracksInBound)
      .Method("GetLastInstance", &BuilderManager::GetLastInstance)
      .Method("GetLastBuildTrack", &BuilderManager::GetLastBuildTrack)
      .Method("SelectInstance", &BuilderManager::SelectInstance)
      .Method("GetSelectedInstance", &BuilderManager::GetSelectedInstance)
      .Method("IsCurrentInstanceInPreview", &BuilderManager::IsCurrentInstanceInPreview)
      .Method("HasNextInstance", &BuilderManager::HasNextInstance)
      .Method("HasPreviousInstance", &BuilderManager::HasPreviousInstance)
      .Method("SelectFirstInstance", &BuilderManager::SelectFirstInstance)
      .Method("SelectLastInstance", &BuilderManager::SelectLastInstance)
      .Method("SelectNextInstance", &BuilderManager::SelectNextInstance)
      .Method("SelectPreviousInstance", &BuilderManager::SelectPreviousInstance)
      .Method("GetTrackCount", &BuilderManager::GetTrackCount)
      .Method("GetTemplateInstanceCount", &BuilderManager::GetTemplateInstanceCount)
      .Method("UpdateFloorLevel", &BuilderManager::UpdateFloorLevel)
      .Method("CalcTrackLowestPoint", &BuilderManager::CalcTrackLowestPoint)
      .Method("NotifyPropertyChange", &BuilderManager::NotifyPropertyChange)
      .Method("Export", &BuilderManager::Export)
      .Method("GetSceneryAssetBundleUrl",
              static_cast<std::string (BuilderManager::*)() const>(&BuilderManager::GetSceneryAssetBundleUrl))
      .Method("SetCurrentProperty", &BuilderManager::SetCurrentProperty)
      .Method("GetChainState", &BuilderManager::GetChainState);
}

}  // namespace TRX
