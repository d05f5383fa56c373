// The online layer and monetization are siblings on the framework.
#include "monetization/ads/Ads.h"
