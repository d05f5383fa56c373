/*
 * Builds test assets by reading shipped JSON from the source tree, applying changes and writing
 * the result into the overlay folder. Shipped files are only read, so each write starts from the
 * shipped values and earlier overlay changes do not add up.
 */
#include "framework/testkit/ResourceOverlay.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kivra::test {

namespace {
engine::Json Merged(engine::Json base, const engine::Json& changes) {
  for (auto it = changes.begin(); it != changes.end(); ++it) {
    // Only top-level keys are merged: {"a": 1, "b": 2} with {"a": null, "b": 3} gives {"b": 3}.
    if (it.value().is_null())
      base.erase(it.key());
    else
      base[it.key()] = it.value();
  }
  return base;
}
}  // namespace

void ResourceOverlay::Write(const std::string& relativePath, const std::string& text) const {
  const std::filesystem::path file = dir() / relativePath;
  std::filesystem::create_directories(file.parent_path());
  // Truncation lets a test rewrite a file between launches without leftovers of a longer text.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string ResourceOverlay::ReadShippedText(const std::string& relativePath) {
  std::ifstream in(std::filesystem::path(KIVRA_SOURCE_DIR) / "assets" / relativePath, std::ios::binary);
  if (!in) throw std::runtime_error("no shipped asset " + relativePath);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

engine::Json ResourceOverlay::Shipped(const std::string& relativePath) {
  return engine::Json::parse(ReadShippedText(relativePath));
}

void ResourceOverlay::WriteCoreSettings(const engine::Json& changes) const {
  Write("resources/Settings/CoreSettings.json",
        Merged(Shipped("resources/Settings/CoreSettings.json"), changes).dump(2));
}

void ResourceOverlay::WriteProfile(const std::string& name, const engine::Json& changes) const {
  Write("resources/Settings/Profiles/" + name + ".json",
        Merged(Shipped("resources/Settings/Profiles/Kivra_GooglePlay.json"), changes).dump(2));
}

}  // namespace kivra::test
