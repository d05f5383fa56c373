#pragma once
// Writes bundle files: the entries given, in name order, with a manifest of their sizes and
// SHA-256 digests, deflated, with fixed times so the same input gives the same bytes.
// The writer checks nothing; read the result back with BundleReader to check it (the packing
// tool does).

#include <map>
#include <optional>
#include <string>

#include "engine/core/Json.h"

namespace engine {

class BundleWriter {
 public:
  explicit BundleWriter(std::string id) : id_(std::move(id)) {}

  // Adds or replaces an entry.
  void Add(const std::string& name, std::string data) { entries_[name] = std::move(data); }
  const std::map<std::string, std::string>& entries() const { return entries_; }

  // The manifest the bundle gets.
  Json Manifest() const;
  // The bundle file's bytes, or nothing with the reason in `error`.
  std::optional<std::string> Write(std::string& error) const;
  // A file with exactly this manifest text and these entries (for making damaged bundles).
  static std::optional<std::string> WriteRaw(const std::string& manifestText,
                                             const std::map<std::string, std::string>& entries, std::string& error);

 private:
  std::string id_;
  std::map<std::string, std::string> entries_;
};

}  // namespace engine
