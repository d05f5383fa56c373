#pragma once
// Moves its image's fill amount smoothly toward the bound number: each frame by the factor
// frame duration x speed (at most 1) of the remaining distance. Strings are ignored.

#include <string>

#include "engine/core/Behaviour.h"
#include "framework/bindings/IBindingReceiver.h"

namespace Zentor {

class ImageFillBindReceiver : public engine::Behaviour, public IBindingReceiver {
 public:
  float targetVal = 0;
  float speed = 3;

  // The image's fill amount (0 without an image).
  float CurrentVal() const;
  void SetCurrentVal(float value);

  void UpdateIntBindValue(int value) override { targetVal = static_cast<float>(value); }
  void UpdateFloatBindValue(float value) override { targetVal = value; }
  void UpdateStringBindValue(const std::string&) override {}

  void Update() override;
};

}  // namespace Zentor
