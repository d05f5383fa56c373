/*
 * Turns command-line arguments into one of two jobs, packing a folder or listing a bundle, and
 * returns the process exit code. Run only checks the shape of the arguments; the chosen worker
 * does the file access and reports failures on err, keeping out for results. Packing gathers the
 * file paths first, then reads them into a BundleWriter, builds the whole bundle in memory and
 * touches the output file last. Both jobs go through BundleReader, so a listing is held to the
 * same rules as a fresh bundle.
 */
#include "bundletool/BundleTool.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/bundles/BundleFormat.h"
#include "engine/bundles/BundleNames.h"
#include "engine/bundles/BundleReader.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/util/WholeFile.h"

namespace kivra::bundletool {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: kivra-bundle pack DIR OUT.bundle [--id ID]\n"
    "       kivra-bundle list FILE\n";

// Hands back the usage exit code so that a caller can report and leave in one return statement.
int Usage(std::ostream& err, const std::string& message) {
  err << "kivra-bundle: " << message << "\n" << kUsage;
  return 2;
}

int Pack(const fs::path& dir, const fs::path& outFile, std::string id, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    err << "kivra-bundle: '" << dir.string() << "' is not a folder\n";
    return 1;
  }
  // Making the path absolute and normal first gives names to folders written indirectly:
  // "x/../level" yields "level".
  if (id.empty()) id = fs::absolute(dir, ec).lexically_normal().filename().string();
  // A path ending in a separator has an empty filename. Packing "." inside /w/level normalizes to
  // "/w/level/", whose parent path then supplies "level".
  if (id.empty()) id = fs::absolute(dir, ec).lexically_normal().parent_path().filename().string();
  if (!engine::BundleNames::IsPlainName(id)) {
    err << "kivra-bundle: the id '" << id << "' is not a plain name ([A-Za-z0-9._-], no \"..\")\n";
    return 1;
  }
  std::vector<fs::path> files;
  // The loop ends on an error as well as at the last entry, so ec has to be looked at afterwards
  // to tell a full walk from a broken one.
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    // This has to come before the regular-file test, which follows links and would accept a link
    // to a file.
    if (it->is_symlink(ec)) {
      err << "kivra-bundle: '" << it->path().string() << "' is a symbolic link; bundles take plain files only\n";
      return 1;
    }
    // Folders get no entry of their own, so an empty one leaves no trace in the bundle.
    if (it->is_regular_file(ec)) files.push_back(it->path());
  }
  if (ec) {
    err << "kivra-bundle: cannot read the folder '" << dir.string() << "': " << ec.message() << "\n";
    return 1;
  }
  // Directory iteration has no defined order; sorting makes the order of the Add calls depend on
  // the paths alone.
  std::sort(files.begin(), files.end());
  engine::BundleWriter writer(id);
  std::string error;
  for (const fs::path& file : files) {
    auto bytes = engine::WholeFile::Read(file, engine::BundleLimits::kMaxEntryBytes, &error);
    if (!bytes) {
      err << "kivra-bundle: " << error << "\n";
      return 1;
    }
    // The iterated paths start with dir as given, so a purely textual relative path is enough:
    // "level/scenes/a.json" under "level" becomes "scenes/a.json", with '/' on every platform.
    writer.Add(file.lexically_relative(dir).generic_string(), std::move(*bytes));
  }
  auto bundle = writer.Write(error);
  if (!bundle) {
    err << "kivra-bundle: " << error << "\n";
    return 1;
  }
  // The app's own reader must take it.
  engine::BundleReadResult check = engine::BundleReader::Read(*bundle, outFile.filename().string());
  if (!check) {
    err << "kivra-bundle: " << check.error << "\n";
    return 1;
  }
  // Writing comes after all the checks, so a refused pack leaves an existing output file as it
  // was.
  if (!engine::WholeFile::Write(outFile, *bundle, &error)) {
    err << "kivra-bundle: " << error << "\n";
    return 1;
  }
  out << "packed " << check.bundle->entries().size() << " entries into " << outFile.string() << " (id " << id << ", "
      << bundle->size() << " bytes)\n";
  return 0;
}

int List(const fs::path& file, std::ostream& out, std::ostream& err) {
  std::string error;
  auto bytes = engine::WholeFile::Read(file, engine::BundleLimits::kMaxBundleBytes, &error);
  if (!bytes) {
    err << "kivra-bundle: " << error << "\n";
    return 1;
  }
  engine::BundleReadResult read = engine::BundleReader::Read(*bytes, file.filename().string());
  if (!read) {
    err << "kivra-bundle: " << read.error << "\n";
    return 1;
  }
  out << "bundle " << read.bundle->id() << ": " << read.bundle->entries().size() << " entries\n";
  for (const engine::BundleEntry& e : read.bundle->entries())
    out << e.data.size() << "  " << e.sha256 << "  " << e.name << "\n";
  return 0;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return Usage(err, "a command is needed");
  const std::string& command = args[0];
  if (command == "pack") {
    std::vector<std::string> positional;
    std::string id;
    for (size_t i = 1; i < args.size(); ++i) {
      if (args[i] == "--id") {
        if (i + 1 >= args.size()) return Usage(err, "--id needs a value");
        // Takes the next argument whatever it looks like, even one starting with "--". If the
        // option is repeated, the last value wins.
        id = args[++i];
        // Pack reads an empty id as "derive it from the folder", so an explicitly empty one must
        // be stopped here.
        if (id.empty()) return Usage(err, "--id needs a value");
      } else if (args[i].starts_with("--")) {
        return Usage(err, "unknown option '" + args[i] + "'");
      } else {
        positional.push_back(args[i]);
      }
    }
    if (positional.size() != 2) return Usage(err, "pack takes a folder and an output file");
    return Pack(positional[0], positional[1], id, out, err);
  }
  if (command == "list") {
    if (args.size() != 2) return Usage(err, "list takes one bundle file");
    return List(args[1], out, err);
  }
  return Usage(err, "unknown command '" + command + "'");
}

}  // namespace kivra::bundletool
