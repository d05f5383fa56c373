/*
 * Turns a saved ride into one line of JSON text and reads such text back. The Append helpers build
 * the output by hand into a single string, while the Read helpers work on a parsed tree and leave
 * a field's default in place when a member does not fit. JsonImport goes through
 * ReadPersistentData, which fills a fresh record and hands it over once the whole text has been
 * walked. AddTrackInstance is the way in from the live builder: it turns one laid instance into
 * the plain data that JsonExport later writes.
 */
#include "builder/PersistentData.h"

#include <cmath>
#include <limits>

#include "builder/TrackTemplate.h"
#include "builder/TrackTemplateInstance.h"
#include "builder/TrackTemplateProperty.h"
#include "engine/util/FloatText.h"
#include "online/rides/records/RecordJson.h"

namespace TRX {

using Online::TRXO_CONTENT_PROP;

namespace {

// ---- Writing ----

// Length of the valid UTF-8 sequence starting at s[i], or 0.
size_t Utf8Sequence(std::string_view s, size_t i) {
  // The lead byte gives the length n and the smallest code point that needs that many bytes; min
  // is later used to turn down longer spellings of a smaller code point.
  const auto c = static_cast<unsigned char>(s[i]);
  size_t n = 0;
  uint32_t min = 0;
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) {
    n = 2;
    min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    n = 3;
    min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    n = 4;
    min = 0x10000;
  } else {
    // A continuation byte (10xxxxxx) in lead position, or a lead byte of 0xF8 and above, starts no
    // sequence.
    return 0;
  }
  // A sequence cut off by the end of the text is invalid; this check also keeps the loop below
  // inside s.
  if (i + n > s.size()) return 0;
  // Keeps the payload bits of the lead byte, then adds six bits per continuation byte. For E2 82
  // AC, n is 3: 0xE2 & 0x0F = 0x2, then 0x82, then 0x20AC.
  uint32_t cp = c & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) {
    const auto cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (cc & 0x3F);
  }
  // Turns down overlong forms (C0 80 gives 0, below 0x80), values past the Unicode range, and
  // surrogate halves, which UTF-8 may not hold.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

// A JSON string: quotes, backslashes and control characters escaped; bytes that are not UTF-8
// become U+FFFD, so the text always reads back.
void AppendString(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  // There is no step in the header because each branch moves i itself: by one for an escape or a
  // bad byte, by n for a whole sequence.
  for (size_t i = 0; i < s.size();) {
    const char c = s[i];
    switch (c) {
      case '"':
        out.append("\\\"");
        ++i;
        continue;
      case '\\':
        out.append("\\\\");
        ++i;
        continue;
      case '\b':
        out.append("\\b");
        ++i;
        continue;
      case '\f':
        out.append("\\f");
        ++i;
        continue;
      case '\n':
        out.append("\\n");
        ++i;
        continue;
      case '\r':
        out.append("\\r");
        ++i;
        continue;
      case '\t':
        out.append("\\t");
        ++i;
        continue;
      default: break;
    }
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20) {
      out.append("\\u00");
      out.push_back(kHex[u >> 4]);
      out.push_back(kHex[u & 0xF]);
      ++i;
      continue;
    }
    const size_t n = Utf8Sequence(s, i);
    // Only the one bad byte is replaced and skipped, so reading resumes at the very next byte and
    // a valid character after it is kept.
    if (n == 0) {
      out.append("\xEF\xBF\xBD");
      ++i;
    } else {
      out.append(s.substr(i, n));
      i += n;
    }
  }
  out.push_back('"');
}

// None is written as a bare null, which differs from an empty string; ReadInstance takes only a
// string for templateId, so null reads back as none.
void AppendOptionalString(std::string& out, const std::optional<std::string>& s) {
  if (s)
    AppendString(out, *s);
  else
    out.append("null");
}

void AppendInt(std::string& out, int64_t v) { out.append(std::to_string(v)); }

