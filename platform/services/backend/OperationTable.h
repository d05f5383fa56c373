#pragma once
// The service's operations by name. Each either requires a live session (it then acts as that
// session's profile) or is open (the authentications, which make sessions). An operation
// that only reads runs in a read transaction, beside other processes' reads and writes; every
// other one takes the store's write lock for its transaction.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace services::backend {

struct RequestContext;

class OperationTable {
 public:
  enum class Access { Session, Open };
  enum class Effect { Writes, ReadsOnly };
  using Handler = std::function<engine::Json(RequestContext&)>;
  struct Entry {
    Access access = Access::Session;
    Handler handler;
    Effect effect = Effect::Writes;
  };

  void Add(const std::string& name, Access access, Handler handler, Effect effect = Effect::Writes);
  const Entry* Find(const std::string& name) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Entry> entries_;
};

}  // namespace services::backend
