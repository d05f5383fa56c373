// The framework cannot see the ads above it.
#include "monetization/ads/Ads.h"
