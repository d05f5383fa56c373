/*
 * Moves the object a small step from its current position each frame, with no fixed target to
 * reach.
 */
#include "screens/rides/ForwardMovement.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

void ForwardMovement::Update() {
  engine::Transform* t = transform();
  const engine::Vector3 position = t->position();
  // With speed 10, lerpSpeed 2 and a 0.02 s frame the fraction is 0.04, so the step is 0.4 units.
  t->SetPosition(
      engine::Vector3::Lerp(position, position + t->forward() * speed, lerpSpeed * engine::Time::smoothDeltaTime()));
}

KIVRA_REGISTER_COMPONENT(ForwardMovement, engine::Behaviour) {
  type.Field("speed", &ForwardMovement::speed).Field("lerpSpeed", &ForwardMovement::lerpSpeed);
}
