/*
 * Turns raw zip bytes into checked bundle contents, or into one error text at the first fault.
 * ReadChecked runs in stages: it opens the archive, checks and reads every entry within the
 * limits, parses the manifest, matches entries against it by size and digest, and last checks the
 * JSON documents. The helpers for manifest and documents report faults by throwing Failure, which
 * ReadChecked turns into an error with the entry's name. The public Read catches standard
 * exceptions, so those too come back as an error result.
 */
#include "engine/bundles/BundleReader.h"

#include <zip.h>

#include <map>
#include <set>

#include "engine/bundles/BundleNames.h"
#include "engine/core/TypeRegistry.h"
#include "engine/util/JsonReader.h"
#include "engine/util/Sha256.h"

namespace engine {

namespace {

// Not derived from std::exception, so the catch in Read does not see it: calls that may throw it
// need their own handler, as in ReadChecked.
struct Failure {
  std::string text;
};

// Owns the libzip handle for one read-only pass. get() is null when opening failed, and error()
// then has libzip's reason.
class Archive {
 public:
  Archive(const std::uint8_t* data, std::size_t size) {
    zip_error_t err;
    zip_error_init(&err);
    // The 0 tells libzip not to free the buffer. It is borrowed, so the data must outlive the
    // Archive.
    zip_source_t* src = zip_source_buffer_create(data, size, 0, &err);
    if (src) {
      zip_ = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
      // A successful open hands the source to the archive; after a failed one it is still ours to
      // free.
      if (!zip_) zip_source_free(src);
    }
    if (!zip_) error_ = zip_error_strerror(&err);
    zip_error_fini(&err);
  }
  ~Archive() {
    // Discarding closes the archive without writing anything back.
    if (zip_) zip_discard(zip_);
  }
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;

  zip_t* get() const { return zip_; }
  const std::string& error() const { return error_; }

