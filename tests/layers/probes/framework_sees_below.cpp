// The framework sees the layers below it.
#include "engine/core/Engine.h"
#include "services/ServicesConfig.h"
#include "framework/core/ZtApi.h"
