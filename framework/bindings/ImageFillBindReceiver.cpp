/*
 * Moves the fill of the object's image toward targetVal by a share of the remaining gap each
 * frame, so it starts fast and slows down. Without an image the fill reads as 0 and writes are
 * ignored.
 */
#include "framework/bindings/ImageFillBindReceiver.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

namespace Zentor {

float ImageFillBindReceiver::CurrentVal() const {
  const engine::Image* image = GetComponent<engine::Image>();
  return image ? image->fillAmount() : 0.0f;
}

void ImageFillBindReceiver::SetCurrentVal(float value) {
  if (engine::Image* image = GetComponent<engine::Image>()) image->SetFillAmount(value);
}

void ImageFillBindReceiver::Update() {
  // With a frame of 0.02 s and a speed of 5 the share is 0.1: from 0 toward 1 the fill goes to
  // 0.1, then 0.19. The cap makes a long frame land on the target instead of passing it.
  const float t = std::min(engine::Time::deltaTime() * speed, 1.0f);
  const float current = CurrentVal();
  SetCurrentVal(current + (targetVal - current) * t);
}

KIVRA_REGISTER_COMPONENT(ImageFillBindReceiver, engine::Behaviour) {
  type.Field("targetVal", &ImageFillBindReceiver::targetVal)
      .Field("speed", &ImageFillBindReceiver::speed)
      .Property("CurrentVal", &ImageFillBindReceiver::CurrentVal, &ImageFillBindReceiver::SetCurrentVal)
      .Method("UpdateIntBindValue", &ImageFillBindReceiver::UpdateIntBindValue)
      .Method("UpdateFloatBindValue", &ImageFillBindReceiver::UpdateFloatBindValue)
      .Method("UpdateStringBindValue", &ImageFillBindReceiver::UpdateStringBindValue);
}

}  // namespace Zentor
