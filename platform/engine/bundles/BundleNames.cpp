/*
 * Decides by text alone which names are acceptable, and splits accepted entry names into a kind
 * and an asset name. CheckEntryName is the gate: it first walks the path part by part, then
 * applies the rules of the top folder. KindOf and AssetNameOf repeat none of these checks, so they
 * need a name that has already passed.
 */
#include "engine/bundles/BundleNames.h"

#include <array>

namespace engine {

namespace {

constexpr std::array<std::string_view, 10> kResourceExtensions = {".txt",  ".json", ".xml", ".csv", ".bytes",
                                                                  ".yaml", ".md",   ".png", ".jpg", ".html"};

bool IsPlainChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

bool IsPlainPart(std::string_view part) {
  if (part.empty() || part == "." || part == "..") return false;
  for (char c : part)
    if (!IsPlainChar(c)) return false;
  return true;
}

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The last extension with its dot, or empty. A dot before the last slash belongs to a folder, so
// "Props.v2/Tree" has none.
std::string_view Extension(std::string_view name) {
  const size_t slash = name.rfind('/');
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return name.substr(dot);
}

}  // namespace

// Stricter than a path part: "a..b" passes IsPlainPart but is refused here.
bool BundleNames::IsPlainName(std::string_view name) {
  return name.size() <= BundleLimits::kMaxNameLength && IsPlainPart(name) && name.find("..") == std::string_view::npos;
}

std::optional<std::string> BundleNames::CheckEntryName(std::string_view name) {
  if (name.empty()) return "an empty name";
  if (name.size() > BundleLimits::kMaxNameLength) return "a name longer than 200 characters";
  if (name.front() == '/') return "an absolute path";
  if (name.find('\\') != std::string_view::npos) return "a backslash in the name";
  size_t start = 0;
  int parts = 0;
  while (true) {
    // "scenes/ride.json" gives "scenes" and "ride.json", so parts ends at 2. A trailing or doubled
    // slash gives an empty part, which IsPlainPart refuses.
    const size_t slash = name.find('/', start);
    std::string_view part =
        name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part == "..") return "a \"..\" in the path";
    if (!IsPlainPart(part)) return "a path part that is not a plain name";
    ++parts;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  if (parts < 2) return "no folder (scenes/, prefabs/ or resources/)";
  const std::string_view folder = name.substr(0, name.find('/'));
  const std::string_view ext = Extension(name);
  if (folder == "scenes") {
    // Scenes cannot nest: "scenes/a/b.json" has 3 parts and is refused, while prefabs and
    // resources may have subfolders.
    if (parts != 2 || ext != ".json") return "a scene that is not scenes/<name>.json";
    return std::nullopt;
  }
  if (folder == "prefabs") {
    if (ext != ".json") return "a prefab that is not a .json document";
    return std::nullopt;
  }
  if (folder == "resources") {
    for (std::string_view allowed : kResourceExtensions)
      if (ext == allowed) return std::nullopt;
    return "a resource whose extension is not a data kind (" + std::string(ext.empty() ? "none" : ext) + ")";
  }
  return "an unknown folder '" + std::string(folder) + "'";
}

// Whatever is neither a scene nor a prefab counts as a resource, even a name with an unknown
// folder.
BundleEntryKind BundleNames::KindOf(std::string_view name) {
  if (name.starts_with("scenes/")) return BundleEntryKind::Scene;
  if (name.starts_with("prefabs/")) return BundleEntryKind::Prefab;
  return BundleEntryKind::Resource;
}

std::string BundleNames::AssetNameOf(std::string_view name) {
  const size_t slash = name.find('/');
  std::string_view rest = slash == std::string_view::npos ? name : name.substr(slash + 1);
  const std::string_view ext = Extension(rest);
  // Removes just the last extension: "resources/a.b.txt" becomes "a.b".
  if (!ext.empty() && EndsWith(rest, ext)) rest.remove_suffix(ext.size());
  return std::string(rest);
}

}  // namespace engine