// Takes a reference, so the caller must have skipped null pointers first, as JsonExport does.
void AppendProp(std::string& out, const TRXO_CONTENT_PROP& p) {
  out.append("{\"propId\":");
  AppendString(out, p.propId);
  out.append(",\"title\":");
  AppendString(out, p.title);
  out.append(",\"icon\":");
  AppendString(out, p.icon);
  out.append(",\"price\":");
  AppendInt(out, p.price);
  out.append(",\"ps\":");
  AppendInt(out, p.ps);
  out.append(",\"packId\":");
  AppendString(out, p.packId);
  out.push_back('}');
}

// ---- Reading: wrong types count as absent ----

using Json = engine::Json;

// The result points into the parsed tree and is good only while that tree lives unchanged. A
// member holding JSON null is found too, so callers still have to check the type.
const Json* Member(const Json& object, const char* name) {
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

// A string over the byte limit is dropped whole rather than cut, which could split a UTF-8
// sequence; `out` then keeps what it held. 1024 bytes pass, 1025 do not.
void ReadString(const Json& object, const char* name, std::string& out) {
  const Json* v = Member(object, name);
  if (v && v->is_string() && v->get_ref<const std::string&>().size() <= PersistentData::kMaxStringBytes)
    out = v->get<std::string>();
}

// An integral number (1 or 1.0) within int32; anything else leaves `out`.
void ReadInt(const Json& object, const char* name, int32_t& out) {
  const Json* v = Member(object, name);
  if (!v) return;
  if (v->is_number_integer()) {
    // An unsigned value is capped before the cast so that it cannot wrap: 18446744073709551615
    // would otherwise turn into -1 and pass the range check below.
    const int64_t i = v->is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(v->get<uint64_t>(), INT64_MAX))
                                              : v->get<int64_t>();
    if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max())
      out = static_cast<int32_t>(i);
  } else if (v->is_number_float()) {
    const double d = v->get<double>();
    // The range is checked before the cast, since converting a double outside int32 is undefined.
    // 3.0 gives 3, while 3.5 leaves `out` alone.
    if (std::isfinite(d) && d == std::trunc(d) && d >= std::numeric_limits<int32_t>::min() &&
        d <= std::numeric_limits<int32_t>::max())
      out = static_cast<int32_t>(d);
  }
}

// Expects an object. Without a usable ps the instance keeps the struct's default of 1, and without
// a usable templateId it has none.
InstanceData ReadInstance(const Json& j) {
  InstanceData d;
  if (const Json* id = Member(j, "templateId");
      id && id->is_string() && id->get_ref<const std::string&>().size() <= PersistentData::kMaxStringBytes)
    d.templateId = id->get<std::string>();
  int32_t ps = d.ps;
  ReadInt(j, "ps", ps);
  d.ps = ps;
  if (const Json* config = Member(j, "instanceConfig"); config && config->is_object()) {
    for (auto it = config->begin(); it != config->end(); ++it) {
      // The limit counts entries kept, not entries seen: members that are not finite numbers are
      // passed over without using up a place.
      if (d.instanceConfig.size() >= PersistentData::kMaxConfigEntries) break;
      if (!it.value().is_number()) continue;
      const double v = it.value().get<double>();
      if (!std::isfinite(v)) continue;
      d.instanceConfig.emplace_back(it.key(), static_cast<float>(v));
    }
  }
  return d;
}

std::shared_ptr<TRXO_CONTENT_PROP> ReadProp(const Json& j) {
  auto p = std::make_shared<TRXO_CONTENT_PROP>();
  ReadString(j, "propId", p->propId);
  ReadString(j, "title", p->title);
  ReadString(j, "icon", p->icon);
  ReadInt(j, "price", p->price);
  ReadInt(j, "ps", p->ps);
  ReadString(j, "packId", p->packId);
  return p;
}

}  // namespace

