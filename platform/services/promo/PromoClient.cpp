/*
 * Routes access and replacement through one slot for the client type, whose factory supplies the
 * local recorder by default.
 */
#include "services/promo/PromoClient.h"

#include "services/ServiceSlot.h"
#include "services/promo/LocalPromoClient.h"

namespace services {

PromoClient& PromoClient::Current() {
  return ServiceSlot<PromoClient>::Get([] { return std::make_unique<LocalPromoClient>(); });
}

void PromoClient::Install(std::unique_ptr<PromoClient> client) { ServiceSlot<PromoClient>::Install(std::move(client)); }

}  // namespace services
