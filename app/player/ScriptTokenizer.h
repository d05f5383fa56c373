#pragma once
// Splits a script line into words. Words are separated by spaces or tabs; a '#' that starts a
// word begins a comment to the end of the line; double quotes keep spaces and '#' in a word,
// and inside them \" is a quote and \\ a backslash. Quoted and bare parts next to each other
// make one word, so "" is an empty word.

#include <string>
#include <string_view>
#include <vector>

namespace kivra {

class ScriptTokenizer {
 public:
  // False with a message for an unterminated quote or an unknown escape.
  static bool Split(std::string_view line, std::vector<std::string>& words, std::string& error);
};

}  // namespace kivra
