/*
 * Loads the key that sealed values depend on, or makes one, and tells apart the cases where a new
 * key is acceptable from those where it would throw away a usable one. LoadOrCreate acts on what
 * Read reports: a missing file leads to Create, a file of the wrong size is moved aside first, and
 * any other failure ends without a key. Create writes a side file and renames it over the final
 * name.
 */
#include "engine/storage/SealKeyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/storage/CorruptFile.h"

namespace engine {

namespace {

constexpr mode_t kKeyFileMode = 0600;

// Closes a descriptor when it goes out of scope.
struct FileDescriptor {
  // A negative number marks a failed open and is not closed. Do not copy this struct, since both
  // copies would close the same descriptor.
  int fd = -1;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// write may take only part of the data, so the loop advances by what was taken. A signal restarts
// the call, and a result of 0 counts as failure so the loop cannot spin forever.
bool WriteAll(int fd, const unsigned char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::string ErrnoText() { return std::strerror(errno); }

}  // namespace

std::optional<AesGcmSealer::Key> SealKeyFile::LoadOrCreate(const std::filesystem::path& path) {
  const std::string where = path.string();
  AesGcmSealer::Key key{};
  std::string detail;
  switch (Read(path, key, detail)) {
    case ReadResult::Ok: return key;
    case ReadResult::Missing: Log::Info("creating a new key file at " + where); return Create(path);
    // An unreadable file may still hold the right key, for instance when permissions deny access,
    // so it is left in place and no new key is made.
    case ReadResult::Failed: Log::Error("could not read key file " + where + " (" + detail + ")"); return std::nullopt;
    case ReadResult::WrongSize: break;
  }
  std::string moveError;
  const auto moved = MoveAsideCorrupt(path, {}, moveError);
  // Create would rename a new file over the damaged one, so without a successful move it is not
  // called and the old bytes stay where they are.
  if (!moved) {
    Log::Error("key file " + where + " is damaged (" + detail + ") and could not be moved aside (" + moveError + ")");
    return std::nullopt;
  }
  Log::Error("key file " + where + " is damaged (" + detail + "); moved it to " + moved->string() +
             " and creating a new key; values sealed with the old key can no longer be read");
  return Create(path);
}

SealKeyFile::ReadResult SealKeyFile::Read(const std::filesystem::path& path, AesGcmSealer::Key& key,
                                          std::string& detail) {
  FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) {
    // Only ENOENT means the file is absent. Reporting another error as Missing would make the
    // caller replace an existing key.
    if (errno == ENOENT) return ReadResult::Missing;
    detail = ErrnoText();
    return ReadResult::Failed;
  }
  struct stat info {};
  // The checks use the open descriptor, not the path, so they describe the same file that is read
  // below even if the name is replaced meanwhile.
  if (::fstat(file.fd, &info) != 0) {
    detail = ErrnoText();
    return ReadResult::Failed;
  }
  if (!S_ISREG(info.st_mode)) {
    detail = "not a regular file";
    return ReadResult::Failed;
  }
  // A 31-byte file gives "31 bytes instead of 32" and WrongSize, which leads the caller to move it
  // aside.
  if (info.st_size != static_cast<off_t>(key.size())) {
    detail = std::to_string(info.st_size) + " bytes instead of " + std::to_string(key.size());
    return ReadResult::WrongSize;
  }
  std::size_t got = 0;
  // A read can return fewer bytes than asked, so each pass continues at offset got until the key
  // is full.
  while (got < key.size()) {
    const ssize_t n = ::read(file.fd, key.data() + got, key.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      detail = ErrnoText();
      return ReadResult::Failed;
    }
    if (n == 0) {
      detail = "file shrank while being read";
      return ReadResult::WrongSize;
    }
    got += static_cast<std::size_t>(n);
  }
  // A file with mode 0644 is logged as "644" and narrowed. The key has already been read, so a
  // failing fchmod costs a warning and not the key.
  if ((info.st_mode & 0777) != kKeyFileMode) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%03o", static_cast<unsigned>(info.st_mode & 0777));
    Log::Warning("key file " + path.string() + " had permissions " + mode + "; restricting them to 0600");
    if (::fchmod(file.fd, kKeyFileMode) != 0)
      Log::Warning("could not restrict the permissions of key file " + path.string() + " (" + ErrnoText() + ")");
  }
  return ReadResult::Ok;
}

std::optional<AesGcmSealer::Key> SealKeyFile::Create(const std::filesystem::path& path) {
  const std::string where = path.string();
  if (path.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
      Log::Error("could not create the folder of key file " + where + " (" + ec.message() + ")");
      return std::nullopt;
    }
  }
  AesGcmSealer::Key key{};
  if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) {
    Log::Error("could not make a key for " + where + ": no random bytes");
    return std::nullopt;
  }

  // Written to a side file first and renamed into place, so the key file is never seen
  // half-written.
  const std::string temporary = where + ".tmp";
  bool written = false;
  {
    // O_NOFOLLOW refuses a symbolic link at the side name, and O_TRUNC empties a leftover file.
    // The mode is set before any key byte is written, and fsync comes before the rename so a crash
    // cannot leave the final name pointing at unwritten data. The inner scope closes the
    // descriptor before the rename.
    FileDescriptor file{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, kKeyFileMode)};
    // The umask may have narrowed the mode, and a leftover side file may have had another.
    written = file.fd >= 0 && ::fchmod(file.fd, kKeyFileMode) == 0 && WriteAll(file.fd, key.data(), key.size()) &&
              ::fsync(file.fd) == 0;
  }
  if (!written || ::rename(temporary.c_str(), where.c_str()) != 0) {
    Log::Error("could not write key file " + where + " (" + ErrnoText() + ")");
    ::unlink(temporary.c_str());
    OPENSSL_cleanse(key.data(), key.size());
    return std::nullopt;
  }
  // Syncing the folder makes the rename itself durable. This is best effort: the key is returned
  // even if the folder cannot be opened or synced.
  FileDescriptor folder{
      ::open(path.has_parent_path() ? path.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (folder.fd >= 0) ::fsync(folder.fd);
  return key;
}

}  // namespace engine
