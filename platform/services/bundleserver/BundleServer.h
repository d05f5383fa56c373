#pragma once
// The asset-bundle server's stand-in. By default the app downloads bundles from the server URL
// of its build profile; the services file can point it at a local folder instead, so the app
// runs against bundles made with kivra-bundle:
//
//   {"bundleserver": {"folder": "bundles"}}
//
// A relative folder is taken from the services file's own folder. Bundles are then fetched as
// file URLs below that folder; the names appended to it are plain names, so nothing outside
// the folder is reached.

#include <filesystem>
#include <string>

#include "engine/core/Json.h"

namespace services {

class BundleServer {
 public:
  static constexpr const char* kSection = "bundleserver";

  // The running engine's stand-in, configured from its section of the services file.
  static BundleServer& Current();

  void Configure(const engine::Json& section);
  void SetFolder(std::filesystem::path folder);
  const std::filesystem::path& folder() const { return folder_; }

  // The URL that stands in for the build profile's server URL: "file:///abs/folder/" when a
  // folder is set, "" when the profile's server is used.
  std::string url() const;

 private:
  std::filesystem::path folder_;
};

}  // namespace services
