/*
 * Keeps a Ref to the facade passed to Initialize and hands it back through play().
 */
#include "framework/play/EmptyPlayServiceProvider.h"

#include "framework/play/Play.h"

namespace Zentor {

void EmptyPlayServiceProvider::Initialize(Play* play) { play_ = engine::Ref<Play>(play); }

Play* EmptyPlayServiceProvider::play() const { return play_.get(); }

}  // namespace Zentor
