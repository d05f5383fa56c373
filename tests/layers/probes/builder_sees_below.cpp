// The builder sees the layers below it.
#include "online/rides/TRXO.h"
#include "monetization/ads/Ads.h"
