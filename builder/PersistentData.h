#pragma once
// The saved ride: its built template instances in chain order, the scenery id, the ride's
// name and the props the user placed. One JSON text, one line:
//   {"instances":[{"templateId":"straight","ps":1,"instanceConfig":{"speed":1.0}}],
//    "scenery":"_stock","rideName":"My Roller Coaster","props":[{"propId":...}]}
// Keys in that order, every one written; property values in the float text of
// engine::FloatText; strings JSON-escaped, a none string as null.
//
// The text comes from other users and from settings, so reading (ReadPersistentData) never
// trusts it: members of the wrong type count as absent, a null list as empty, and sizes are
// bounded (nesting by the records' reader, 64 levels); what cannot be read at all is an error,
// never a half-filled ride.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "builder/InstanceData.h"
#include "online/rides/records/TRXO_CONTENT_PROP.h"

namespace TRX {

class TrackTemplateInstance;

struct PersistentData {
  // Bounds on what a saved ride may hold.
  static constexpr size_t kMaxTextBytes = 4u << 20;
  static constexpr size_t kMaxInstances = 1000;
  static constexpr size_t kMaxProps = 1000;
  static constexpr size_t kMaxConfigEntries = 32;
  static constexpr size_t kMaxStringBytes = 1024;

  std::vector<InstanceData> instances;
  std::string scenery;
  std::string rideName;
  std::vector<std::shared_ptr<Online::TRXO_CONTENT_PROP>> props;

  std::string JsonExport() const;
  // Fills this record from the text; false (and the reason) when the text cannot be read, in
  // which case the record is left as it was.
  bool JsonImport(std::string_view json, std::string* error = nullptr);
  // Appends the instance: its template id, ps 1 when exported as paid or nothing is reserved
  // on it, and one config entry per template property (-1 when never set).
  void AddTrackInstance(const TrackTemplateInstance& instance, bool exportPaid);
};

// The saved-ride reader: text in, a ride or the reason it cannot be read out. Never throws.
struct SavedRideReadResult {
  std::optional<PersistentData> data;
  std::string error;
};
SavedRideReadResult ReadPersistentData(std::string_view json);

}  // namespace TRX
