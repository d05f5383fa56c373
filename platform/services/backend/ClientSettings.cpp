/*
 * Copies the client's settings out of the services configuration, leaving them empty when the
 * section has no client object.
 */
#include "services/backend/ClientSettings.h"

#include "services/ServicesConfig.h"

namespace services::backend {

namespace {
// Absent and wrongly typed members both read as empty, so neither raises an error.
std::string Member(const engine::Json& object, const char* name) {
  auto it = object.find(name);
  return (it != object.end() && it->is_string()) ? it->get<std::string>() : std::string();
}
}  // namespace

ClientSettings ClientSettings::FromServicesConfig() {
  ClientSettings settings;
  const engine::Json& backend = ServicesConfig::Section("backend");
  auto client = backend.find("client");
  if (client == backend.end() || !client->is_object()) return settings;
  settings.appId = Member(*client, "appId");
  settings.secret = Member(*client, "secret");
  settings.server = Member(*client, "server");
  return settings;
}

}  // namespace services::backend
