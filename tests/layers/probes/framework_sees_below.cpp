// The framework sees the layers below it.
#include "engine/core/Engine.h"
#include "framework/core/ZtApi.h"
#include "services/ServicesConfig.h"
