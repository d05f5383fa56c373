/*
 * Turns script text into a list of checked commands, or into one message for the first bad line.
 * Parse cuts the text into lines, has ScriptTokenizer split each into words and ScriptSyntax check
 * the command, and stops at the first error.
 */
#include "player/ScriptParser.h"

#include <fstream>
#include <sstream>

#include "player/ScriptSyntax.h"
#include "player/ScriptTokenizer.h"

namespace kivra {

ScriptParser::Result ScriptParser::Parse(std::string_view text, const std::string& file) {
  Result result;
  result.script.file = file;
  int lineNo = 0;
  size_t pos = 0;
  std::vector<std::string> words;
  // The <= gives the text after a last newline a turn as an empty line, which adds no command. For
  // "a\n" pos goes 0, 2, 3 and the loop ends.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (lineNo == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);  // a byte-order mark

    std::string error;
    if (!ScriptTokenizer::Split(line, words, error)) {
      result.error = file + ":" + std::to_string(lineNo) + ": " + error;
      return result;
    }
    if (words.empty()) continue;
    ScriptCommand command;
    command.line = lineNo;
    command.name = words.front();
    command.args.assign(words.begin() + 1, words.end());
    std::string problem = ScriptSyntax::Check(command);
    if (!problem.empty()) {
      std::string where = file + ":" + std::to_string(lineNo) + ": ";
      // The unknown-command message already holds the name, so the name is put in front only for
      // known commands.
      result.error = ScriptSyntax::IsCommand(command.name) ? where + command.name + ": " + problem : where + problem;
      return result;
    }
    result.script.commands.push_back(std::move(command));
  }
  result.ok = true;
  return result;
}

bool ScriptParser::ReadFile(const std::filesystem::path& path, std::string& text) {
  std::error_code ec;
  // Checked first because some platforms let a directory be opened as a file.
  if (std::filesystem::is_directory(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  // An empty file is not an error here: it leaves the fail bit on buffer, not on in, and gives
  // empty text.
  if (in.bad()) return false;
  text = buffer.str();
  return true;
}

}  // namespace kivra
