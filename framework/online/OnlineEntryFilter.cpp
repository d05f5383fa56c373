/*
 * Decides whether an entry applies by testing its two optional attributes independently; both must
 * pass.
 */
#include "framework/online/OnlineEntryFilter.h"

#include <optional>

#include "engine/util/AsciiText.h"
#include "engine/xml/XmlElement.h"

namespace Zentor::Internal {

namespace {
bool Matches(const std::optional<std::string>& wanted, const std::string& actual) {
  // The order matters: the optional is tested before it is dereferenced. A wanted "android"
  // matches an actual "Android".
  return !wanted || wanted->empty() || engine::AsciiText::EqualsIgnoreCase(*wanted, actual);
}
}  // namespace

bool OnlineEntryFilter::Applies(const engine::XmlElement& entry, const std::string& platform,
                                const std::string& profile) {
  return Matches(entry.Attribute("platform"), platform) && Matches(entry.Attribute("profile"), profile);
}

}  // namespace Zentor::Internal
