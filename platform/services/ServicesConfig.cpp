/*
 * Loads the services file and keeps the installed document for lookup by section. ReadFile gets
 * the text and hands it to ReadText, which parses and checks it; neither touches the installed
 * state. Install is the separate step that makes a document visible to Section, HasSection and
 * document().
 */
#include "services/ServicesConfig.h"

#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/util/JsonReader.h"

namespace services {

namespace {

struct ServicesState {
  engine::Json document = engine::Json::object();
  std::filesystem::path file;
};

ServicesState& State() { return engine::Static<ServicesState>(); }

// Static, so that Section can return a reference that stays valid when there is no such section.
const engine::Json& EmptyObject() {
  static const engine::Json empty = engine::Json::object();
  return empty;
}

}  // namespace

bool ServicesConfig::ReadFile(const std::filesystem::path& file, engine::Json& document, std::string& error) {
  const std::string name = file.string();
  std::error_code ec;
  // Tested first because on some platforms a folder opens as a stream and fails only when read.
  // The error-code overload keeps this test from throwing.
  if (std::filesystem::is_directory(file, ec)) {
    error = "services file '" + name + "' is a folder";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "services file '" + name + "' cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    error = "services file '" + name + "' cannot be read";
    return false;
  }
  return ReadText(text.str(), name, document, error);
}

bool ServicesConfig::ReadText(std::string_view text, const std::string& name, engine::Json& document,
                              std::string& error) {
  std::string reason;
  std::optional<engine::Json> parsed = engine::JsonReader::Parse(text, &reason);
  if (!parsed) {
    error = "services file '" + name + "' is not valid JSON: " + reason;
    return false;
  }
  // Written before the object check, so a text such as [1] returns false with the array left in
  // document; use it only after true.
  document = std::move(*parsed);
  if (!document.is_object()) {
    error = "services file '" + name + "' must hold a JSON object";
    return false;
  }
  return true;
}

void ServicesConfig::Install(engine::Json document, std::filesystem::path file) {
  ServicesState& s = State();
  // Anything but an object becomes an empty one, which keeps the lookups by name valid.
  s.document = document.is_object() ? std::move(document) : engine::Json::object();
  s.file = std::move(file);
}

const engine::Json& ServicesConfig::Section(std::string_view name) {
  const engine::Json& doc = State().document;
  auto it = doc.find(std::string(name));
  // The reference points into the installed document, so do not hold it across another Install.
  return it == doc.end() ? EmptyObject() : *it;
}

bool ServicesConfig::HasSection(std::string_view name) { return State().document.contains(std::string(name)); }

const engine::Json& ServicesConfig::document() { return State().document; }

const std::filesystem::path& ServicesConfig::file() { return State().file; }

}  // namespace services
