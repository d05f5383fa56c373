#pragma once
// The builder scene's controller ("trx"). Its static entry keeps what the scene needs across
// the scene change (the ride record, the mode, where it was opened from) and hands back what
// the menus read afterwards (TRXOutput). The component holds one builder session: the chain of
// track template instances from the base track, the loop back into the station (endTrack),
// the selection, the saved ride's export and import, and the cart.
//
// The session starts over several frames (StartSession): the version gate, the choice of the
// saved-ride text, its scenery and prop bundles through the scene's AssetDownloadManager, the
// rebuild, then the view mode. The four view modes switch the scenery, the editor ground, the
// cart model and the loop-back connector on and off. Asynchronous answers (bundle downloads,
// licences) hold weak handles and are dropped once the session is gone. No cash reservation
// outlives a session: it is cleared when one starts and when the component goes.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "builder/IScenery.h"
#include "builder/PersistentData.h"
#include "builder/TRXOutput.h"
#include "builder/TRXViewMode.h"
#include "builder/TrackTemplateProperty.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/messaging/Event.h"
#include "engine/routines/Routine.h"
#include "monetization/slots/BillboardAd.h"
#include "online/rides/TRXO.h"
#include "online/rides/records/TRXO_CONTENT_DATABASE.h"
#include "online/rides/records/TRXO_CONTENT_PROP.h"
#include "online/rides/records/TRXO_RIDE_DATA.h"
#include "track/TrackCart.h"
#include "track/TrackPiece.h"

namespace TRX {

class ISceneryManager;
class TrackTemplate;
class TrackTemplateInstance;

using RideRecord = std::shared_ptr<Online::TRXO_RIDE_DATA>;
using PropRecord = std::shared_ptr<Online::TRXO_CONTENT_PROP>;

class BuilderManager : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "trx";
  static constexpr const char* kDefaultRideName = "My Roller Coaster";
  static constexpr const char* kStockScenery = "_stock";

  // ==== Static entry (lives for the process: engine::Static) ====
  struct Statics {
    std::optional<std::string> c_importJson = std::string();
    bool c_playMode = false;
    std::string c_openFrom;
    bool o_wasChanged = false;
    bool o_wasCached = false;
    RideRecord _rideData;
    // A content catalogue laid over the rides service's own (TRXO::contentDB) for the bundle list.
    std::shared_ptr<Online::TRXO_CONTENT_DATABASE> contentDB;
  };
  static Statics& statics();

  static void OpenTRX(RideRecord ride, bool inPlayMode, const std::optional<std::string>& openFrom);
  static void ReloadTRX();
  static std::optional<TRXOutput> GetTRXOutput();
  static void ClearTRXOutput();
  static int GetRuntimeVersion();
  static RideRecord GetRideData() { return statics()._rideData; }

  // ==== Scene data ====
  engine::Ref<track::TrackPiece> baseTrack;
  engine::Ref<track::TrackPiece> endTrack;
  engine::Ref<engine::GameObject> cartModel;
  engine::Ref<engine::GameObject> ground;
  engine::Ref<engine::GameObject> loopBackConnector;
  engine::Ref<engine::GameObject> editorBoundry;
  // The scene's billboard ads and the ad object inside the cart (shown only in the viewer).
  std::vector<engine::Ref<Zentor::BillboardAd>> ads;
  engine::Ref<engine::GameObject> inCartAd;
  // The track templates laid under "TrackTemplates" when the scene wakes.
  std::vector<engine::Ref<engine::GameObject>> templatePrefabs;
  std::string rideName = kDefaultRideName;

