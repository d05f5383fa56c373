#pragma once
// Reads a player script: one command a line, '#' comments, blank lines ignored, arguments as
// ScriptTokenizer splits them. Every command is checked before anything runs.

#include <filesystem>
#include <string>
#include <string_view>

#include "player/Script.h"

namespace kivra {

class ScriptParser {
 public:
  struct Result {
    bool ok = false;
    Script script;
    std::string error;  // "file:line: message"
  };

  // `file` names the script in messages.
  static Result Parse(std::string_view text, const std::string& file);

  // Reads the file's text; false when it cannot be read.
  static bool ReadFile(const std::filesystem::path& path, std::string& text);
};

}  // namespace kivra
