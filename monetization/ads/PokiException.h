#pragma once
// An error of the web-portal provider, carrying a message; nothing raises it in this build.

#include <stdexcept>
#include <string>

namespace Zentor {

class PokiException : public std::runtime_error {
 public:
  explicit PokiException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Zentor
