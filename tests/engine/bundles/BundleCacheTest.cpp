// The persistent bundle cache: keyed by URL and version, version 0 never kept, whole files only.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/bundles/BundleCache.h"
#include "support/TempDir.h"

namespace kivra::test {
namespace {

// Drives a disk cache in a temporary folder, where a URL and a version together pick one stored
// file. One entry goes through store, look-up, read and drop; then two versions are stored and
// cleared together. The second test shows that Store turns version 0 away and that Has and Read
// then find nothing.
TEST(BundleCacheTest, KeepsFilesByUrlAndVersion) {
  TempDir dir;
  engine::BundleCache cache(dir / "bundles");
  const std::string url = "https://cdn.test/scenery_x?token=secret";
  EXPECT_FALSE(cache.Has(url, 1));
  ASSERT_TRUE(cache.Store(url, 1, "one"));
  EXPECT_TRUE(cache.Has(url, 1));
  EXPECT_FALSE(cache.Has(url, 2));
  EXPECT_FALSE(cache.Has("https://cdn.test/scenery_y", 1));
  EXPECT_EQ(cache.Read(url, 1).value_or(""), "one");
  EXPECT_EQ(cache.PathFor(url, 1).filename().string().find("secret"), std::string::npos)
      << "no part of the URL becomes a file name";
  // Once Store has succeeded, no file may remain under the final path with .part added.
  EXPECT_FALSE(std::filesystem::exists(cache.PathFor(url, 1).string() + ".part"));

  cache.Drop(url, 1);
  EXPECT_FALSE(cache.Has(url, 1));
  cache.Store(url, 1, "one");
  cache.Store(url, 2, "two");
  cache.Clear();
  EXPECT_FALSE(cache.Has(url, 1));
  EXPECT_FALSE(cache.Has(url, 2));
}

TEST(BundleCacheTest, VersionZeroIsNeverCached) {
  TempDir dir;
  engine::BundleCache cache(dir / "bundles");
  EXPECT_FALSE(cache.Store("https://cdn.test/a", 0, "zero"));
  EXPECT_FALSE(cache.Has("https://cdn.test/a", 0));
  EXPECT_FALSE(cache.Read("https://cdn.test/a", 0));
}

}  // namespace
}  // namespace kivra::test
