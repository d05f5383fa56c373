/*
 * Checks integers that are kept in memory XORed with a mask, in a 32-bit style and a 64-bit one,
 * by running the same typed tests on both. Reading XORs the stored bits with the mask to get the
 * value back, and every assignment or compound addition picks a new mask. From outside, the types
 * must behave like plain integers that wrap on overflow, while neither the stored bits nor the
 * object's raw bytes show the value.
 */
#include "engine/storage/MaskedInt.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <thread>
#include <vector>

namespace engine {
namespace {

template <typename M>
class MaskedIntTest : public ::testing::Test {};

// Gives the plain integer behind a masked type. The general form has no body, so using it with
// another type fails to compile.
template <typename T>
struct IntegerOf;
template <typename T>
struct IntegerOf<MaskedInteger<T>> {
  using Type = T;
};

using MaskedTypes = ::testing::Types<MaskedInt, MaskedInt64>;
TYPED_TEST_SUITE(MaskedIntTest, MaskedTypes);

TYPED_TEST(MaskedIntTest, HoldsWhatWasAssigned) {
  using T = typename IntegerOf<TypeParam>::Type;
  TypeParam value;
  // A default-constructed value reads as 0, even though its stored bits are not 0.
  EXPECT_EQ(static_cast<T>(value), 0);
  for (T v : {T{0}, T{1}, T{-1}, T{123456}, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()}) {
    value = v;
    EXPECT_EQ(static_cast<T>(value), v);
    const TypeParam constructed = v;
    EXPECT_EQ(constructed.Value(), v);
    const TypeParam copy = constructed;  // NOLINT(performance-unnecessary-copy-initialization): the copy is under test
    EXPECT_EQ(copy.Value(), v);
  }
}

// Runs the same operations on a masked and a plain integer (wrapping, like the masked one).
TYPED_TEST(MaskedIntTest, ArithmeticMatchesThePlainInteger) {
  using T = typename IntegerOf<TypeParam>::Type;
  using Bits = typename TypeParam::Bits;
  // The plain side is kept unsigned, because signed overflow is undefined while unsigned
  // arithmetic wraps. Starting at max - 2, adding 1 gives max - 1, and the next delta of 2 already
  // wraps to the minimum.
  Bits plain = static_cast<Bits>(std::numeric_limits<T>::max() - 2);
  TypeParam masked = static_cast<T>(plain);
  const std::vector<T> deltas = {1, 2, 3, 1000, -7, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()};
  for (int round = 0; round < 3; ++round) {
    for (T d : deltas) {
      masked += d;
      plain = static_cast<Bits>(plain + static_cast<Bits>(d));
      EXPECT_EQ(masked.Value(), static_cast<T>(plain));
      // Division rounds toward zero, so a delta of -7 takes away -3, and a delta of 1 takes away
      // nothing.
      masked -= static_cast<T>(d / 2);
      plain = static_cast<Bits>(plain - static_cast<Bits>(d / 2));
      EXPECT_EQ(masked.Value(), static_cast<T>(plain));
    }
  }

  TypeParam top = std::numeric_limits<T>::max();
  ++top;
  EXPECT_EQ(top.Value(), std::numeric_limits<T>::min());
  --top;
  EXPECT_EQ(top.Value(), std::numeric_limits<T>::max());
}

TYPED_TEST(MaskedIntTest, IncrementAndDecrementReturnLikeIntegers) {
  using T = typename IntegerOf<TypeParam>::Type;
  TypeParam lives = T{3};
  // The postfix forms return the old value as a plain number, and the prefix forms return the
  // object after the change. The value runs 3, 4, 5, 4, 3.
  EXPECT_EQ(lives++, 3);
  EXPECT_EQ(lives.Value(), 4);
  EXPECT_EQ((++lives).Value(), 5);
  EXPECT_EQ(lives--, 5);
  EXPECT_EQ((--lives).Value(), 3);
  TypeParam other = T{10};
  lives += other;
  EXPECT_EQ(lives.Value(), 13);
  // The sum of two masked values compares as a plain number, and lives stays 13.
  EXPECT_EQ(lives + other, 23);
}

TYPED_TEST(MaskedIntTest, ComparesWithIntegersAndWithItself) {
  using T = typename IntegerOf<TypeParam>::Type;
  const TypeParam two = T{2};
  const TypeParam three = T{3};
  EXPECT_TRUE(two == T{2});
  EXPECT_TRUE(T{2} == two);
  EXPECT_TRUE(two != three);
  EXPECT_TRUE(two < three);
  EXPECT_TRUE(three > two);
  // Equal values hold different masks, so comparisons have to work on the unmasked values and not
  // on the stored bits.
  EXPECT_TRUE(two <= TypeParam(T{2}));
  EXPECT_TRUE(three >= T{3});
  EXPECT_FALSE(three < T{3});
  EXPECT_TRUE(TypeParam(T{-1}) < two);
}

TYPED_TEST(MaskedIntTest, StoredBitsAreNeverTheValue) {
  using T = typename IntegerOf<TypeParam>::Type;
  using Bits = typename TypeParam::Bits;
  for (T v : {T{0}, T{1}, T{-1}, T{987654}, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()}) {
    for (int i = 0; i < 100; ++i) {
      const TypeParam masked = v;
      EXPECT_NE(masked.StoredBitsForTesting(), static_cast<Bits>(v));
      // A zero mask would leave the value readable, since v ^ 0 is v. Any other mask is sure to
      // change it, which is why the check above holds for each v.
      EXPECT_NE(masked.MaskForTesting(), Bits{0});
      EXPECT_EQ(static_cast<Bits>(masked.StoredBitsForTesting() ^ masked.MaskForTesting()), static_cast<Bits>(v));
    }
  }
}

TYPED_TEST(MaskedIntTest, EveryAssignmentChangesTheMask) {
  using T = typename IntegerOf<TypeParam>::Type;
  TypeParam value = T{42};
  for (int i = 0; i < 1000; ++i) {
    const auto before = value.MaskForTesting();
    // Takes turns through assignment from an integer, assignment from another masked object, and
    // adding zero. The value stays 42 each time, so an early exit for unchanged values would be
    // caught by the mask check.
    if (i % 3 == 0)
      value = T{42};
    else if (i % 3 == 1)
      value = TypeParam(T{42});
    else
      value += T{0};
    EXPECT_NE(value.MaskForTesting(), before);
    EXPECT_EQ(value.Value(), 42);
  }
}

TYPED_TEST(MaskedIntTest, ObjectMemoryDoesNotHoldTheValue) {
  using T = typename IntegerOf<TypeParam>::Type;
  // Its four low bytes are all different and not zero, which makes a chance match in the object's
  // memory unlikely.
  const T score = static_cast<T>(0x13572468);
  unsigned char needle[sizeof(T)];
  std::memcpy(needle, &score, sizeof(T));
  TypeParam value;
  for (int i = 0; i < 100; ++i) {
    value = score;
    unsigned char memory[sizeof(TypeParam)];
    std::memcpy(memory, static_cast<const void*>(&value), sizeof memory);
    // Tries each byte offset, not just aligned ones, so a copy of the value in any position would
    // be found, whether in a field or across two.
    for (std::size_t at = 0; at + sizeof(T) <= sizeof memory; ++at)
      EXPECT_NE(std::memcmp(memory + at, needle, sizeof(T)), 0) << "found at offset " << at;
  }
}

TEST(MaskedIntThreadsTest, ThreadsEachKeepTheirOwnValues) {
  constexpr int kThreads = 4;
  constexpr int kSteps = 20000;
  // Sized before the threads start, so each thread writes its own element and the vector never
  // moves.
  std::vector<int> results(kThreads);
  std::vector<std::thread> threads;
  threads.reserve(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop goes on changing it while the thread runs.
    threads.emplace_back([t, &results] {
      MaskedInt counter = t;
      for (int i = 0; i < kSteps; ++i) ++counter;
      results[t] = counter;
    });
  }
  // Joining first makes the results safe to read. Thread 2, for example, must end at 2 + 20000 =
  // 20002, so picking new masks in one thread may not disturb the values in another.
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(results[t], t + kSteps);
}

}  // namespace
}  // namespace engine
