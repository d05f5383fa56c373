#include "screens/dashboard/DashboardBase.h"

#include "engine/core/Reflect.h"

void DashboardBase::PreloadStartup() {}

KIVRA_REGISTER_COMPONENT(DashboardBase, engine::Behaviour) {}
