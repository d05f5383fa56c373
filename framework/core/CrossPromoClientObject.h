#pragma once
// The object that carries the cross-promotion service's client once it has been started; its
// presence is how the framework knows the client exists.

#include "engine/core/Behaviour.h"

namespace Zentor {

class CrossPromoClientObject : public engine::Behaviour {};

}  // namespace Zentor
