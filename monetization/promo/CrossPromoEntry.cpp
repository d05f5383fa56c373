/*
 * Fills an entry from the parts of a feed line and derives the variant of its link used in
 * notifications.
 */
#include "monetization/promo/CrossPromoEntry.h"

#include <utility>

namespace Zentor {

// Leaves isRealtime false and both beacon lists empty; code that needs them sets the public fields
// afterwards.
CrossPromoEntry::CrossPromoEntry(std::string title, std::string tile, std::string link, std::string hint,
                                 std::string customer, std::string appid, bool allowVR)
    : linkURL(std::move(link)),
      title(std::move(title)),
      tileURL(std::move(tile)),
      hint(std::move(hint)),
      customer(std::move(customer)),
      appid(std::move(appid)),
      allowVR(allowVR) {}

std::string CrossPromoEntry::GetLink(bool forNotification) const {
  if (!forNotification || !customer.empty()) return linkURL;
  static constexpr std::string_view kCampaign = "utm_campaign%3D";
  std::string link = linkURL;
  // Resumes behind the inserted "n_", so "utm_campaign%3Dfree" becomes "utm_campaign%3Dn_free"
  // once.
  for (auto at = link.find(kCampaign); at != std::string::npos; at = link.find(kCampaign, at + kCampaign.size() + 2))
    link.insert(at + kCampaign.size(), "n_");
  return link;
}

}  // namespace Zentor
