#pragma once
// Small components the engine tests use: they record what the engine calls on them.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/messaging/EventList.h"

namespace kivra::test {

// The shared call log: "<name>.<callback>" in order.
std::vector<std::string>& CallLog();

class CoreProbe : public engine::Behaviour {
 public:
  std::string label = "probe";
  int count = 0;
  float speed = 1.5f;
  bool flag = false;
  engine::Ref<engine::GameObject> target;
  engine::Ref<CoreProbe> buddy;
  std::vector<int> numbers;
  engine::EventList onPoke;

  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void Update() override { Record("Update"); }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }

  void Poke() { Record("Poke"); }
  void PokeWith(int n) { Record("Poke(" + std::to_string(n) + ")"); }
  void Rename(const std::string& s) { label = s; }
  int Twice(int n) { return 2 * n; }

  void Record(const std::string& what) { CallLog().push_back(label + "." + what); }
};

// A component with no Update: the engine should never schedule it for one.
class QuietProbe : public engine::Behaviour {
 public:
  void Poke() { CallLog().push_back("quiet.Poke"); }
};

}  // namespace kivra::test
