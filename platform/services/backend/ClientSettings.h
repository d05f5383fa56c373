#pragma once
// The client package's configuration: which hosted application it speaks for. The local
// service needs none of it; it is kept for a real service and never logged.
// Read from the services file's "backend" section, member "client":
//   {"backend": {"client": {"appId": "...", "secret": "...", "server": "https://..."}}}

#include <string>

namespace services::backend {

struct ClientSettings {
  std::string appId;
  std::string secret;
  std::string server;

  // The installed services file's settings (empty when it gives none).
  static ClientSettings FromServicesConfig();
};

}  // namespace services::backend
