// A bundle file (zip archive with its manifest), read as a download, the cache or a local file
// is read: bytes in, checked contents or one error out.
//
// An input that is no zip file ("PK" first) is the text of a bundle's entries, each after a line
// "@@ NAME", with the manifest text before the first (none: the one the writer makes); the
// project's BundleWriter packs them, so the reader's checks of names, manifests and documents
// are reached behind a sound archive.

#include <map>

#include "FuzzSupport.h"
#include "engine/bundles/BundleReader.h"
#include "engine/bundles/BundleWriter.h"

namespace {

void ReadPacked(const std::string& text) {
  std::map<std::string, std::string> entries;
  std::string manifest;
  std::string* into = &manifest;
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    if (line.rfind("@@ ", 0) == 0) {
      into = &entries[line.substr(3)];
    } else {
      *into += line;
      *into += '\n';
    }
    at = end + 1;
  }
  std::string error;
  std::optional<std::string> bytes;
  if (manifest.find_first_not_of(" \n") == std::string::npos) {
    engine::BundleWriter writer("fuzz");
    for (auto& [name, data] : entries) writer.Add(name, std::move(data));
    bytes = writer.Write(error);
  } else {
    bytes = engine::BundleWriter::WriteRaw(manifest, entries, error);
  }
  if (bytes) engine::BundleReader::Read(*bytes, "fuzz.bundle");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kivra::fuzz::RunningEngine();
  if (size >= 2 && data[0] == 'P' && data[1] == 'K')
    engine::BundleReader::Read(std::span<const std::uint8_t>(data, size), "fuzz.bundle");
  else
    ReadPacked(kivra::fuzz::Text(data, size));
  return 0;
}
