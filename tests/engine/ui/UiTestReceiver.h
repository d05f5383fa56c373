#pragma once
// A component that records the calls event lists make on it, for the UI widget tests.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace kivra::test {

class UiTestReceiver : public engine::Behaviour {
 public:
  std::vector<std::string> calls;

  void Ping() { calls.push_back("Ping"); }
  void TakeBool(bool v) { calls.push_back(std::string("bool:") + (v ? "true" : "false")); }
  void TakeInt(int v) { calls.push_back("int:" + std::to_string(v)); }
  void TakeFloat(float v) { calls.push_back("float:" + std::to_string(v)); }
  void TakeString(const std::string& v) { calls.push_back("string:" + v); }
};

}  // namespace kivra::test
