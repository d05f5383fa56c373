/*
 * Builds a bundle zip in memory and returns its bytes. Write makes the manifest from the added
 * entries and passes both to WriteRaw, which puts the manifest first and then the entries in map
 * order. WriteRaw closes the archive into a memory source and reads the bytes back from it. Fixed
 * order and times keep the output repeatable.
 */
#include "engine/bundles/BundleWriter.h"

#include <zip.h>

#include <ctime>
#include <vector>

#include "engine/bundles/BundleFormat.h"
#include "engine/util/Sha256.h"

namespace engine {

namespace {

constexpr std::time_t kFixedTime = 1577836800;  // 2020-01-01 00:00:00 UTC

bool AddEntry(zip_t* zip, const std::string& name, const std::string& data, std::string& error) {
  // The data is borrowed, not copied: libzip reads it when the archive is closed, so the strings
  // must live until then.
  zip_source_t* src = zip_source_buffer(zip, data.data(), data.size(), 0);
  if (!src) {
    error = zip_strerror(zip);
    return false;
  }
  const zip_int64_t index = zip_file_add(zip, name.c_str(), src, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    // A successful add hands the source to the archive; after a failure it is still ours.
    zip_source_free(src);
    error = "entry '" + name + "': " + zip_strerror(zip);
    return false;
  }
  zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
  zip_file_set_mtime(zip, static_cast<zip_uint64_t>(index), kFixedTime, 0);
  return true;
}

}  // namespace

Json BundleWriter::Manifest() const {
  Json entries = Json::array();
  for (const auto& [name, data] : entries_)
    entries.push_back(Json{{"name", name}, {"size", data.size()}, {"sha256", Sha256::Hex(data)}});
  return Json{{"format", BundleFormat::kFormatName},
              {"formatVersion", BundleFormat::kFormatVersion},
              {"id", id_},
              {"entries", std::move(entries)}};
}

std::optional<std::string> BundleWriter::Write(std::string& error) const {
  std::string manifest;
  try {
    manifest = Manifest().dump(2) + "\n";
  } catch (const nlohmann::json::exception& e) {
    // A name or id that is no UTF-8 text has no manifest.
    error = std::string("the manifest cannot be written: ") + e.what();
    return std::nullopt;
  }
  return WriteRaw(manifest, entries_, error);
}

std::optional<std::string> BundleWriter::WriteRaw(const std::string& manifestText,
                                                  const std::map<std::string, std::string>& entries,
                                                  std::string& error) {
  zip_error_t err;
  zip_error_init(&err);
  // A null buffer of size 0 starts an empty memory source that receives the written archive.
  zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &err);
  if (!out) {
    error = zip_error_strerror(&err);
    zip_error_fini(&err);
    return std::nullopt;
  }
  zip_t* zip = zip_open_from_source(out, ZIP_TRUNCATE, &err);
  if (!zip) {
    error = zip_error_strerror(&err);
    zip_error_fini(&err);
    zip_source_free(out);
    return std::nullopt;
  }
  zip_error_fini(&err);
  // Now there are two references: the archive drops one when closed or discarded, and each path
  // below must free the other.
  zip_source_keep(out);  // the bytes are read back after closing
  bool ok = AddEntry(zip, BundleFormat::kManifest, manifestText, error);
  for (auto it = entries.begin(); ok && it != entries.end(); ++it) ok = AddEntry(zip, it->first, it->second, error);
  if (!ok) {
    zip_discard(zip);
    zip_source_free(out);
    return std::nullopt;
  }
  if (zip_close(zip) != 0) {
    error = zip_strerror(zip);
    // A failed zip_close leaves the archive open, so it must be discarded as well.
    zip_discard(zip);
    zip_source_free(out);
    return std::nullopt;
  }
  std::string bytes;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_source_stat(out, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && zip_source_open(out) == 0) {
    bytes.resize(static_cast<std::size_t>(st.size));
    const zip_int64_t n = zip_source_read(out, bytes.data(), bytes.size());
    zip_source_close(out);
    // A short or failed read clears the bytes. A written archive is never empty, since it holds at
    // least the manifest, so empty can stand for failure below.
    if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) bytes.clear();
  }
  zip_source_free(out);
  if (bytes.empty()) {
    error = "the written bundle could not be read back";
    return std::nullopt;
  }
  return bytes;
}

}  // namespace engine
