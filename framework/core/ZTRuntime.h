#pragma once
// An empty component on "[zt-runtime]": the host of static facades' routines when there is no
// framework object.

#include "engine/core/Behaviour.h"

namespace Zentor::Internal {

class ZTRuntime : public engine::Behaviour {};

}  // namespace Zentor::Internal
