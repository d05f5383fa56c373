// The framework cannot see the rides service above it.
#include "online/rides/TRXO.h"
