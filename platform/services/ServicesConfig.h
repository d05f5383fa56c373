#pragma once
// The services file given to the player (--services FILE): one JSON object whose sections
// configure the stand-ins of outside services, e.g. {"sensors": {...}, "store": {...}}.
// Kept per process; a stand-in reads its own section:
//
//   const engine::Json& mine = services::ServicesConfig::Section("store");

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace services {

class ServicesConfig {
 public:
  // Reads and checks a services file. False with a message naming the file when it cannot be
  // read or is not a JSON object.
  static bool ReadFile(const std::filesystem::path& file, engine::Json& document, std::string& error);
  // The same for a services file's text; `name` names it in messages.
  static bool ReadText(std::string_view text, const std::string& name, engine::Json& document, std::string& error);

  // Makes a document the running engine's services configuration.
  static void Install(engine::Json document, std::filesystem::path file = {});

  // A section of the installed document, or an empty object when it has none.
  static const engine::Json& Section(std::string_view name);
  static bool HasSection(std::string_view name);
  // The whole document (an empty object when no file was given).
  static const engine::Json& document();
  // The file it came from; empty when none was given.
  static const std::filesystem::path& file();
};

}  // namespace services
