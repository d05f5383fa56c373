/*
 * Supplies bundles to tests as byte strings, either read from the build's fixture folder or packed
 * in memory. Failures are reported as non-fatal test failures and the functions still return, so a
 * caller may go on with an empty string.
 */
#include "support/BundleFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/bundles/BundleWriter.h"

namespace kivra::test {

std::filesystem::path FixtureBundlePath(const std::string& id) {
  return std::filesystem::path(KIVRA_TEST_BUNDLES) / (id + ".bundle");
}

std::string FixtureBundle(const std::string& id) {
  // Binary mode keeps the bytes as they are on platforms that translate line ends.
  std::ifstream in(FixtureBundlePath(id), std::ios::binary);
  EXPECT_TRUE(in.good()) << "the fixture bundle " << FixtureBundlePath(id) << " is missing";
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string MakeBundle(const std::string& id, const std::map<std::string, std::string>& entries) {
  engine::BundleWriter writer(id);
  for (const auto& [name, data] : entries) writer.Add(name, data);
  std::string error;
  auto bytes = writer.Write(error);
  EXPECT_TRUE(bytes.has_value()) << error;
  return bytes.value_or("");
}

std::string MakeRawBundle(const engine::Json& manifest, const std::map<std::string, std::string>& entries) {
  std::string error;
  auto bytes = engine::BundleWriter::WriteRaw(manifest.dump(), entries, error);
  EXPECT_TRUE(bytes.has_value()) << error;
  return bytes.value_or("");
}

}  // namespace kivra::test
