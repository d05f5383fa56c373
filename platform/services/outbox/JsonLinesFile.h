#pragma once
// A file of JSON lines that only grows: each Append writes one JSON value as one line, in a
// single write, so readers outside the app (and other processes appending to the same file)
// never see half a line. Text that is not valid UTF-8 is written with replacement characters
// rather than failing. A file that cannot be written is reported once in the log; the caller
// goes on.

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace services {

class JsonLinesFile {
 public:
  explicit JsonLinesFile(std::filesystem::path path) : path_(std::move(path)) {}

  // Thread-safe. False when the line could not be written.
  bool Append(const engine::Json& value);

  const std::filesystem::path& path() const { return path_; }

  // The value as one line of text (no line break), never throwing.
  static std::string Line(const engine::Json& value);
  // Every well-formed line of a file, in order; lines that are not JSON are skipped.
  static std::vector<engine::Json> ReadAll(const std::filesystem::path& path);

 private:
  std::filesystem::path path_;
  std::mutex mutex_;
  bool reported_ = false;
};

}  // namespace services
