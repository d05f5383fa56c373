/*
 * Splits text into runs of word bytes and tests each run, lower-cased, against the exact words
 * first and then the partial patterns. AddList feeds AddWord, and the asterisks at an entry's ends
 * decide which of the two containers takes it. ReplaceAll and Contains scan in the same way, so
 * they agree on where a word starts and ends.
 */
#include "online/wordfilter/WordMasker.h"
#include "engine/util/AsciiText.h"

namespace TRX::Online {

namespace {

using engine::AsciiText;

// Bytes from 0x80 up make up UTF-8's multi-byte characters, so counting them keeps an accented
// word in one run.
bool IsWordByte(unsigned char c) { return AsciiText::IsLetterOrDigit(static_cast<char>(c)) || c >= 0x80; }

}  // namespace

void WordMasker::AddList(std::string_view text) {
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = AsciiText::Trim(text.substr(0, end));
    if (!line.empty() && line.front() != '#') AddWord(line);
    // The last line may have no newline; without this break, npos + 1 would wrap to 0, remove
    // nothing and loop forever.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

bool WordMasker::AddWord(std::string_view entry) {
  entry = AsciiText::Trim(entry);
  Partial p;
  if (!entry.empty() && entry.front() == '*') {
    p.anyStart = true;
    entry.remove_prefix(1);
  }
  if (!entry.empty() && entry.back() == '*') {
    p.anyEnd = true;
    entry.remove_suffix(1);
  }
  // An entry of "*" or "**" is empty by now; if stored, it would match every word.
  if (entry.empty()) return false;
  for (char c : entry)
    if (!IsWordByte(static_cast<unsigned char>(c))) return false;
  // Stored in lower case because Matches compares bytes exactly and its callers lower-case the
  // text's words.
  p.word = AsciiText::ToLower(entry);
  if (p.anyStart || p.anyEnd)
    partial_.push_back(std::move(p));
  else
    exact_.insert(std::move(p.word));
  return true;
}

void WordMasker::Clear() {
  exact_.clear();
  partial_.clear();
}

bool WordMasker::Matches(const std::string& word) const {
  if (exact_.count(word) != 0) return true;
  for (const Partial& p : partial_) {
    if (p.anyStart && p.anyEnd) {
      if (word.find(p.word) != std::string::npos) return true;
    } else if (p.anyEnd) {
      if (std::string_view(word).starts_with(p.word)) return true;
    } else if (std::string_view(word).ends_with(p.word)) {
      return true;
    }
  }
  return false;
}

std::string WordMasker::ReplaceAll(std::string_view text) const {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (!IsWordByte(static_cast<unsigned char>(text[i]))) {
      out.push_back(text[i++]);
      continue;
    }
    size_t end = i;
    while (end < text.size() && IsWordByte(static_cast<unsigned char>(text[end]))) ++end;
    const std::string_view word = text.substr(i, end - i);
    // With "bad*" listed and the mask "*", "Badly done" becomes "***** done".
    if (Matches(AsciiText::ToLower(word))) {
      // One mask per character: UTF-8 continuation bytes are not characters of their own.
      for (char c : word)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) out += mask_;
    } else {
      out.append(word);
    }
    i = end;
  }
  return out;
}

bool WordMasker::Contains(std::string_view text) const {
  size_t i = 0;
  while (i < text.size()) {
    if (!IsWordByte(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && IsWordByte(static_cast<unsigned char>(text[end]))) ++end;
    if (Matches(AsciiText::ToLower(text.substr(i, end - i)))) return true;
    i = end;
  }
  return false;
}

}  // namespace TRX::Online
