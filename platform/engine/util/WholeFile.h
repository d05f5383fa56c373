#pragma once
// Reading and writing a file whole. Writes go to "<file>.part" and are renamed into place, so
// a crash never leaves a half-written file under the real name.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class WholeFile {
 public:
  static constexpr const char* kPartSuffix = ".part";

  WholeFile() = delete;
  // The file's bytes; nothing (with the reason in `error` when given) when it is missing,
  // unreadable or larger than maxBytes.
  static std::optional<std::string> Read(const std::filesystem::path& path, std::size_t maxBytes,
                                         std::string* error = nullptr);
  // Creates the parent folders as needed. False (with the reason) when it cannot be written.
  static bool Write(const std::filesystem::path& path, const std::string& bytes, std::string* error = nullptr);
};

}  // namespace engine
