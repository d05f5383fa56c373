/*
 * Start looks for a viewer to follow, and Update copies its rotation each frame.
 */
#include "framework/vr/AlignVRMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "framework/vr/UniversalVRViewer.h"

namespace Zentor {

void AlignVRMenu::Start() {
  // A viewer found here replaces the assigned `alignWith`; otherwise the assigned one stays.
  if (UniversalVRViewer* viewer = engine::FindObjectOfType<UniversalVRViewer>())
    alignWith = engine::Ref<engine::Transform>(viewer->transform());
}

void AlignVRMenu::Update() {
  engine::Transform* with = alignWith.get();
  if (!with) return;
  const engine::Quaternion rotation = with->rotation();
  // For a level camera the menu sits at (0, 0.4, 0).
  transform()->SetPositionAndRotation(rotation * engine::Vector3(0.0f, kUpOffset, 0.0f), rotation);
}

KIVRA_REGISTER_COMPONENT(AlignVRMenu, engine::Behaviour) { type.Field("alignWith", &AlignVRMenu::alignWith); }

}  // namespace Zentor
