/*
 * Picks one of three roots at scene start from the group held in PerformanceSettings. The choice
 * is made once, so a check that ends later does not change what is shown.
 */
#include "framework/performance/PerformanceObject.h"

#include "engine/core/Reflect.h"
#include "framework/performance/PerformanceSettings.h"

namespace Zentor {

void PerformanceObject::Start() {
  // Hiding comes before choosing, so an object assigned to more than one slot still ends up
  // visible when its group is current.
  for (auto* root : {&rootHighEnd, &rootMedium, &rootLowEnd})
    if (engine::GameObject* go = root->get()) go->SetActive(false);
  // The HighEnd values are the starting choice, which the other two cases replace.
  bool available = availableHighEnd;
  engine::GameObject* root = rootHighEnd.get();
  switch (PerformanceSettings::group()) {
    case PerformanceSettings::PerformanceGroup::LowEnd:
      available = availableLowEnd;
      root = rootLowEnd.get();
      break;
    case PerformanceSettings::PerformanceGroup::Medium:
      available = availableMedium;
      root = rootMedium.get();
      break;
    case PerformanceSettings::PerformanceGroup::HighEnd: break;
  }
  // With no root set for an available group, this object stays on and no root is shown.
  if (!available)
    gameObject()->SetActive(false);
  else if (root)
    root->SetActive(true);
}

KIVRA_REGISTER_COMPONENT(PerformanceObject, engine::Behaviour) {
  type.Field("availableHighEnd", &PerformanceObject::availableHighEnd)
      .Field("availableMedium", &PerformanceObject::availableMedium)
      .Field("availableLowEnd", &PerformanceObject::availableLowEnd)
      .Field("rootHighEnd", &PerformanceObject::rootHighEnd)
      .Field("rootMedium", &PerformanceObject::rootMedium)
      .Field("rootLowEnd", &PerformanceObject::rootLowEnd);
}

}  // namespace Zentor
