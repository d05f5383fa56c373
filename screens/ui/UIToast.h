#pragma once
// A toast: a copy of the resource "[toast]" kept across scene loads, showing a text with the
// warning icon (type 1) or the OK icon (type 2), which destroys itself after its time in real
// seconds. Every call makes its own toast; several may be on screen at once.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class UIToast : public engine::Behaviour {
 public:
  static constexpr const char* kPrefab = "[toast]";
  static constexpr int TYPE_WARNING = 1;
  static constexpr int TYPE_OK = 2;

  // ---- Scene data ----
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Image> imgWarning;
  engine::Ref<engine::Image> imgOK;
  // ---- Set by ShowToast before the copy starts ----
  float _tm = 3.0f;
  std::string _txt;
  int _tp = TYPE_WARNING;

  // The toast's copy, or none when the template is missing or broken.
  static UIToast* ShowToast(const std::string& txt, int type, float tm);

  void Start() override;

 private:
  engine::Routine Expire();
};
