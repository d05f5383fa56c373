/*
 * Init settles the group id and GetABId hands it out from shared state, so before Init the id is
 * empty. Init relies on the first-session answer and the settings being available.
 */
#include "framework/core/ABHelper.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/util/Random.h"
#include "framework/core/ZtApi.h"
#include "framework/settings/Settings.h"

namespace Zentor {

namespace {

struct ABState {
  std::string abId;
};

// Empty parts are kept: "A;;B" gives three parts and "A;" gives two.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t pos = text.find(sep, start);
    parts.push_back(text.substr(start, pos == std::string::npos ? std::string::npos : pos - start));
    if (pos == std::string::npos) break;
    start = pos + 1;
  }
  return parts;
}

}  // namespace

void ABHelper::Init() {
  auto& s = engine::Static<ABState>();
  const std::string stored = engine::PlayerPrefs::GetString(kStoredKey);
  // Later sessions take the stored value even when it is empty, so no group is drawn for them.
  if (!ZtApi::IsFirstSession() || !stored.empty()) {
    s.abId = stored;
    return;
  }
  Settings* settings = ZtApi::Settings();
  const std::string groups = settings ? settings->GetVariable(kSetting, "") : std::string();
  if (groups.empty()) return;
  std::vector<std::string> entries = Split(groups, ';');
  if (entries.size() < 2) return;
  // The size is passed as the upper bound, so Range has to exclude it for the index to stay valid.
  s.abId = entries[engine::Random::Range(0, static_cast<int>(entries.size()))];
  engine::PlayerPrefs::SetString(kStoredKey, s.abId);
  engine::PlayerPrefs::Save();
}

std::string ABHelper::GetABId() { return engine::Static<ABState>().abId; }

}  // namespace Zentor
