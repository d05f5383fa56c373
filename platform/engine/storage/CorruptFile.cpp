/*
 * Gives a damaged file a new, unused name and takes its companions along. Candidate names are
 * tried in order until one is free for the file and for every companion; the main file moves
 * first, and its result alone decides success.
 */
#include "engine/storage/CorruptFile.h"

#include <fcntl.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/log/Log.h"

namespace engine {

namespace {

// The names tried are "x.corrupt", then "x.corrupt.1" up to "x.corrupt.9999".
constexpr int kMaxCandidates = 10000;

enum class RenameResult { Moved, TargetExists, Failed };

// Renames without replacing an existing target. Falls back to check-then-rename on file
// systems that do not support RENAME_NOREPLACE.
RenameResult RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return RenameResult::Moved;
  if (errno == EEXIST) return RenameResult::TargetExists;
  if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as taken too. A status error
    // gives a type other than not_found and is also treated as taken.
    if (std::filesystem::symlink_status(to, ec).type() != std::filesystem::file_type::not_found)
      return RenameResult::TargetExists;
    if (std::rename(from.c_str(), to.c_str()) == 0) return RenameResult::Moved;
  }
  error = std::strerror(errno);
  return RenameResult::Failed;
}

std::filesystem::path Candidate(const std::filesystem::path& file, int n) {
  std::string name = file.string() + ".corrupt";
  if (n > 0) name += "." + std::to_string(n);
  return name;
}

}  // namespace

std::optional<std::filesystem::path> MoveAsideCorrupt(const std::filesystem::path& file,
                                                      const std::vector<std::string>& companionSuffixes,
                                                      std::string& error) {
  for (int n = 0; n < kMaxCandidates; ++n) {
    const std::filesystem::path target = Candidate(file, n);
    // A name is only free when no companion from an earlier move sits under it either.
    bool companionTaken = false;
    for (const auto& suffix : companionSuffixes) {
      std::error_code ec;
      if (std::filesystem::symlink_status(target.string() + suffix, ec).type() != std::filesystem::file_type::not_found)
        companionTaken = true;
    }
    if (companionTaken) continue;

    switch (RenameNoReplace(file, target, error)) {
      // This continues the for loop with the next number, whereas the break below only leaves the
      // switch.
      case RenameResult::TargetExists: continue;
      case RenameResult::Failed: return std::nullopt;
      case RenameResult::Moved: break;
    }
    for (const auto& suffix : companionSuffixes) {
      // The suffix stays at the very end, as in "x.corrupt-journal", because SQLite finds a
      // journal by the database name plus suffix. One left behind could be taken for the new
      // file's journal.
      const std::filesystem::path companion = file.string() + suffix;
      std::error_code ec;
      if (std::filesystem::symlink_status(companion, ec).type() == std::filesystem::file_type::not_found) continue;
      std::string companionError;
      // Only logged, since the main file has already moved. The error text is empty when the
      // target name exists.
      if (RenameNoReplace(companion, target.string() + suffix, companionError) != RenameResult::Moved)
        Log::Warning("could not move " + companion.string() + " next to " + target.string() + ": " +
                     (companionError.empty() ? "name taken" : companionError));
    }
    return target;
  }
  error = "no free name for the moved file";
  return std::nullopt;
}

}  // namespace engine
