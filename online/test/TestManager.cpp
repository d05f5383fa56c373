/*
 * Starts a sign-in on a button click and shows its outcome in a text field, which may be unset.
 */
#include "online/test/TestManager.h"

#include "engine/core/Reflect.h"
#include "online/rides/TRXO.h"

namespace TRX::Online::Test {

void TestManager::Start() { SetStatus("-"); }

void TestManager::ClickSignIn() {
  // The callbacks hold a Ref instead of a raw this, and do nothing if it no longer yields the
  // component.
  engine::Ref<TestManager> self(this);
  TRXO::SignIn(
      [self] {
        if (TestManager* s = self.get()) s->SetStatus("SignIn succeeded");
      },
      [self](const TRXO_ERROR& error) {
        if (TestManager* s = self.get()) s->SetStatus(error.error);
      });
}

void TestManager::SetStatus(const std::string& text) {
  if (engine::Text* status = textStatus.get()) status->SetText(text);
}

KIVRA_REGISTER_COMPONENT(TestManager, engine::Behaviour) {
  type.Field("textStatus", &TestManager::textStatus).Method("ClickSignIn", &TestManager::ClickSignIn);
}

}  // namespace TRX::Online::Test
