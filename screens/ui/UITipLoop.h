#pragma once
// Cycles tip objects: each shown alone for `itemTime` seconds of game time, the whole list
// `loops` times (-1: endless), then all hidden. Shows nothing when every tag of
// `ignoreIfDoneThat` is done; a loop without tips ends at once.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

class UITipLoop : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> loop;
  float itemTime = 1.0f;
  int loops = -1;
  std::vector<std::string> ignoreIfDoneThat;

  void Start() override;

 private:
  engine::Routine Run();
  void ShowOnly(const engine::GameObject* tip);
};
