// The service stand-ins cannot see the app.
#include "framework/core/ZtApi.h"
