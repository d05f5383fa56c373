/*
 * Chooses between two pairs of events by a build flag, tested once in Start, so one pair is
 * invoked per start and the other stays silent.
 */
#include "framework/settings/EditionBranch.h"

#include "engine/core/Reflect.h"
#include "framework/settings/ztSettings.h"

namespace Zentor {

void EditionBranch::Start() {
  if (ZT::Settings::API::ztSettings::HasBuildFlag(kBuilderEditionFlag)) {
    OnTRX2.Invoke();
    OnNotKivra.Invoke();
  } else {
    OnNotTRX2.Invoke();
    OnKivra.Invoke();
  }
}

KIVRA_REGISTER_COMPONENT(EditionBranch, engine::Behaviour) {
  type.Field("OnTRX2", &EditionBranch::OnTRX2)
      .Field("OnKivra", &EditionBranch::OnKivra)
      .Field("OnNotTRX2", &EditionBranch::OnNotTRX2)
      .Field("OnNotKivra", &EditionBranch::OnNotKivra);
}

}  // namespace Zentor
