#pragma once
// Reads a bundle file defensively: bytes in, checked contents or one error out. This is the one
// entry point for bundle bytes from outside (downloads, the cache, local files, fuzzing).
//
// Refused, with an error "bundle '<label>': entry '<name>': <why>" (or without the entry when
// the fault is the file's): files over the size limits, archives libzip cannot read or finds
// inconsistent, encrypted or oddly compressed entries, entry names outside the rules, entries
// the manifest does not list (or listed and missing), sizes or SHA-256 digests that differ
// from the manifest, JSON that does not parse or nests too deep, and scene, prefab or
// configuration documents naming a component or asset type the type registry does not know.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/bundles/BundleContents.h"

namespace engine {

struct BundleReadResult {
  std::shared_ptr<const BundleContents> bundle;  // null on failure
  std::string error;
  explicit operator bool() const { return bundle != nullptr; }
};

class BundleReader {
 public:
  BundleReader() = delete;
  // `label` names the bundle in errors (its URL or file name).
  static BundleReadResult Read(std::span<const std::uint8_t> bytes, const std::string& label);
  static BundleReadResult Read(std::string_view bytes, const std::string& label);
};

}  // namespace engine
