/*
 * Appends JSON values to a file one line at a time and reads such files back. The line is built
 * before the lock is taken; the mutex covers the write and the warn-once flag.
 */
#include "services/outbox/JsonLinesFile.h"

#include <fstream>
#include <string>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/util/JsonReader.h"

namespace services {

std::string JsonLinesFile::Line(const engine::Json& value) {
  // Indent -1 gives compact output, and line breaks inside texts are escaped, so a value stays on
  // one line.
  return value.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

bool JsonLinesFile::Append(const engine::Json& value) {
  const std::string line = Line(value) + "\n";
  std::lock_guard lock(mutex_);
  std::error_code ec;
  // The error code is ignored here because a missing folder shows up as a failed open below.
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
  std::ofstream out(path_, std::ios::binary | std::ios::app);
  if (out) out.write(line.data(), static_cast<std::streamsize>(line.size()));
  if (out) out.flush();
  if (out) return true;
  if (!reported_) {
    reported_ = true;
    engine::Log::Warning("could not write " + path_.string() + "; further records are kept in memory only");
  }
  return false;
}

std::vector<engine::Json> JsonLinesFile::ReadAll(const std::filesystem::path& path) {
  std::vector<engine::Json> out;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  // A file that cannot be opened yields no lines, hence an empty result.
  while (std::getline(in, line)) {
    if (auto value = engine::JsonReader::Parse(line)) out.push_back(std::move(*value));
  }
  return out;
}

}  // namespace services