 private:
  zip_t* zip_ = nullptr;
  std::string error_;
};

// The whole entry, refusing one that turns out longer or shorter than its stated size.
bool ReadEntry(zip_t* zip, zip_uint64_t index, std::size_t size, std::string& out, std::string& why) {
  zip_file_t* file = zip_fopen_index(zip, index, 0);
  if (!file) {
    why = std::string("cannot be opened: ") + zip_strerror(zip);
    return false;
  }
  // Allocates the full stated size up front, so the caller must have checked that size against the
  // limits first.
  out.assign(size, '\0');
  std::size_t got = 0;
  bool ok = true;
  // One zip_fread may return fewer bytes than asked for, so reading goes on until the buffer is
  // full, the data ends or an error comes.
  while (got < size) {
    const zip_int64_t n = zip_fread(file, out.data() + got, size - got);
    if (n < 0) {
      why = std::string("cannot be read: ") + zip_file_strerror(file);
      ok = false;
      break;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (ok && got != size) {
    why = "is shorter than its stated size";
    ok = false;
  }
  if (ok) {
    // Asks for one byte past the stated size. Only a result of 0 proves that the data ends there;
    // 1 means it is longer, and a negative value is a read error.
    char extra;
    const zip_int64_t n = zip_fread(file, &extra, 1);
    if (n != 0) {
      why = n < 0 ? std::string("cannot be read: ") + zip_file_strerror(file) : "is longer than its stated size";
      ok = false;
    }
  }
  zip_fclose(file);
  return ok;
}

// Every component type named by an object, its children's, all known to the registry.
void CheckObject(const Json& object, int depth) {
  if (depth > BundleLimits::kMaxJsonDepth) throw Failure{"objects nested too deep"};
  if (!object.is_object()) throw Failure{"an object that is not a JSON object"};
  if (auto it = object.find("components"); it != object.end()) {
    if (!it->is_array()) throw Failure{"\"components\" is not a list"};
    for (const Json& c : *it) {
      // The contains test has to come before the lookup, since operator[] on a const JSON object
      // needs the key to exist.
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        throw Failure{"a component without a \"type\""};
      const std::string type = c["type"].get<std::string>();
      const TypeInfo* info = TypeRegistry::Instance().Find(type);
      // A registered type that is not a component is refused just like an unregistered one.
      if (!info || !info->isComponent) throw Failure{"unknown component type '" + type + "'"};
    }
  }
  if (auto it = object.find("children"); it != object.end()) {
    if (!it->is_array()) throw Failure{"\"children\" is not a list"};
    for (const Json& child : *it) CheckObject(child, depth + 1);
  }
}

// Expects an entry whose data is JSON. Scenes and prefabs must have their fixed shape, while
// resources are checked only as far as they name types.
void CheckDocument(const BundleEntry& entry) {
  std::string why;
  auto doc = JsonReader::Parse(entry.data, &why, BundleLimits::kMaxJsonDepth);
  if (!doc) throw Failure{"not readable JSON: " + why};
  switch (entry.kind) {
    case BundleEntryKind::Scene:
      if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array())
        throw Failure{"a scene must be {\"objects\": [...]}"};
      for (const Json& o : (*doc)["objects"]) CheckObject(o, 1);
      return;
    case BundleEntryKind::Prefab:
      if (!doc->is_object() || !doc->contains("root")) throw Failure{"a prefab must be {\"root\": <object>}"};
      CheckObject((*doc)["root"], 1);
      return;
    case BundleEntryKind::Resource:
      // Plain data such as a list or a number names no types and passes.
      if (!doc->is_object()) return;
      // "root" takes precedence: a document with both "root" and "type" is checked as an object
      // tree and its "type" is not looked at. An object with neither passes as plain data.
      if (doc->contains("root")) {
        CheckObject((*doc)["root"], 1);
      } else if (auto it = doc->find("type"); it != doc->end() && it->is_string()) {
        const std::string type = it->get<std::string>();
        const TypeInfo* info = TypeRegistry::Instance().Find(type);
        // An asset type must be creatable and must not be a component.
        if (!info || info->isComponent || !info->create) throw Failure{"unknown asset type '" + type + "'"};
      }
      return;
  }
}

struct ManifestEntry {
  std::uint64_t size = 0;
  std::string sha256;
};

struct Manifest {
  std::string id;
  std::map<std::string, ManifestEntry> entries;
};

// Checks the manifest on its own; whether it agrees with the archive is settled later in
// ReadChecked.
Manifest ReadManifest(const std::string& text) {
  std::string why;
  auto doc = JsonReader::Parse(text, &why, 8);
  if (!doc) throw Failure{"not readable JSON: " + why};
  if (!doc->is_object()) throw Failure{"not a JSON object"};
  auto format = doc->find("format");
  if (format == doc->end() || *format != BundleFormat::kFormatName) throw Failure{"not a kivra-bundle manifest"};
  auto version = doc->find("formatVersion");
  if (version == doc->end() || !version->is_number_integer() || *version != BundleFormat::kFormatVersion)
    throw Failure{"an unknown format version"};
  auto id = doc->find("id");
  if (id == doc->end() || !id->is_string() || !BundleNames::IsPlainName(id->get<std::string>()))
    throw Failure{"an id that is not a plain name"};
  auto entries = doc->find("entries");
  if (entries == doc->end() || !entries->is_array()) throw Failure{"no \"entries\" list"};
  Manifest m;
  m.id = id->get<std::string>();
  for (const Json& e : *entries) {
    // The size must be a non-negative integer: 812 passes, -1 and 812.5 do not.
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("size") ||
        !e["size"].is_number_unsigned() || !e.contains("sha256") || !e["sha256"].is_string())
      throw Failure{"an entry record without name, size and sha256"};
    const std::string name = e["name"].get<std::string>();
    ManifestEntry me{e["size"].get<std::uint64_t>(), e["sha256"].get<std::string>()};
    if (!Sha256::IsHexDigest(me.sha256)) throw Failure{"entry '" + name + "': sha256 is not a digest"};
    // emplace keeps the first record and reports false for a repeated name, so a second record
    // cannot slip by unnoticed.
    if (!m.entries.emplace(name, std::move(me)).second) throw Failure{"entry '" + name + "' is listed twice"};
  }
  return m;
}

BundleReadResult ReadChecked(const std::uint8_t* data, std::size_t size, const std::string& label) {
  const std::string prefix = "bundle '" + label + "': ";
  if (size > BundleLimits::kMaxBundleBytes) return {nullptr, prefix + "larger than the 64 MiB limit"};
  if (size == 0) return {nullptr, prefix + "empty"};
  Archive archive(data, size);
  if (!archive.get()) return {nullptr, prefix + "not a bundle file (" + archive.error() + ")"};
  zip_t* zip = archive.get();
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  // The extra 1 leaves room for the manifest: 1024 entries and manifest.json make 1025. A negative
  // count is refused here too.
  if (count < 0 || static_cast<std::uint64_t>(count) > BundleLimits::kMaxEntries + 1)
    return {nullptr, prefix + "more than 1024 entries"};

  std::string manifestText;
  bool haveManifest = false;
  std::vector<BundleEntry> entries;
  std::set<std::string> seen;
  std::uint64_t total = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    // Name and size are used below, so both must be marked valid before they are read.
    if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
        !(st.valid & ZIP_STAT_SIZE))
      return {nullptr, prefix + "an entry that cannot be read (" + zip_strerror(zip) + ")"};
    const std::string name = st.name;
    const std::string where = prefix + "entry '" + name + "': ";
    if (!seen.insert(name).second) return {nullptr, where + "appears twice"};
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
      return {nullptr, where + "is encrypted"};
    if ((st.valid & ZIP_STAT_COMP_METHOD) && st.comp_method != ZIP_CM_STORE && st.comp_method != ZIP_CM_DEFLATE)
      return {nullptr, where + "uses a compression other than store or deflate"};
    const bool isManifest = name == BundleFormat::kManifest;
    // The manifest lies outside any folder, so CheckEntryName would refuse it.
    if (!isManifest) {
      if (auto bad = BundleNames::CheckEntryName(name)) return {nullptr, where + "refused: " + *bad};
    }
    const std::uint64_t limit = isManifest ? BundleLimits::kMaxManifestBytes : BundleLimits::kMaxEntryBytes;
    // Tested before the entry is read, which bounds the allocation in ReadEntry and keeps the
    // running total far from overflow.
    if (st.size > limit) return {nullptr, where + "larger than the entry size limit"};
    total += st.size;
    // The manifest counts too: eight entries of 16 MiB reach exactly 128 MiB, so together with a
    // manifest they are refused.
    if (total > BundleLimits::kMaxTotalBytes) return {nullptr, where + "the entries together pass the size limit"};
    std::string bytes;
    std::string why;
    if (!ReadEntry(zip, static_cast<zip_uint64_t>(i), static_cast<std::size_t>(st.size), bytes, why))
      return {nullptr, where + why};
    if (isManifest) {
      manifestText = std::move(bytes);
      haveManifest = true;
    } else {
      entries.push_back(BundleEntry{name, BundleNames::KindOf(name), std::move(bytes), {}});
    }
  }
  if (!haveManifest) return {nullptr, prefix + "no manifest.json"};

