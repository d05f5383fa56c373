#pragma once
// The base of every rides-service record (the TRXO_ types). It has no fields and no virtual
// operations: each record lists its members once, in a static Describe, and DataRecord<Self>
// gives it ExportJson / ImportJson over that list (see RecordJson.h for the JSON form).

namespace TRX::Online {

// How records are written and read. Every call gets a fresh object with the defaults.
struct RecordJsonSettings {
  // A member name that does not match exactly may match ignoring ASCII letter case.
  bool caseInsensitiveNames = true;
};

class DATA_CONTAINER {
 public:
  static RecordJsonSettings GetJsonSettings() { return RecordJsonSettings{}; }
};

}  // namespace TRX::Online
