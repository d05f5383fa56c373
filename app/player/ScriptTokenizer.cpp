/*
 * One left-to-right pass builds a word at a time and moves it into the caller's list at a blank or
 * at the end of the line. After an error the list still holds the words finished before it.
 */
#include "player/ScriptTokenizer.h"

namespace kivra {

bool ScriptTokenizer::Split(std::string_view line, std::vector<std::string>& words, std::string& error) {
  words.clear();
  std::string word;
  bool inWord = false;  // a word has started (it may still be empty: "")
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      if (inWord) words.push_back(std::move(word));
      // A moved-from string has no specified value, so it is emptied before reuse.
      word.clear();
      inWord = false;
      ++i;
      continue;
    }
    // Inside a word '#' is an ordinary character: a#b stays whole.
    if (c == '#' && !inWord) break;
    if (c == '"') {
      inWord = true;
      size_t start = i++;
      bool closed = false;
      while (i < line.size()) {
        char q = line[i];
        if (q == '"') {
          closed = true;
          ++i;
          break;
        }
        if (q == '\\') {
          if (i + 1 >= line.size()) break;
          char next = line[i + 1];
          if (next != '"' && next != '\\') {
            error = std::string(R"(unknown escape '\)") + next + R"(' in quotes (only \" and \\ are known))";
            return false;
          }
          word.push_back(next);
          i += 2;
          continue;
        }
        word.push_back(q);
        ++i;
      }
      if (!closed) {
        error = "unterminated quote starting at column " + std::to_string(start + 1);
        return false;
      }
      // The word stays open after the closing quote: a"b c"d gives the single word ab cd.
      continue;
    }
    inWord = true;
    word.push_back(c);
    ++i;
  }
  if (inWord) words.push_back(std::move(word));
  return true;
}

}  // namespace kivra