  Manifest manifest;
  try {
    manifest = ReadManifest(manifestText);
  } catch (const Failure& f) {
    return {nullptr, prefix + "entry 'manifest.json': " + f.text};
  }
  // Each matched record is erased from the manifest, so whatever remains after the loop is listed
  // but absent from the archive.
  for (BundleEntry& e : entries) {
    const std::string where = prefix + "entry '" + e.name + "': ";
    auto listed = manifest.entries.find(e.name);
    if (listed == manifest.entries.end()) return {nullptr, where + "not listed in the manifest"};
    if (listed->second.size != e.data.size()) return {nullptr, where + "size differs from the manifest"};
    // The computed digest stays with the entry in the finished contents.
    e.sha256 = Sha256::Hex(e.data);
    if (e.sha256 != listed->second.sha256) return {nullptr, where + "SHA-256 differs from the manifest"};
    manifest.entries.erase(listed);
  }
  if (!manifest.entries.empty())
    return {nullptr, prefix + "entry '" + manifest.entries.begin()->first + "': listed in the manifest but missing"};
  // Documents are parsed only after every size and digest has matched. Resources without a .json
  // ending are not parsed.
  for (const BundleEntry& e : entries) {
    const bool json = e.kind != BundleEntryKind::Resource || e.name.ends_with(".json");
    if (!json) continue;
    try {
      CheckDocument(e);
    } catch (const Failure& f) {
      return {nullptr, prefix + "entry '" + e.name + "': " + f.text};
    }
  }
  return {std::make_shared<const BundleContents>(manifest.id, std::move(entries)), {}};
}

}  // namespace

// Covers exceptions thrown below, such as a failed allocation, so that the caller gets an error
// result for them.
BundleReadResult BundleReader::Read(std::span<const std::uint8_t> bytes, const std::string& label) {
  try {
    return ReadChecked(bytes.data(), bytes.size(), label);
  } catch (const std::exception& e) {
    return {nullptr, "bundle '" + label + "': cannot be read (" + e.what() + ")"};
  }
}

BundleReadResult BundleReader::Read(std::string_view bytes, const std::string& label) {
  return Read(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), label);
}

}  // namespace engine
