#pragma once
// The controller of the rides service's developer console scene: each button calls one TRXO
// operation and shows the outcome in `textStatus`. No menu of the app leads to it. So far it
// has the sign-in button; the status reads "-" when the scene starts.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace TRX::Online::Test {

class TestManager : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> textStatus;

  void Start() override;
  // TRXO::SignIn: "SignIn succeeded", or the error record's text.
  void ClickSignIn();

 private:
  void SetStatus(const std::string& text);
};

}  // namespace TRX::Online::Test
