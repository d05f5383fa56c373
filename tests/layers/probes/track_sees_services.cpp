// The track layer and the service stand-ins are siblings on the engine.
#include "services/ServicesConfig.h"
