#pragma once
// Small components the player tests' fixture scenes hold: fields and methods for the script's
// get/call/click/text, and behaviours that change scene, quit, log or report at set times.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace kivra::test {

class PlayerTestProbe : public engine::Behaviour {
 public:
  std::string label = "probe";
  int count = 0;
  float speed = 1.0f;
  bool flag = false;
  engine::Ref<engine::GameObject> target;
  int presses = 0;

  void Press();
  void Add(int n) { count += n; }
  int Twice(int n) const { return 2 * n; }
  double Half(double d) const { return d / 2; }
  void Rename(const std::string& s) { label = s; }
  void SetFlag(bool b) { flag = b; }
  void Aim(engine::GameObject* go) { target = go; }
  std::string Describe() const { return label; }
  void SubmitText(const std::string& s);
};

// Derives from the probe, so that a probe's fields are reached on it too.
class PlayerTestDerived : public PlayerTestProbe {
 public:
  int extra = 7;
};

// Answers clicks only as a pointer target.
class PlayerTestPointer : public engine::Behaviour {
 public:
  void OnPointerClick();
};

class PlayerTestLabel : public engine::Behaviour {
 public:
  std::string text;
};

// Loads a scene, quits or writes a log line once the app time reaches a set point (negative:
// never); says when the app quits.
class PlayerTestDirector : public engine::Behaviour {
 public:
  std::string scene;
  float loadAt = -1.0f;
  float quitAt = -1.0f;
  std::string announce;
  float announceAt = -1.0f;

  void Update() override;
  void OnApplicationQuit() override;
  void Load(const std::string& name);
  void Quit();

 private:
  bool loaded_ = false;
  bool announced_ = false;
};

// Logs what input it sees each frame.
class PlayerTestInputWatcher : public engine::Behaviour {
 public:
  void Update() override;
};

// Logs how the app was launched, its sensors and a services section, when asked.
class PlayerTestReporter : public engine::Behaviour {
 public:
  void Report();
};

}  // namespace kivra::test
