#pragma once
// Bundles for tests: the fixture bundles packed by kivra-bundle at build time (from
// tests/fixtures/bundles/<id>/), and small bundles written on the spot.

#include <filesystem>
#include <map>
#include <string>

#include "engine/core/Json.h"

namespace kivra::test {

// The bytes of the build-time fixture bundle "<id>.bundle"; fails the test when it is missing.
std::string FixtureBundle(const std::string& id);
std::filesystem::path FixtureBundlePath(const std::string& id);

// A well-formed bundle of these entries.
std::string MakeBundle(const std::string& id, const std::map<std::string, std::string>& entries);
// A bundle with the manifest given as it is (to make damaged ones).
std::string MakeRawBundle(const engine::Json& manifest, const std::map<std::string, std::string>& entries);

}  // namespace kivra::test
