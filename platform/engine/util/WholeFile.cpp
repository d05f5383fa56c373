/*
 * Loads and stores files as complete byte strings, reporting failure through the return value and
 * an optional message. Reading asks for the size first, so an oversized file is refused before
 * memory is taken for it. Writing fills a sibling temporary file that gets the real name only
 * after its bytes are flushed.
 */
#include "engine/util/WholeFile.h"

#include <fstream>
#include <system_error>

namespace engine {

std::optional<std::string> WholeFile::Read(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string* error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    if (error) *error = "cannot read '" + path.string() + "': " + ec.message();
    return std::nullopt;
  }
  if (size > maxBytes) {
    if (error) *error = "'" + path.string() + "' is larger than " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file that shrank after its size was taken gives a short read and fails here, instead of
  // returning zero padding.
  if (!in || in.gcount() != static_cast<std::streamsize>(bytes.size())) {
    if (error) *error = "cannot read '" + path.string() + "'";
    return std::nullopt;
  }
  return bytes;
}

bool WholeFile::Write(const std::filesystem::path& path, const std::string& bytes, std::string* error) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::path temp = path;
  temp += kPartSuffix;
  {
    // The inner scope closes the stream before the rename below.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      if (error) *error = "cannot write '" + temp.string() + "'";
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    if (error) *error = "cannot write '" + path.string() + "': " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace engine