std::string PersistentData::JsonExport() const {
  std::string out;
  // A rough size guess to spare reallocations; the string still grows if it falls short.
  out.reserve(64 + instances.size() * 160 + props.size() * 96);
  out.append("{\"instances\":[");
  for (size_t i = 0; i < instances.size(); ++i) {
    const InstanceData& d = instances[i];
    if (i) out.push_back(',');
    out.append("{\"templateId\":");
    AppendOptionalString(out, d.templateId);
    out.append(",\"ps\":");
    AppendInt(out, d.ps);
    out.append(",\"instanceConfig\":{");
    for (size_t k = 0; k < d.instanceConfig.size(); ++k) {
      if (k) out.push_back(',');
      AppendString(out, d.instanceConfig[k].first);
      out.push_back(':');
      // A value that is not a number was never a slider position: write it as never set.
      engine::AppendFloatText(out, d.instanceConfig[k].second, "-1.0");
    }
    out.append("}}");
  }
  out.append("],\"scenery\":");
  AppendString(out, scenery);
  out.append(",\"rideName\":");
  AppendString(out, rideName);
  out.append(",\"props\":[");
  bool first = true;
  for (const auto& p : props) {
    // Null props are left out, so the index cannot tell whether a comma is due; `first` tracks
    // whether anything has been written.
    if (!p) continue;
    if (!first) out.push_back(',');
    first = false;
    AppendProp(out, *p);
  }
  out.append("]}");
  return out;
}

SavedRideReadResult ReadPersistentData(std::string_view text) {
  SavedRideReadResult result;
  // Checked before the text is copied and parsed, so an oversized text costs neither.
  if (text.size() > PersistentData::kMaxTextBytes) {
    result.error = "saved ride too large (" + std::to_string(text.size()) + " bytes)";
    return result;
  }
  Json root;
  try {
    root = Online::RecordJson::Parse(std::string(text));
  } catch (const std::exception& e) {
    result.error = std::string("saved ride is not readable JSON: ") + e.what();
    return result;
  }
  if (!root.is_object()) {
    result.error = "saved ride is not a JSON object";
    return result;
  }
  // Filled locally and moved into the result at the end; the error returns above leave result.data
  // empty, which is how callers tell failure.
  PersistentData pd;
  if (const Json* list = Member(root, "instances"); list && list->is_array()) {
    for (const Json& item : *list) {
      // Reading stops once 1000 instances are kept and the ride is still accepted with those.
      // Items that are not objects are skipped and do not count.
      if (pd.instances.size() >= PersistentData::kMaxInstances) break;
      if (item.is_object()) pd.instances.push_back(ReadInstance(item));
    }
  }
  ReadString(root, "scenery", pd.scenery);
  ReadString(root, "rideName", pd.rideName);
  if (const Json* list = Member(root, "props"); list && list->is_array()) {
    for (const Json& item : *list) {
      if (pd.props.size() >= PersistentData::kMaxProps) break;
      if (item.is_object()) pd.props.push_back(ReadProp(item));
    }
  }
  result.data = std::move(pd);
  return result;
}

// On success the whole record is replaced, so a member absent from the text comes out empty
// instead of keeping its earlier value. Pass null for `error` when the reason is not wanted.
bool PersistentData::JsonImport(std::string_view json, std::string* error) {
  SavedRideReadResult r = ReadPersistentData(json);
  if (!r.data) {
    if (error) *error = r.error;
    return false;
  }
  *this = std::move(*r.data);
  return true;
}

// Instances are saved in the order of these calls, so call it along the chain. An instance without
// a template is still appended, with no template id and no config.
void PersistentData::AddTrackInstance(const TrackTemplateInstance& instance, bool exportPaid) {
  InstanceData d;
  const TrackTemplate* tmpl = instance.GetTemplate();
  if (tmpl) d.templateId = tmpl->id;
  // With 150 reserved, ps is 0, or 1 when exportPaid is set; with nothing reserved it is 1 either
  // way.
  d.ps = exportPaid || instance.cashReserved <= 0 ? 1 : 0;
  if (tmpl)
    for (const auto& property : instance.GetProperties())
      d.instanceConfig.emplace_back(property->id, instance.GetPropertyValue(property->id));
  instances.push_back(std::move(d));
}

}  // namespace TRX
