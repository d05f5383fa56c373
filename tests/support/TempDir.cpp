/*
 * Makes a uniquely named folder that lives as long as its TempDir object, and reads and writes
 * whole files as raw bytes.
 */
#include "support/TempDir.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>

#include <unistd.h>

namespace kivra::test {

TempDir::TempDir(const std::string& prefix) {
  static std::atomic<int> counter{0};
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate =
        std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()) + "-" +
                                                  std::to_string(counter++) + "-" + std::to_string(rd() % 100000));
    std::error_code ec;
    // create_directories returns false for a folder that already exists, so a taken name is never
    // shared: the next attempt uses a new counter value and random number.
    if (std::filesystem::create_directories(candidate, ec) && !ec) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("could not make a temporary folder");
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TempDir::~TempDir() {
  // With an error_code a failed removal is ignored rather than thrown out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace kivra::test
