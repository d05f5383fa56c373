#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end;
// and whole-file reads and writes for tests.

#include <filesystem>
#include <string>

namespace kivra::test {

class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "kivra-test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// A file's bytes, written whole (truncating) and read whole ("" when it cannot be read).
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
std::string ReadFile(const std::filesystem::path& path);

}  // namespace kivra::test
