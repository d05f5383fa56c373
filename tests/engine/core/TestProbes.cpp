/*
 * Holds the one call log shared by the tests and registers the probes' fields and methods by name.
 * Scene documents set CoreProbe's fields through these strings, so renaming one here breaks each
 * document that uses it.
 */
#include "TestProbes.h"

#include "engine/core/Reflect.h"

namespace kivra::test {

std::vector<std::string>& CallLog() {
  static std::vector<std::string> log;
  return log;
}

KIVRA_REGISTER_COMPONENT(CoreProbe, engine::Behaviour) {
  type.Field("label", &CoreProbe::label)
      .Field("count", &CoreProbe::count)
      .Field("speed", &CoreProbe::speed)
      .Field("flag", &CoreProbe::flag)
      .Field("target", &CoreProbe::target)
      .Field("buddy", &CoreProbe::buddy)
      .Field("numbers", &CoreProbe::numbers)
      .Field("onPoke", &CoreProbe::onPoke)
      .Method("Poke", &CoreProbe::Poke)
      .Method("PokeWith", &CoreProbe::PokeWith)
      .Method("Rename", &CoreProbe::Rename)
      .Method("Twice", &CoreProbe::Twice);
}

KIVRA_REGISTER_COMPONENT(QuietProbe, engine::Behaviour) { type.Method("Poke", &QuietProbe::Poke); }

}  // namespace kivra::test
