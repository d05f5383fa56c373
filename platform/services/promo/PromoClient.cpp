#include "services/promo/PromoClient.h"

#include "engine/core/Engine.h"
#include "services/promo/LocalPromoClient.h"

namespace services {

namespace {
struct PromoClientSlot {
  std::unique_ptr<PromoClient> client;
};
}  // namespace

PromoClient& PromoClient::Current() {
  auto& slot = engine::Static<PromoClientSlot>();
  if (!slot.client) slot.client = std::make_unique<LocalPromoClient>();
  return *slot.client;
}

void PromoClient::Install(std::unique_ptr<PromoClient> client) {
  engine::Static<PromoClientSlot>().client = std::move(client);
}

}  // namespace services
