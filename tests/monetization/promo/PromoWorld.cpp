/*
 * Turns a test's choices into a launch: feed lines become numbered remote values, and a wrapped
 * configure hook puts the web fake, consent and routes in place.
 */
#include "monetization/promo/PromoWorld.h"

#include "framework/privacy/ztPrivacy.h"
#include "monetization/promo/CrossPromoData.h"

namespace kivra::test {

PromoWorld::PromoWorld() = default;

void PromoWorld::Lines(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) Setting("zt_promo_" + std::to_string(i + 1), lines[i]);
}

void PromoWorld::LaunchPromo() {
  // Copied before configure is replaced; the new hook calls it last, so a test can override these
  // defaults.
  auto earlier = configure;
  configure = [this, earlier] {
    web_ = &engine::WebFake::Install();
    web_->Route("asset:///online/settings.xml*").Body("<settings><properties/></settings>");
    using ZT::Privacy::API::ztPrivacy;
    ztPrivacy::SetConsent(ztPrivacy::TOPIC_BASIC, consent);
    ztPrivacy::SetConsent(ztPrivacy::TOPIC_PERSONALADS, consent);
    if (!realtime) Zentor::CrossPromoData::SetRealtimeProvider(nullptr);
    if (routes) routes(*web_);
    if (earlier) earlier();
  };
  Launch();
}

}  // namespace kivra::test
