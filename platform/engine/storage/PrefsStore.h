#pragma once
// The engine's stored preferences (the player prefs): typed values in an SQLite file,
// loaded whole when the store opens and written on Save().

#include <cstdint>
#include <filesystem>

#include "engine/storage/CachedStore.h"

namespace engine {

class PrefsStore final : public CachedStore {
 public:
  // Marks a file as plain preferences ("KVPF") in its header.
  static constexpr std::uint32_t kFormatId = 0x4B565046;

  // Opens (or creates, with its folder) the file, e.g. DATA/prefs.db. A damaged file is
  // logged and moved aside to "<file>.corrupt[.N]"; the store then starts empty.
  explicit PrefsStore(std::filesystem::path path);

 protected:
  std::optional<PrefValue> Decode(const std::string& key, const StoredValue& stored) const override;
  std::optional<StoredValue> Encode(const std::string& key, const PrefValue& value) const override;
};

}  // namespace engine
