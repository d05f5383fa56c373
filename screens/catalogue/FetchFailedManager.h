#pragma once
// The controller of "fetch-failed": the retry button runs the catalogue scene again; the
// Escape key (the raw key, not the logical input) quits the app.

#include "engine/core/Behaviour.h"

class FetchFailedManager : public engine::Behaviour {
 public:
  void ClickRetry();
  void Update() override;
};
