#pragma once
// Preferences that resist tampering: the same store as PrefsStore, but each value is
// sealed with AES-256-GCM under a key kept in a key file. The key name and the value's
// type are bound to the seal, so a value edited in the file, or copied to another key or
// type, fails its check and reads as absent (with a warning naming the key).

#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/storage/AesGcmSealer.h"
#include "engine/storage/CachedStore.h"

namespace engine {

class SealedStore final : public CachedStore {
 public:
  // Marks a file as sealed preferences ("KVSL") in its header.
  static constexpr std::uint32_t kFormatId = 0x4B56534C;

  // The key file is made (0600) when missing, and replaced when damaged. Without a usable
  // key the store keeps values in memory only and leaves the database untouched.
  SealedStore(std::filesystem::path dbPath, std::filesystem::path keyFilePath);

 protected:
  std::optional<PrefValue> Decode(const std::string& key, const StoredValue& stored) const override;
  std::optional<StoredValue> Encode(const std::string& key, const PrefValue& value) const override;

 private:
  std::optional<AesGcmSealer> sealer_;
};

}  // namespace engine
