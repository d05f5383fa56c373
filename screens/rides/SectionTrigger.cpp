/*
 * Switches between scenery sections as colliders enter their triggers. Each trigger sets its own
 * section's state at Start; on entry it shows its section, applies the track visibility and
 * skybox, then hides the sections of the other triggers.
 */
#include "screens/rides/SectionTrigger.h"

#include "engine/core/RefCodec.h"
#include "engine/core/Reflect.h"
#include "engine/rendering/RenderSettings.h"
#include "screens/rides/RideScene.h"

void SectionTrigger::Start() {
  _tracks = engine::Ref<engine::GameObject>(RideScene::FindByName(kTracksName));
  RideScene::Show(attachedSection, startSection);
  // Only a start section decides here, so the other triggers' showTrack values cannot override it
  // at load.
  if (startSection) RideScene::Show(_tracks, showTrack);
}

void SectionTrigger::OnTriggerEnter(engine::Collider* /*other*/) {
  // An active section means its switch is already done, so a second collider or a re-entry changes
  // nothing.
  if (!attachedSection || attachedSection->activeSelf()) return;
  attachedSection->SetActive(true);
  RideScene::Show(_tracks, showTrack);
  engine::RenderSettings::SetSkybox(skybox.get());
  // Triggers may share a section, so sections are compared as well as triggers; otherwise the one
  // just shown would be hidden again.
  for (SectionTrigger* trigger : engine::FindObjectsOfType<SectionTrigger>())
    if (trigger != this && trigger->attachedSection != attachedSection)
      RideScene::Show(trigger->attachedSection, false);
}

KIVRA_REGISTER_COMPONENT(SectionTrigger, engine::Behaviour) {
  type.Field("attachedSection", &SectionTrigger::attachedSection)
      .Field("skybox", &SectionTrigger::skybox)
      .Field("startSection", &SectionTrigger::startSection)
      .Field("showTrack", &SectionTrigger::showTrack)
      .Field("_tracks", &SectionTrigger::_tracks);
}
