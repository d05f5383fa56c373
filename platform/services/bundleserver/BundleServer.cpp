/*
 * Turns a local folder into the file URL below which bundles are fetched. Configure takes the
 * folder from the services file's section and hands it to SetFolder, which stores it absolute and
 * normalised; url encodes the stored path afresh on each call. An empty folder means none is set.
 */
#include "services/bundleserver/BundleServer.h"

#include "engine/log/Log.h"
#include "services/ServiceSlot.h"

namespace services {

BundleServer& BundleServer::Current() {
  return ServiceSlot<BundleServer>::Get([] { return MakeConfigured<BundleServer>(kSection); });
}

void BundleServer::Configure(const engine::Json& section) {
  if (!section.is_object()) {
    engine::Log::Warning(std::string(kSection) + " must be an object");
    return;
  }
  auto it = section.find("folder");
  if (it == section.end()) return;
  if (!it->is_string() || it->get<std::string>().empty()) {
    engine::Log::Warning(std::string(kSection) + ": 'folder' must be a folder's path");
    return;
  }
  std::filesystem::path folder = it->get<std::string>();
  // With the services file at /srv/app/services.json, "bundles" becomes /srv/app/bundles. Without
  // a services file, SetFolder resolves it against the working directory.
  if (folder.is_relative() && !ServicesConfig::file().empty()) folder = ServicesConfig::file().parent_path() / folder;
  SetFolder(folder);
}

void BundleServer::SetFolder(std::filesystem::path folder) {
  std::error_code ec;
  folder_ = folder.empty() ? folder : std::filesystem::absolute(folder, ec).lexically_normal();
  // A missing folder is still kept, so url goes on pointing at it.
  if (!folder_.empty() && !std::filesystem::is_directory(folder_, ec))
    engine::Log::Warning(std::string(kSection) + ": the folder '" + folder_.string() + "' does not exist");
}

std::string BundleServer::url() const {
  if (folder_.empty()) return "";
  static const char* const kDigits = "0123456789ABCDEF";
  std::string out = "file://";
  // Bytes must be unsigned, or the shift below would give a negative index for non-ASCII text. A
  // space (0x20) becomes %20.
  for (unsigned char c : folder_.generic_string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kDigits[c >> 4];
      out += kDigits[c & 0xf];
    }
  }
  if (out.back() != '/') out += '/';
  return out;
}

}  // namespace services
