#pragma once
// The persistent bundle cache: bundle files kept in the data folder's bundles/ folder, keyed by
// URL and version, so they survive relaunches. Version 0 is never cached. Files are written
// whole (a temporary file renamed into place), so a crash leaves no half-written entry; a
// damaged file is found when it is read and checked, and dropped by the caller.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class BundleCache {
 public:
  static constexpr const char* kFolder = "bundles";

  explicit BundleCache(std::filesystem::path dir) : dir_(std::move(dir)) {}
  // The running engine's cache: <data folder>/bundles.
  static BundleCache Current();

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path PathFor(const std::string& url, std::uint32_t version) const;

  bool Has(const std::string& url, std::uint32_t version) const;
  // The cached file's bytes; nothing when absent, unreadable or larger than a bundle may be.
  std::optional<std::string> Read(const std::string& url, std::uint32_t version) const;
  // False (with a warning) when the file cannot be written.
  bool Store(const std::string& url, std::uint32_t version, const std::string& bytes) const;
  void Drop(const std::string& url, std::uint32_t version) const;
  // Removes every cached bundle.
  void Clear() const;

 private:
  std::filesystem::path dir_;
};

}  // namespace engine
