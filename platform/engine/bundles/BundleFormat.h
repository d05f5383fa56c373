#pragma once
// Our bundle format. A bundle is one zip file (read and written with libzip) holding data only:
//
//   manifest.json            {"format": "kivra-bundle", "formatVersion": 1, "id": "scenery_x",
//                             "entries": [{"name": "scenes/x.json", "size": 812, "sha256": "..."}]}
//   scenes/<name>.json       scene documents, loaded by name through the scene manager
//   prefabs/<path>.json      prefab documents ({"root": <object>})
//   resources/<path>.<ext>   resources by name without extension: text, configuration objects
//
// The manifest lists every other entry exactly once, with its size and SHA-256. Entry names are
// relative paths of plain parts ([A-Za-z0-9._-], never "." or ".."); resources take only data
// extensions. Nothing in a bundle is ever run: no code, libraries or scripts.

#include <cstddef>
#include <string>

namespace engine {

enum class BundleEntryKind { Scene, Prefab, Resource };

struct BundleLimits {
  static constexpr std::size_t kMaxBundleBytes = 64u * 1024u * 1024u;  // the file, downloaded or read
  static constexpr std::size_t kMaxEntries = 1024;
  static constexpr std::size_t kMaxEntryBytes = 16u * 1024u * 1024u;   // one entry, uncompressed
  static constexpr std::size_t kMaxTotalBytes = 128u * 1024u * 1024u;  // all entries, uncompressed
  static constexpr std::size_t kMaxManifestBytes = 1024u * 1024u;
  static constexpr std::size_t kMaxNameLength = 200;
  static constexpr int kMaxJsonDepth = 64;
};

struct BundleFormat {
  static constexpr const char* kManifest = "manifest.json";
  static constexpr const char* kFormatName = "kivra-bundle";
  static constexpr int kFormatVersion = 1;
  static constexpr const char* kExtension = ".bundle";
};

}  // namespace engine
