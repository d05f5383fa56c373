/*
 * Returns the installed client when it is the local recorder; otherwise installs a fresh recorder
 * in its place.
 */
#include "services/promo/LocalPromoClient.h"

#include <memory>

namespace services {

LocalPromoClient& LocalPromoClient::Current() {
  if (auto* local = dynamic_cast<LocalPromoClient*>(&PromoClient::Current())) return *local;
  auto fresh = std::make_unique<LocalPromoClient>();
  LocalPromoClient& ref = *fresh;
  PromoClient::Install(std::move(fresh));
  return ref;
}

}  // namespace services
