#pragma once
// "trxConsumeVC" {"cash": n} or {"diamonds": n}: takes n of that currency from the caller's
// own profile (the session's, never a parameter). n is a whole number above 0 and at most the
// balance; exactly one currency per call. Answers {"currency": "<name>", "balance": <new>}.
// Refusals: kInvalidParameter (no, both or an unknown amount), kInsufficientCurrency.

#include "engine/core/Json.h"
#include "services/backend/ScriptReply.h"

namespace services::backend {

class ScriptCaller;

class ConsumeCurrencyScript {
 public:
  static constexpr const char* kName = "trxConsumeVC";
  static ScriptReply Run(ScriptCaller& caller, const engine::Json& params);
};

}  // namespace services::backend
