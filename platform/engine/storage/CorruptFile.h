#pragma once
// Moving a damaged file out of the way without ever deleting or overwriting anything.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Renames `file` to "<file>.corrupt", or "<file>.corrupt.N" with the first free N, and each
// existing "<file><suffix>" companion (such as SQLite's "-journal") to the new name plus
// the same suffix. Returns the new name, or nothing (with `error` set) when the file could
// not be moved, in which case it is where it was.
std::optional<std::filesystem::path> MoveAsideCorrupt(const std::filesystem::path& file,
                                                      const std::vector<std::string>& companionSuffixes,
                                                      std::string& error);

}  // namespace engine
