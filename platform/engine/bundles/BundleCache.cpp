#include "engine/bundles/BundleCache.h"

#include <fstream>
#include <system_error>

#include "engine/bundles/BundleFormat.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/util/Sha256.h"

namespace engine {

BundleCache BundleCache::Current() { return BundleCache(Engine::Current().dataDir() / kFolder); }

std::filesystem::path BundleCache::PathFor(const std::string& url, std::uint32_t version) const {
  // The URL's digest keeps any text of it out of the file name.
  return dir_ / (Sha256::Hex(url).substr(0, 40) + "-" + std::to_string(version) + BundleFormat::kExtension);
}

bool BundleCache::Has(const std::string& url, std::uint32_t version) const {
  if (version == 0) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(PathFor(url, version), ec);
}

std::optional<std::string> BundleCache::Read(const std::string& url, std::uint32_t version) const {
  if (version == 0) return std::nullopt;
  const std::filesystem::path path = PathFor(url, version);
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > BundleLimits::kMaxBundleBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return std::nullopt;
  return bytes;
}

bool BundleCache::Store(const std::string& url, std::uint32_t version, const std::string& bytes) const {
  if (version == 0) return false;
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  const std::filesystem::path path = PathFor(url, version);
  std::filesystem::path temp = path;
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      Log::Warning("bundle cache: cannot write " + temp.string());
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    Log::Warning("bundle cache: cannot keep " + path.string() + ": " + ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

void BundleCache::Drop(const std::string& url, std::uint32_t version) const {
  std::error_code ec;
  std::filesystem::remove(PathFor(url, version), ec);
}

void BundleCache::Clear() const {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir_, ec)) return;
  for (const auto& entry : std::filesystem::directory_iterator(dir_, ec))
    if (entry.path().extension() == BundleFormat::kExtension || entry.path().extension() == ".part")
      std::filesystem::remove(entry.path(), ec);
}

}  // namespace engine