  // ==== Events ====
  engine::Event<TrackTemplateInstance*, TrackTemplateInstance*> OnSelectionChange;
  engine::Event<> OnTrackPropertyChange;
  engine::Event<TRXViewMode> OnSwitchMode;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ==== Session ====
  void SwitchMode(TRXViewMode mode);
  TRXViewMode GetViewMode() const { return viewmode; }
  void MoveCartTo(track::TrackPiece* track, bool end);
  void StartRidePlay();
  void SwicthToEditMode(bool moveToEnd);
  void StartRidePreview();
  void ExitRidePreview();
  void ExitTRX();
  void EnableBillboardAds(bool vrMode);
  bool CanEdit() const;
  // The record has an id of the online service (neither empty nor a device draft's "temp_"):
  // only such a ride gets a view posted, a like button and its owner's park row.
  bool HasOnlineRideId() const;
  bool IsLoadingOrSaving() const { return _isSaving || _isLoading; }
  bool IsSaving() const { return _isSaving; }
  bool IsLoadedScene() const;
  bool IsDirty() const;
  bool HasContentLicense(const std::string& licenseId) const;
  bool IsLoadingLicenses() const { return _processingLicenses; }
  track::TrackCart* GetCart() const { return _cart.get(); }
  engine::GameObject* GetTrackInstancesRoot() const { return _trackInstances.get(); }

  // Scenery facade (ids compared ignoring case; unknown ids choose "_stock").
  void SetScenery(const std::string& sceneryId);
  std::string GetScenery() const;
  void ShowScenery(bool on);
  void EnableScenery(bool on) { ShowScenery(on); }
  bool IsShowingScenery() const;
  bool IsSceneryVisible() const { return IsShowingScenery(); }
  void RefreshScenery();
  std::string GetSceneryAssetBundleUrl(const std::string& sceneryId) const;
  std::string GetSceneryAssetBundleUrl() const { return GetSceneryAssetBundleUrl(GetScenery()); }
  int GetSceneryRequiredXp(const std::string& sceneryId) const;
  int GetSceneryUnlockPrice(const std::string& sceneryId) const;
  engine::GameObject* GetPropInstance(int index) const;
  float GetGroundLevel() const;

  // ==== Template chain ====
  std::vector<TrackTemplate*> GetTrackTemplates(const std::string& group, bool mustBeActive) const;
  TrackTemplate* GetTrackTemplate(const std::string& id) const;
  TrackTemplateInstance* AddTemplateInstance(TrackTemplate* tmpl);
  std::string CanBuildCurrentInstance() const;
  void BuildCurrentInstance(bool paidFor);
  bool CanDeleteCurrentInstance() const;
  void DeleteCurrentInstance();
  void DeleteInstance(TrackTemplateInstance* instance, bool selectPrevious);
  bool IsRideLoopedToStart() const;
  void BuildLoopBack();
  void UpdateLoopBackHighlight();
  bool AreAllTracksInBound(bool includePreview) const;
  bool CheckInBoundry(const engine::Vector3& position) const;
  TrackTemplateInstance* GetLastInstance(bool includePreview) const;
  track::TrackPiece* GetLastTrack(bool includePreview) const;
  track::TrackPiece* GetLastBuildTrack() const { return GetLastTrack(false); }

  void SelectInstance(TrackTemplateInstance* instance);
  TrackTemplateInstance* GetSelectedInstance() const { return _currentInstance.get(); }
  bool IsCurrentInstanceInPreview() const;
  bool HasNextInstance() const;
  bool HasPreviousInstance() const;
  TrackTemplateInstance* SelectFirstInstance();
  TrackTemplateInstance* SelectLastInstance();
  TrackTemplateInstance* SelectNextInstance();
  TrackTemplateInstance* SelectPreviousInstance();
  std::optional<TrackTemplateProperties> GetCurrentProperties() const;
  int GetTrackCount() const;
  int GetTemplateInstanceCount() const { return GetTrackCount(); }
  void UpdateFloorLevel();
  float CalcTrackLowestPoint() const;
  void NotifyPropertyChange();

  // ==== Saved ride ====
  std::string Export(bool exportAsPaid);
  // The parsed ride, or none when the text cannot be read (logged). With commit the session
  // is rebuilt from it.
  std::optional<PersistentData> Import(const std::string& json, bool commit);
  std::vector<std::string> GetAllRequiredAssetBundleUrls(const PersistentData& pd) const;
  std::vector<std::string> GetAllRequiredAssetBundleUrls() const;
  void PerformanceReduceProps();

  std::vector<PropRecord> props;
  TRXViewMode viewmode = TRXViewMode::Editor;
  bool _isSaving = false;
  bool _isLoading = true;
  bool _workingOnDraft = false;
  bool _isDirty = false;
  bool _processingLicenses = false;

