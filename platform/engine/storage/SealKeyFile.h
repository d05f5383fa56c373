#pragma once
// The file that keeps a sealed store's key: exactly 32 random bytes, readable by the owner
// only (0600).

#include <filesystem>
#include <optional>

#include "engine/storage/AesGcmSealer.h"

namespace engine {

class SealKeyFile {
 public:
  // Reads the key, or makes one (with RAND_bytes) when the file is missing. A file of the
  // wrong size is logged, moved aside to "<file>.corrupt[.N]" and replaced by a new key.
  // Wider permissions are logged and narrowed to 0600. Nothing (with an error logged)
  // when no key can be read or made.
  static std::optional<AesGcmSealer::Key> LoadOrCreate(const std::filesystem::path& path);

 private:
  enum class ReadResult { Ok, Missing, WrongSize, Failed };
  static ReadResult Read(const std::filesystem::path& path, AesGcmSealer::Key& key, std::string& detail);
  static std::optional<AesGcmSealer::Key> Create(const std::filesystem::path& path);
};

}  // namespace engine
