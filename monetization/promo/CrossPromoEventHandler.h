#pragma once
// The cross-promotion service's event receiver: nothing reaches it in this app.

#include "engine/core/Behaviour.h"

namespace Zentor {

class CrossPromoEventHandler : public engine::Behaviour {};

}  // namespace Zentor
