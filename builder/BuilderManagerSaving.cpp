// The builder session's saves: drafts (to the service, or kept on the device) and publishing,
// the cash reserved for the ride's unpaid parts, the ride's props and its name.

#include <algorithm>

#include "builder/BuilderManager.h"
#include "builder/TrackTemplate.h"
#include "builder/TrackTemplateInstance.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "engine/util/AsciiText.h"
#include "framework/core/ToastHook.h"
#include "framework/donethat/DoneThatAPI.h"
#include "framework/settings/ztSettings.h"
#include "monetization/analytics/Analytics.h"
#include "online/rides/TRXOErrors.h"

namespace TRX {

using Online::TRXO;
using Online::TRXO_ERROR;

namespace {

// The built instances under "TrackInstances", in chain order. An instance deleted this frame
// is still a child until the frame ends, but empty: it counts for nothing.
std::vector<TrackTemplateInstance*> BuiltInstances(const BuilderManager& bm) {
  std::vector<TrackTemplateInstance*> out;
  engine::GameObject* root = bm.GetTrackInstancesRoot();
  if (!root) return out;
  for (int i = 0; i < root->childCount(); ++i)
    if (auto* inst = root->GetChild(i)->GetComponent<TrackTemplateInstance>(); inst && inst->IsBuild())
      out.push_back(inst);
  return out;
}

// What both kinds of save write into the record first.
void WriteCommonFields(const BuilderManager& bm, Online::TRXO_RIDE_DATA& ride) {
  ride.name = bm.rideName;
  ride.contentTags.clear();
  ride.contentTags.push_back(bm.GetScenery());
  ride.minCompatibility = bm.CalcMinContentVersion();
}

// Whether the ride's draft now sits in the device's draft cache.
bool DraftIsOnDevice(const Online::TRXO_RIDE_DATA& ride) {
  return TRXO::IsTemporaryId(ride.rideDataId) || TRXO::IsDraftRideCached(ride.rideDataId);
}

// The session's record; a session that has not started yet gets its empty one now.
RideRecord SessionRide() {
  BuilderManager::Statics& s = BuilderManager::statics();
  if (!s._rideData) s._rideData = std::make_shared<Online::TRXO_RIDE_DATA>();
  return s._rideData;
}

void LogFailure(const std::string& what, const TRXO_ERROR& error) {
  engine::Log::Warning(what + ": " + std::to_string(error.errorCode) + " " + error.error);
}

}  // namespace

// ==== Drafts ====

void BuilderManager::SaveDraft(bool clearReservations, Online::Done succeeded, Online::Failed failed) {
  const std::string json = Export(false);
  RideRecord ride = SessionRide();
  WriteCommonFields(*this, *ride);
  _isSaving = true;
  engine::Ref<BuilderManager> self(this);

  auto saved = [self, clearReservations, succeeded](const RideRecord& record) {
    if (!self) return;
    Statics& s = statics();
    if (record) s._rideData = record;
    s.o_wasChanged = true;
    s.o_wasCached = DraftIsOnDevice(*s._rideData);
    self->_isSaving = false;
    Zentor::Analytics::TrackEvent("trx_saveDraft");
    if (clearReservations) TRXO::ClearReservations();
    if (succeeded) succeeded();
  };
  auto notSaved = [self, ride, clearReservations, succeeded, failed](const TRXO_ERROR& error) {
    if (!self) return;
    Statics& s = statics();
    self->_isSaving = false;
    const bool conflict = error.errorCode == Online::TRXOErrors::kNewerCopyOnServer;
    // Keep the work on the device. On a conflict the cache keeps the server copy the draft was
    // made from, so no later save overwrites the newer server copy on its own.
    TRXO::CacheLocalDraftRideData(ride);
    const bool onDevice = DraftIsOnDevice(*ride) && TRXO::IsDraftRideCached(ride->rideDataId);
    if (!onDevice) {
      // Kept nowhere: that is no save.
      LogFailure("Draft not kept", error);
      s.o_wasChanged = false;
      s.o_wasCached = false;
      if (failed) failed(error);
      return;
    }
    if (conflict) {
      engine::Log::Warning(kDraftConflictText);
      Zentor::ToastHook::ShowToastMessage(kDraftConflictText);
    }
    s.o_wasChanged = true;
    s.o_wasCached = true;
    if (clearReservations) TRXO::ClearReservations();
    if (succeeded) succeeded();
  };
  TRXO::SaveRideDraft(ride, json, saved, notSaved);
}

// ==== Publishing ====

void BuilderManager::BuildRide(bool allowToList, Online::Done succeeded, Online::Failed failed) {
  // Paid in what is sent only: the session's own records change once the publish succeeded.
  const std::string json = Export(true);
  RideRecord ride = SessionRide();
  WriteCommonFields(*this, *ride);
  ride->allowListing = allowToList;
  ride->rideValue = CalcRideValue();
  const bool isNew = allowToList && !ride->listed;
  _isSaving = true;
  engine::Ref<BuilderManager> self(this);

  TRXO::BuildRide(
      ride, json,
      [self, isNew, succeeded](const RideRecord& record) {
        if (!self) return;
        Statics& s = statics();
        if (record) s._rideData = record;
        s.o_wasChanged = true;
        s.o_wasCached = false;
        self->_isSaving = false;
        // The service has spent the reservation: what the session holds is paid for now.
        for (const PropRecord& p : self->props)
          if (p) p->ps = 1;
        for (TrackTemplateInstance* inst : BuiltInstances(*self)) inst->cashReserved = 0;
        self->TrackBuildRide(isNew);
        if (succeeded) succeeded();
      },
      [self, failed](const TRXO_ERROR& error) {
        if (!self) return;
        statics().o_wasChanged = false;
        statics().o_wasCached = false;
        self->_isSaving = false;
        if (failed) failed(error);
      });
}

int BuilderManager::CalcRideValue() const {
  int value = 0;
  for (const TrackTemplateInstance* inst : BuiltInstances(*this)) value += inst->GetPrice();
  if (const IScenery* scenery = FindScenery(GetScenery())) value += scenery->GetAddedValue();
  for (const PropRecord& p : props)
    if (p) value += p->price;
  return value;
}

int BuilderManager::CalcMinContentVersion() const {
  int version = 0;
  for (const TrackTemplateInstance* inst : BuiltInstances(*this))
    if (const TrackTemplate* tmpl = inst->GetTemplate()) version = std::max(version, tmpl->contentVersion);
  return version;
}

void BuilderManager::TrackBuildRide(bool isNew) {
  using Zentor::Analytics;
  using Zentor::DoneThatAPI;
  Analytics::TrackEvent("trx_buildRide");
  if (isNew) {
    Analytics::TrackEvent("trx_publishNewRide");
    DoneThatAPI::DoneThat(DoneThatAPI::DONE_TRXCREATE, true);
  }
  const int count = DoneThatAPI::GetDoneCount(DoneThatAPI::DONE_TRXCREATE);
  Analytics::TrackEvent("trx_saveRide", {{"count", count}, {"new", isNew}});
  Analytics::TrackUserProperty("trx_savedRides", std::to_string(count));
}

// ==== The ride's name and props ====

void BuilderManager::SetRideName(const std::string& name) {
  rideName = name.empty() ? kDefaultRideName : name;
  // The testers' name is a setting (remote configuration may change it; empty turns it off).
  const std::string tester =
      ZT::Settings::API::ztSettings::GetVariable(kTesterRideNameSetting).value_or(kTesterRideName);
  if (!tester.empty() && engine::AsciiText::EqualsIgnoreCase(rideName, tester)) {
    Zentor::Analytics::TrackUserProperty("SpecialGroup", "tester");
    Zentor::Analytics::TrackUserProperty("specialgroup", "tester");
  }
  _isDirty = true;
}

void BuilderManager::AddProp(const PropRecord& prop) {
  if (!prop) return;
  auto copy = std::make_shared<Online::TRXO_CONTENT_PROP>(*prop);
  if (copy->ps == 0 && copy->price > 0) TRXO::ReserveCash(copy->price);
  props.push_back(std::move(copy));
  _isDirty = true;
}

void BuilderManager::RemoveProp(int index) {
  if (index < 0 || index >= static_cast<int>(props.size())) return;
  const PropRecord& p = props[index];
  if (p && p->ps == 0 && p->price > 0) TRXO::ReserveCash(-p->price);
  props.erase(props.begin() + index);
  _isDirty = true;
}

// ==== For scripts ====

void BuilderManager::SaveDraftAndLog(bool clearReservations) {
  SaveDraft(
      clearReservations,
      [] {
        const Statics& s = statics();
        engine::Log::Info("Draft saved: " + s._rideData->rideDataId +
                          (s.o_wasCached ? " (on this device)" : " (online)"));
      },
      [](const TRXO_ERROR& error) { LogFailure("Draft not saved", error); });
}

void BuilderManager::PublishAndLog(bool allowToList) {
  BuildRide(
      allowToList, [] { engine::Log::Info("Ride published: " + statics()._rideData->rideDataId); },
      [](const TRXO_ERROR& error) { LogFailure("Ride not published", error); });
}

bool BuilderManager::AddPropById(const std::string& propId) {
  const Online::TRXO_CONTENT_DATABASE& db = statics().contentDB ? *statics().contentDB : TRXO::contentDB();
  for (const auto& pack : db.propPacks) {
    if (!pack) continue;
    for (const auto& prop : pack->props)
      if (prop && prop->propId == propId) {
        AddProp(prop);
        return true;
      }
  }
  return false;
}

std::string BuilderManager::GetRideDataId() const {
  const RideRecord& ride = statics()._rideData;
  return ride ? ride->rideDataId : "";
}

int BuilderManager::GetCashReservation() const { return TRXO::cashReservation(); }

std::string BuilderManager::GetPropsText() const {
  std::string out = "[";
  for (const PropRecord& p : props) {
    if (!p) continue;
    if (out.size() > 1) out += ",";
    out += p->ExportJson();
  }
  return out + "]";
}

std::string BuilderManager::GetOutputFlags() const {
  const Statics& s = statics();
  return std::string("changed ") + (s.o_wasChanged ? "true" : "false") + " cached " +
         (s.o_wasCached ? "true" : "false");
}

template <class TypeBuilder>
void BuilderManager::DescribeSaving(TypeBuilder& type) {
  type.Method("SetRideName", &BuilderManager::SetRideName)
      .Method("GetRideName", &BuilderManager::GetRideName)
      .Method("RemoveProp", &BuilderManager::RemoveProp)
      .Method("CalcRideValue", &BuilderManager::CalcRideValue)
      .Method("CalcMinContentVersion", &BuilderManager::CalcMinContentVersion)
      .Method("SaveDraftAndLog", &BuilderManager::SaveDraftAndLog)
      .Method("PublishAndLog", &BuilderManager::PublishAndLog)
      .Method("AddPropById", &BuilderManager::AddPropById)
      .Method("GetRideDataId", &BuilderManager::GetRideDataId)
      .Method("GetCashReservation", &BuilderManager::GetCashReservation)
      .Method("GetPropsText", &BuilderManager::GetPropsText)
      .Method("GetOutputFlags", &BuilderManager::GetOutputFlags);
}

template void BuilderManager::DescribeSaving(engine::TypeBuilder<BuilderManager>& type);

}  // namespace TRX
