/*
 * Finds asset files by relative path, in the overlay folders first and then among the embedded
 * files. The embedded table is shared by the whole process, while the overlays belong to one
 * AssetStore.
 */
#include "engine/resources/AssetStore.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

namespace engine {

namespace {

struct Embedded {
  std::map<std::string, const EmbeddedFile*> files;
};

// Built on first use, so files can be registered while other globals are still being initialised.
Embedded& Table() {
  static Embedded table;
  return table;
}

// Refuses paths that could leave the folder they are looked up in.
bool SafeRelative(const std::string& path) {
  if (path.empty() || path.front() == '/') return false;
  std::filesystem::path p(path);
  // Compares whole path parts: "a/../b" is refused, "a..b" is not.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

}  // namespace

bool AssetStore::RegisterEmbedded(const EmbeddedFile* files, size_t count) {
  // Stores pointers into the caller's array, which must outlive the table; for a repeated path the
  // later entry wins.
  for (size_t i = 0; i < count; ++i) Table().files[files[i].path] = &files[i];
  return true;
}

// Lookups run front to back, so the newest folder has to go first.
void AssetStore::AddOverlay(std::filesystem::path dir) { overlays_.insert(overlays_.begin(), std::move(dir)); }

void AssetStore::ClearOverlays() { overlays_.clear(); }

std::optional<std::string> AssetStore::Read(const std::string& path) const {
  if (!SafeRelative(path)) return std::nullopt;
  for (const auto& dir : overlays_) {
    auto full = dir / path;
    std::error_code ec;
    if (std::filesystem::is_regular_file(full, ec)) {
      std::ifstream in(full, std::ios::binary);
      // A file that does not open is passed over for the next folder or the embedded copy.
      if (!in) continue;
      std::ostringstream ss;
      ss << in.rdbuf();
      return ss.str();
    }
  }
  auto& files = Table().files;
  auto it = files.find(path);
  if (it == files.end()) return std::nullopt;
  // The explicit size keeps zero bytes inside the data.
  return std::string(reinterpret_cast<const char*>(it->second->data), it->second->size);
}

bool AssetStore::Exists(const std::string& path) const {
  if (!SafeRelative(path)) return false;
  for (const auto& dir : overlays_) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(dir / path, ec)) return true;
  }
  return Table().files.count(path) != 0;
}

std::vector<std::string> AssetStore::List(const std::string& prefix) const {
  // The set sorts the paths and merges a file found in several places into one entry.
  std::set<std::string> out;
  for (const auto& [path, file] : Table().files)
    if (path.starts_with(prefix)) out.insert(path);
  for (const auto& dir : overlays_) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) continue;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file()) continue;
      // Forward slashes on each platform, so overlay paths compare equal to embedded ones.
      auto rel = std::filesystem::relative(it->path(), dir).generic_string();
      if (rel.starts_with(prefix)) out.insert(rel);
    }
  }
  return {out.begin(), out.end()};
}

}  // namespace engine
