// The engine is the bottom layer: it cannot see the service stand-ins.
#include "services/ServicesConfig.h"
