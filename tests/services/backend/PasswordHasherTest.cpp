/*
 * Checks that a password verifies only against its own stored hash, and that damaged or foreign
 * stored text is answered with false.
 */
#include "services/backend/PasswordHasher.h"

#include <gtest/gtest.h>

namespace kivra::test {
namespace {

using services::backend::PasswordHasher;

TEST(PasswordHasherTest, VerifiesOnlyTheSamePasswordAndNamesItsWorkFactor) {
  const std::string stored = PasswordHasher::Hash("correct horse", 1200);
  EXPECT_EQ(stored.rfind("pbkdf2-sha256$1200$", 0), 0u);
  EXPECT_TRUE(PasswordHasher::Verify("correct horse", stored));
  EXPECT_FALSE(PasswordHasher::Verify("correct horsE", stored));
  EXPECT_FALSE(PasswordHasher::Verify("", stored));
  EXPECT_NE(PasswordHasher::Hash("correct horse", 1200), stored);  // a fresh salt each time
}

TEST(PasswordHasherTest, StoredTextOfAnotherShapeNeverVerifies) {
  const std::string good = PasswordHasher::Hash("pw", 10);
  // Several cases reuse the real digest from good, so that the bad algorithm, count or salt is
  // what fails and not a missing digest. Others shorten the digest by two characters or replace it
  // with non-hex text.
  const std::string cases[] = {
      "",
      "pw",
      "pbkdf2-sha256$10$",
      "md5$10$00$00",
      "pbkdf2-sha256$x$00$" + good.substr(good.rfind('$') + 1),
      "pbkdf2-sha256$0$0011$" + good.substr(good.rfind('$') + 1),
      good.substr(0, good.size() - 2),
      good.substr(0, good.rfind('$')) + "$zz",
  };
  for (const auto& stored : cases) EXPECT_FALSE(PasswordHasher::Verify("pw", stored)) << stored;
}

}  // namespace
}  // namespace kivra::test
