#pragma once
// Masks bad words in a text. A word is a run of letters and digits (any non-ASCII character
// counts as a letter); a listed word matches a whole word of the text, ignoring ASCII letter
// case, and every character of a matching word is replaced by the mask. A list entry "word*"
// also matches words that begin with it, "*word" words that end with it, "*word*" words that
// contain it. Everything else in the text is kept as it is.

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace TRX::Online {

class WordMasker {
 public:
  static constexpr const char* kDefaultMask = "*";

  // One entry per line; blank lines and lines starting with '#' are skipped.
  void AddList(std::string_view text);
  // False (nothing added) for an entry that is not one word, with optional '*' at its ends.
  bool AddWord(std::string_view entry);
  void Clear();
  size_t size() const { return exact_.size() + partial_.size(); }

  // The text each masked character becomes (one character, or more); empty reads as "*".
  void SetMask(std::string mask) { mask_ = mask.empty() ? kDefaultMask : std::move(mask); }
  const std::string& mask() const { return mask_; }

  std::string ReplaceAll(std::string_view text) const;
  bool Contains(std::string_view text) const;

 private:
  struct Partial {
    std::string word;
    bool anyStart = false;  // "*word": the word may begin with anything
    bool anyEnd = false;    // "word*": the word may end with anything
  };
  bool Matches(const std::string& lowerWord) const;

  std::unordered_set<std::string> exact_;
  std::vector<Partial> partial_;
  std::string mask_ = kDefaultMask;
};

}  // namespace TRX::Online
