// The builder sees the layers below it.
#include "monetization/ads/Ads.h"
#include "online/rides/TRXO.h"
