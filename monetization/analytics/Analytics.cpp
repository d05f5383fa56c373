#include "monetization/analytics/Analytics.h"

#include "engine/core/Reflect.h"

namespace Zentor {

void Analytics::SystemInit(Settings* settings) { systemInit_.Record(gameObject(), settings); }

void Analytics::TrackUserProperty(const std::string& name, const std::string& value) {
  userProperties_.emplace_back(name, value);
}

KIVRA_REGISTER_COMPONENT(Analytics, engine::Behaviour) {
  type.Method("SystemInit", &Analytics::SystemInit);
}

}  // namespace Zentor
