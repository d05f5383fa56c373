/*
 * Spends one currency from the caller's own balance and answers with what is left.
 */
#include "services/backend/scripts/ConsumeCurrencyScript.h"

#include "services/backend/ProfileStore.h"
#include "services/backend/RequestParams.h"
#include "services/backend/ScriptCaller.h"

namespace services::backend {

ScriptReply ConsumeCurrencyScript::Run(ScriptCaller& caller, const engine::Json& params) {
  const RequestParams p(params);
  const bool cash = p.Has("cash");
  const bool diamonds = p.Has("diamonds");
  // Equal flags mean that both or neither were sent, so one comparison covers both cases.
  if (cash == diamonds) RequestParams::Fail("trxConsumeVC takes exactly one of cash and diamonds");
  const char* currency = cash ? "cash" : "diamonds";
  // The lower bound of 1 keeps out zero and negative amounts, which would not be a spend.
  const int64_t amount = p.Integer(currency, 1, ProfileStore::kMaxAmount);
  const int64_t balance = caller.stores().profiles.Consume(caller.profileId(), currency, amount);
  engine::Json response = engine::Json::object();
  response["currency"] = currency;
  response["balance"] = balance;
  return ScriptReply::Success(std::move(response));
}

}  // namespace services::backend
