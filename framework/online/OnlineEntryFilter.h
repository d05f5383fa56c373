#pragma once
// The filters of the online settings file's entries: an entry applies when its optional
// `platform` and `profile` attributes are absent, empty, or equal (ignoring case) to the
// platform string and the build profile's asset name.

#include <string>

namespace engine {
class XmlElement;
}

namespace Zentor::Internal {

class OnlineEntryFilter {
 public:
  OnlineEntryFilter() = delete;

  static bool Applies(const engine::XmlElement& entry, const std::string& platform, const std::string& profile);
};

}  // namespace Zentor::Internal
