#pragma once
// An asset folder laid over the built-in assets whose files a test writes, and may rewrite
// between launches (the engine reads resources from it when they are first loaded).

#include <filesystem>
#include <string>

#include "engine/core/Json.h"
#include "support/TempDir.h"

namespace kivra::test {

class ResourceOverlay {
 public:
  ResourceOverlay() : dir_("kivra-overlay") {}

  const std::filesystem::path& dir() const { return dir_.path(); }

  // Writes a file under the overlay, e.g. "resources/Settings/CoreSettings.json".
  void Write(const std::string& relativePath, const std::string& text) const;

  // The shipped core settings with some fields replaced (a null value removes the field).
  void WriteCoreSettings(const engine::Json& changes) const;
  // A build profile "Settings/Profiles/<name>" from the shipped main edition's, with changes.
  void WriteProfile(const std::string& name, const engine::Json& changes) const;

  // A shipped asset's JSON, or its text.
  static engine::Json Shipped(const std::string& relativePath);
  static std::string ReadShippedText(const std::string& relativePath);

 private:
  TempDir dir_;
};

}  // namespace kivra::test