  // ==== Saving and publishing ====
  // Both saves first write the record's name, content tags ([scenery id]) and
  // minCompatibility; a publish also writes allowListing and rideValue. Replies that arrive
  // after this component is gone are dropped.
  static constexpr const char* kTesterRideNameSetting = "trxTesterRideName";
  static constexpr const char* kTesterRideName = "fbtestuser";
  static constexpr const char* kDraftConflictText =
      "This ride was changed on another device. Your draft is kept on this device only.";

  // Saves the draft (unpaid pieces and props stay unpaid). A draft the service could not
  // take is kept in the device's draft cache and counts as saved; o_wasCached then says so. A
  // newer copy on the server is never overwritten: the draft stays on the device with the
  // base it was made from, and a toast says so. Only a draft kept nowhere calls failed.
  void SaveDraft(bool clearReservations, Online::Done succeeded, Online::Failed failed);
  // Publishes (every piece and prop written as paid; the service charges the reserved cash).
  // The session's pieces and props count as paid only once the service has accepted it.
  void BuildRide(bool allowToList, Online::Done succeeded, Online::Failed failed);
  // The built pieces' prices, the scenery's added value and every prop's price.
  int CalcRideValue() const;
  // The largest contentVersion of the built instances' templates; 0 with none built.
  int CalcMinContentVersion() const;
  void TrackBuildRide(bool isNew);
  // An empty name becomes "My Roller Coaster".
  void SetRideName(const std::string& name);
  std::string GetRideName() const { return rideName; }
  // Adds a copy of the record (the catalogue's own records stay as they are), reserving its
  // price while unpaid.
  void AddProp(const PropRecord& prop);
  // Ignored unless 0 <= index < count; gives an unpaid prop's reservation back.
  void RemoveProp(int index);
  const std::vector<PropRecord>& GetPropConfigs() const { return props; }

  // ---- For scripts: saves that log their outcome, props by catalogue id, the session's state ----
  // "Draft saved: <id> (on this device|online)" or "Draft not saved: <code> <text>".
  void SaveDraftAndLog(bool clearReservations);
  // "Ride published: <id>" or "Ride not published: <code> <text>".
  void PublishAndLog(bool allowToList);
  bool AddPropById(const std::string& propId);
  std::string GetRideDataId() const;
  int GetCashReservation() const;
  // The props as their saved-ride records, one JSON array.
  std::string GetPropsText() const;
  // "changed <bool> cached <bool>": the output flags the menus read.
  std::string GetOutputFlags() const;
  // Adds the members above to the type's registration (called from it).
  template <class TypeBuilder>
  static void DescribeSaving(TypeBuilder& type);

  // ---- For scripts: the chain by template id, the selection's properties by id ----
  bool AddTemplateById(const std::string& id);
  void BuildCurrentPaid() { BuildCurrentInstance(true); }
  void BuildCurrentReserved() { BuildCurrentInstance(false); }
  bool SetCurrentProperty(const std::string& idAndValue);
  std::string GetChainState() const;

 private:
  // The session's start, over several frames, and the switch one frame after the rebuild.
  engine::Routine StartSession();
  engine::Routine DelayedSwitch(TRXViewMode mode);
  // The answer of the required-asset download: rebuild the ride and switch, or leave.
  void OnRequiredAssets(bool ok, const std::string& json, TRXViewMode mode);
  IScenery* FindScenery(const std::string& sceneryId) const;
  ISceneryManager* SceneryManagerOf() const;
  TrackTemplateInstance* InstanceAt(int index) const;
  void HoldCart(bool hold);

  engine::Ref<track::TrackCart> _cart;
  std::vector<engine::Ref<TrackTemplate>> _templates;
  engine::Ref<TrackTemplateInstance> _currentInstance;
  std::vector<engine::Ref<engine::Component>> _sceneries;
  engine::Ref<engine::Component> _sm;
  engine::Ref<engine::GameObject> _sceneryTemplates;
  engine::Ref<engine::GameObject> _trackInstances;
  engine::Ref<engine::GameObject> _trackTemplates;
  std::string _scenery;
};

}  // namespace TRX
