/*
 * Keeps preferences encrypted and authenticated, with each value tied to its key name and type.
 * The constructor obtains the key, builds the sealer and only then loads the rows, since Decode
 * cannot open anything without a sealer. Encode turns a value into bytes and seals them; Decode
 * reverses this with the same associated data. Any change to that data or to the byte layout makes
 * existing rows unreadable.
 */
#include "engine/storage/SealedStore.h"

#include <openssl/crypto.h>

#include <bit>
#include <cstdint>
#include <utility>

#include "engine/log/Log.h"
#include "engine/storage/LogText.h"
#include "engine/storage/SealKeyFile.h"

namespace engine {

namespace {

// What each seal is bound to: a label and version, the value's type, then the key's bytes
// (the type is one byte, so the key is exactly the rest).
std::string AssociatedData(const std::string& key, ValueKind kind) {
  // For key "hp" and kind Int this gives 13 label bytes, a zero byte, the byte 0 for the kind and
  // the 2 key bytes, 17 in all.
  std::string data("sealed-pref/1", 13);
  data += '\0';
  data += static_cast<char>(kind);
  data += key;
  return data;
}

// Ints and floats are sealed as their 4 bytes, little-endian.
std::string FourBytes(std::uint32_t bits) {
  std::string out(4, '\0');
  // The lowest byte goes first: 300 is 0x12C and becomes 2C 01 00 00.
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((bits >> (8 * i)) & 0xff);
  return out;
}

std::uint32_t FromFourBytes(const std::string& bytes) {
  std::uint32_t bits = 0;
  // The cast to unsigned char stops a byte such as 0xFF from being sign-extended and setting all
  // the higher bits.
  for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  return bits;
}

}  // namespace

SealedStore::SealedStore(std::filesystem::path dbPath, std::filesystem::path keyFilePath)
    : CachedStore(std::move(dbPath), kFormatId) {
  std::optional<AesGcmSealer::Key> key = SealKeyFile::LoadOrCreate(keyFilePath);
  if (!key) {
    Log::Error("sealed preferences " + Path().string() + " have no usable key; keeping them in memory only");
    // Returning before Load() leaves sealer_ empty, and Encode then returns nullopt for every
    // value.
    return;
  }
  sealer_.emplace(*key);
  // Wipes this function's copy of the key once the sealer has been built from it.
  OPENSSL_cleanse(key->data(), key->size());
  Load();
}

std::optional<PrefValue> SealedStore::Decode(const std::string& key, const StoredValue& stored) const {
  std::optional<std::string> plain;
  // The kind comes from the row itself, so a row whose kind column was changed from Int to Float
  // yields different associated data and does not open.
  if (const auto* sealed = std::get_if<std::string>(&stored.raw); sealed && sealer_)
    plain = sealer_->Open(*sealed, AssociatedData(key, stored.kind));

  std::optional<PrefValue> value;
  if (plain) {
    switch (stored.kind) {
      case ValueKind::Int:
        // The helper reads four bytes without checking, so the length is tested first. Any other
        // length leaves value empty and ends in the warning below.
        if (plain->size() == 4) value = static_cast<int>(FromFourBytes(*plain));
        break;
      case ValueKind::Float:
        if (plain->size() == 4) value = std::bit_cast<float>(FromFourBytes(*plain));
        break;
      case ValueKind::String: value = std::move(*plain); break;
    }
    if (plain) OPENSSL_cleanse(plain->data(), plain->size());
  }
  if (!value)
    Log::Warning("sealed value of key " + QuoteForLog(key) + " in " + Path().string() +
                 " failed its integrity check; treating it as absent");
  return value;
}

std::optional<StoredValue> SealedStore::Encode(const std::string& key, const PrefValue& value) const {
  if (!sealer_) return std::nullopt;
  std::string plain;
  if (const int* i = std::get_if<int>(&value))
    plain = FourBytes(static_cast<std::uint32_t>(*i));
  else if (const float* f = std::get_if<float>(&value))
    plain = FourBytes(std::bit_cast<std::uint32_t>(*f));
  else
    plain = std::get<std::string>(value);

  StoredValue stored;
  stored.kind = KindOfValue(value);
  std::optional<std::string> sealed = sealer_->Seal(plain, AssociatedData(key, stored.kind));
  // The plain bytes are wiped before the result is checked, so this happens whether or not sealing
  // worked.
  OPENSSL_cleanse(plain.data(), plain.size());
  if (!sealed) return std::nullopt;
  stored.raw = std::move(*sealed);
  return stored;
}

}  // namespace engine
