#pragma once
// Integers that are not kept in memory as themselves: the value is stored XOR-ed with a
// random mask that changes on every assignment, so a memory scanner searching for a
// known score or coin count does not find it. Reads convert implicitly to the integer.
// Arithmetic wraps on overflow, as the engine's scripting integers do.

#include <cstdint>
#include <type_traits>

#include "engine/storage/MaskSource.h"

namespace engine {

template <typename T>
class MaskedInteger {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>, "MaskedInteger holds an integer type");

 public:
  using Bits = std::make_unsigned_t<T>;

  MaskedInteger() { Store(T{}); }
  MaskedInteger(T value) { Store(value); }  // NOLINT: implicit, like the integer itself
  MaskedInteger(const MaskedInteger& other) { Store(other.Value()); }
  MaskedInteger& operator=(const MaskedInteger& other) {
    Store(other.Value());
    return *this;
  }
  MaskedInteger& operator=(T value) {
    Store(value);
    return *this;
  }

  T Value() const { return static_cast<T>(static_cast<Bits>(stored_ ^ mask_)); }
  operator T() const { return Value(); }  // NOLINT: implicit, like the integer itself

  MaskedInteger& operator+=(T delta) {
    Store(static_cast<T>(static_cast<Bits>(static_cast<Bits>(Value()) + static_cast<Bits>(delta))));
    return *this;
  }
  MaskedInteger& operator-=(T delta) {
    Store(static_cast<T>(static_cast<Bits>(static_cast<Bits>(Value()) - static_cast<Bits>(delta))));
    return *this;
  }
  MaskedInteger& operator++() { return *this += T{1}; }
  MaskedInteger& operator--() { return *this -= T{1}; }
  T operator++(int) {
    const T old = Value();
    ++*this;
    return old;
  }
  T operator--(int) {
    const T old = Value();
    --*this;
    return old;
  }

  // Test only: the words actually held in memory.
  Bits MaskForTesting() const { return mask_; }
  Bits StoredBitsForTesting() const { return stored_; }

 private:
  void Store(T value) {
    Bits mask;
    // Never zero (which would store the value as it is) and never the previous mask.
    do {
      mask = static_cast<Bits>(MaskSource::Next());
    } while (mask == 0 || mask == mask_);
    mask_ = mask;
    stored_ = static_cast<Bits>(static_cast<Bits>(value) ^ mask);
  }

  Bits mask_ = 0;
  Bits stored_ = 0;
};

using MaskedInt = MaskedInteger<std::int32_t>;
using MaskedInt64 = MaskedInteger<std::int64_t>;

}  // namespace engine
