/*
 * Maps a URL and version to one file in the cache folder and reads, writes or removes that file.
 * Every operation derives the path through PathFor, so they agree on the name. Nothing is held in
 * memory but the folder path; the disk is the only state.
 */
#include "engine/bundles/BundleCache.h"

#include <system_error>

#include "engine/bundles/BundleFormat.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/util/Sha256.h"
#include "engine/util/WholeFile.h"

namespace engine {

BundleCache BundleCache::Current() { return BundleCache(Engine::Current().dataDir() / kFolder); }

// A name is the first 40 hex digits of the digest, a dash, the version and the extension, so two
// versions of one URL sit side by side.
std::filesystem::path BundleCache::PathFor(const std::string& url, std::uint32_t version) const {
  // The URL's digest keeps any text of it out of the file name.
  return dir_ / (Sha256::Hex(url).substr(0, 40) + "-" + std::to_string(version) + BundleFormat::kExtension);
}

bool BundleCache::Has(const std::string& url, std::uint32_t version) const {
  // Version 0 means uncached, so it is reported absent without looking at the disk.
  if (version == 0) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(PathFor(url, version), ec);
}

std::optional<std::string> BundleCache::Read(const std::string& url, std::uint32_t version) const {
  if (version == 0) return std::nullopt;
  return WholeFile::Read(PathFor(url, version), BundleLimits::kMaxBundleBytes);
}

bool BundleCache::Store(const std::string& url, std::uint32_t version, const std::string& bytes) const {
  if (version == 0) return false;
  std::string error;
  if (WholeFile::Write(PathFor(url, version), bytes, &error)) return true;
  Log::Warning("bundle cache: " + error);
  return false;
}

void BundleCache::Drop(const std::string& url, std::uint32_t version) const {
  std::error_code ec;
  std::filesystem::remove(PathFor(url, version), ec);
}

void BundleCache::Clear() const {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir_, ec)) return;
  // Temporary files left by an interrupted write are removed too; files with other extensions
  // stay.
  for (const auto& entry : std::filesystem::directory_iterator(dir_, ec))
    if (entry.path().extension() == BundleFormat::kExtension || entry.path().extension() == WholeFile::kPartSuffix)
      std::filesystem::remove(entry.path(), ec);
}

}  // namespace engine
