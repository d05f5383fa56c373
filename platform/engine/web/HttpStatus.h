#pragma once
// HTTP status codes as the web layer reports them: reason phrases and the error text of a
// protocol error ("HTTP/1.1 404 Not Found").

#include <string>

namespace engine {

class HttpStatus {
 public:
  HttpStatus() = delete;

  // The standard reason phrase, or "" for a code without one.
  static std::string ReasonPhrase(long code);

  // The error() text of a request that ended with this status.
  static std::string ErrorText(long code);

  static bool IsError(long code) { return code >= 400; }
};

}  // namespace engine
