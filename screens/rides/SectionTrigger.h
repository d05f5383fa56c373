#pragma once
// Switches the scenery along a ride: each trigger owns one section. When the scene starts its
// section is shown exactly when it is the start section (which also shows or hides "@tracks@"
// per `showTrack`). When any collider enters the trigger and its section is not on yet, the
// section shows, "@tracks@" follows `showTrack`, `skybox` becomes the scene's sky and every
// other trigger's section hides. A section already on changes nothing.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rendering/Material.h"

class SectionTrigger : public engine::Behaviour {
 public:
  static constexpr const char* kTracksName = "@tracks@";

  engine::Ref<engine::GameObject> attachedSection;
  engine::Ref<engine::Material> skybox;
  bool startSection = false;
  bool showTrack = true;
  engine::Ref<engine::GameObject> _tracks;

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
};
