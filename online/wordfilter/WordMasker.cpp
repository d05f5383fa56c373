#include "online/wordfilter/WordMasker.h"

namespace TRX::Online {

namespace {

bool IsWordByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c >= 0x80;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

bool StartsWith(const std::string& text, const std::string& part) { return text.compare(0, part.size(), part) == 0; }

bool EndsWith(const std::string& text, const std::string& part) {
  return text.size() >= part.size() && text.compare(text.size() - part.size(), part.size(), part) == 0;
}

}  // namespace

void WordMasker::AddList(std::string_view text) {
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    if (!line.empty() && line.front() != '#') AddWord(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

bool WordMasker::AddWord(std::string_view entry) {
  entry = Trim(entry);
  Partial p;
  if (!entry.empty() && entry.front() == '*') {
    p.anyStart = true;
    entry.remove_prefix(1);
  }
  if (!entry.empty() && entry.back() == '*') {
    p.anyEnd = true;
    entry.remove_suffix(1);
  }
  if (entry.empty()) return false;
  for (char c : entry)
    if (!IsWordByte(static_cast<unsigned char>(c))) return false;
  p.word = Lower(entry);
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
      if (StartsWith(word, p.word)) return true;
    } else if (EndsWith(word, p.word)) {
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
    if (Matches(Lower(word))) {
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
    if (Matches(Lower(text.substr(i, end - i)))) return true;
    i = end;
  }
  return false;
}

}  // namespace TRX::Online
