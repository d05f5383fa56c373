// Monetization and the online layer are siblings on the framework.
#include "online/rides/TRXO.h"
